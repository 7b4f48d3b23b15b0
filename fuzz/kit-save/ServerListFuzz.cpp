// Feeds arbitrary bytes to JsonHelper::FromJson as a list reply of the product server. It must
// not crash, and it yields a list exactly when the reply is a JSON object whose "Data" member
// is an array, with one element per array entry.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "src/shared/JsonHelper.h"

namespace {

// The shape of the placements reply.
struct Placement {
    std::string Placement;
    std::string PlacementType;
    int32_t Use = 0;

    template <class V>
    void VisitFields(V& v) {
        v("Placement", Placement);
        v("PlacementType", PlacementType);
        v("Use", Use);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto list = ZelvoInteractive::Shared::JsonHelper::FromJson<Placement>(text);

    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    const bool isList = reply.is_object() && reply.contains("Data") && reply["Data"].is_array();
    if (list.has_value() != isList) std::abort();
    if (list && list->size() != reply["Data"].size()) std::abort();
    return 0;
}
