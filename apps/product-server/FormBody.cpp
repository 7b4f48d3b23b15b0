/*
 * Turns a form-encoded body into an ordered list of decoded name and value pairs. ParseFormBody
 * cuts the raw text first and decodes each piece afterwards, so an escaped '&' or '=' stays part
 * of the data. The first error discards the fields gathered so far.
 */
#include "apps/product-server/FormBody.h"

#include "apps/product-server/PercentDecoding.h"

namespace ProductServer {
namespace {

// Decodes one name or value into out.
FormError Decode(std::string_view text, size_t maxBytes, std::string& out) {
    switch (DecodePercent(text, /*plusIsSpace=*/true, maxBytes, out)) {
        case PercentResult::Ok:
            return FormError::None;
        case PercentResult::BadEncoding:
            return FormError::BadEncoding;
        case PercentResult::TooLong:
            return FormError::FieldTooLong;
    }
    return FormError::BadEncoding;
}

// A failed body yields no fields at all, so that no caller acts on half of it.
FormParseResult Failed(FormError error) {
    FormParseResult result;
    result.error = error;
    return result;
}

}  // namespace

// Searching from the back makes the last of several equal names win. The returned view points into
// fields_, so a later Add may invalidate it.
std::optional<std::string_view> FormFields::Find(std::string_view name) const {
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
        if (it->first == name) return std::string_view(it->second);
    }
    return std::nullopt;
}

void FormFields::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

FormParseResult ParseFormBody(std::string_view body, const FormLimits& limits) {
    FormParseResult result;
    std::string name;
    std::string value;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view segment = body.substr(start, end - start);
        start = end + 1;
        if (segment.empty()) continue;
        // Checked before decoding and after skipping empty segments: "a=1&&b=2" counts as two
        // fields, and with the default limits the 65th field fails the body.
        if (result.fields.Size() == limits.maxFields) {
            return Failed(FormError::TooManyFields);
        }
        const size_t equals = segment.find('=');
        // A segment without '=' becomes a name with an empty value, while "a=b=c" gives the name
        // "a" and the value "b=c".
        const std::string_view rawValue =
            equals == std::string_view::npos ? std::string_view() : segment.substr(equals + 1);
        result.error = Decode(segment.substr(0, equals), limits.maxNameBytes, name);
        if (result.error == FormError::None) {
            result.error = Decode(rawValue, limits.maxValueBytes, value);
        }
        if (result.error != FormError::None) return Failed(result.error);
        result.fields.Add(name, value);
    }
    return result;
}

const char* DescribeFormError(FormError error) {
    switch (error) {
        case FormError::None:
            return "no error";
        case FormError::TooManyFields:
            return "too many form fields";
        case FormError::FieldTooLong:
            return "form field too long";
        case FormError::BadEncoding:
            return "malformed form encoding";
    }
    // Reached only if error holds a value outside the enumeration.
    return "unknown form error";
}

}  // namespace ProductServer
