// Reader of form-encoded request bodies (application/x-www-form-urlencoded), bounded so that
// a hostile body cannot make the server hold more than a few kilobytes per request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ProductServer {

struct FormLimits {
    // The largest request of the kits carries a few dozen fields (one per promoted project).
    size_t maxFields = 64;
    size_t maxNameBytes = 64;
    size_t maxValueBytes = 1024;
};

enum class FormError { None, TooManyFields, FieldTooLong, BadEncoding };

class FormFields {
  public:
    // The value of the named field, or absent. A repeated name keeps its last value, as the
    // maker's earlier server did.
    std::optional<std::string_view> Find(std::string_view name) const;
    size_t Size() const { return fields_.size(); }
    void Add(std::string name, std::string value);

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

struct FormParseResult {
    FormFields fields;
    FormError error = FormError::None;
};

// Splits at '&', then at the first '='; decodes "%XX" escapes and '+' as a space. Empty
// segments are skipped. A bad escape or a limit breached fails the whole body.
FormParseResult ParseFormBody(std::string_view body, const FormLimits& limits = {});

// A short sentence for a log line or a reply.
const char* DescribeFormError(FormError error);

}  // namespace ProductServer
