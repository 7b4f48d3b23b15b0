#include "apps/product-server/FormBody.h"

namespace ProductServer {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one name or value into out; stops at the first malformed escape or as soon as the
// result would exceed maxBytes.
FormError Decode(std::string_view text, size_t maxBytes, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            if (text.size() - i < 3) return FormError::BadEncoding;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return FormError::BadEncoding;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (out.size() == maxBytes) return FormError::FieldTooLong;
        out.push_back(c);
    }
    return FormError::None;
}

// A failed body yields no fields at all, so that no caller acts on half of it.
FormParseResult Failed(FormError error) {
    FormParseResult result;
    result.error = error;
    return result;
}

}  // namespace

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
        if (result.fields.Size() == limits.maxFields) {
            return Failed(FormError::TooManyFields);
        }
        const size_t equals = segment.find('=');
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
    return "unknown form error";
}

}  // namespace ProductServer
