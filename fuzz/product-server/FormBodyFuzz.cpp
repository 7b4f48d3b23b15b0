// Fuzzes the form-body reader with the server's limits and with tight ones, checking that a
// parsed body never breaks the bounds it was given.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apps/product-server/FormBody.h"

namespace {

void Check(std::string_view body, const ProductServer::FormLimits& limits) {
    const auto result = ProductServer::ParseFormBody(body, limits);
    if (result.error != ProductServer::FormError::None && result.fields.Size() != 0) std::abort();
    if (result.fields.Size() > limits.maxFields) std::abort();
    for (const char* name : {"ProjectId", "Signature", "Platform", "Count", ""}) {
        const auto value = result.fields.Find(name);
        if (value && value->size() > limits.maxValueBytes) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    Check(body, ProductServer::FormLimits{});
    Check(body, ProductServer::FormLimits{2, 4, 4});
    return 0;
}
