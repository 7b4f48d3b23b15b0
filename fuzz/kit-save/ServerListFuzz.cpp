// Feeds arbitrary bytes to JsonHelper::FromJson as a list reply of the product server. It must
// not crash, and it yields a list exactly when the reply is a JSON object whose "Data" member
// is an array, with one element per array entry. The initializer's readings of its two replies
// run on the same bytes: a placement list they accept always comes from such a list.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "src/kit/screens/Vrenn_Initializer.h"
#include "src/shared/JsonHelper.h"

using Placement = ZelvoInteractive::Ostrel::Controllers::Vrenn_Initializer::AdPlacementsServer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto list = ZelvoInteractive::Shared::JsonHelper::FromJson<Placement>(text);

    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    const bool isList = reply.is_object() && reply.contains("Data") && reply["Data"].is_array();
    if (list.has_value() != isList) std::abort();
    if (list && list->size() != reply["Data"].size()) std::abort();

    using ZelvoInteractive::Ostrel::Controllers::Vrenn_Initializer;
    const auto placements = Vrenn_Initializer::ReadPlacements(text);
    if (placements && (!list || placements->size() != list->size())) std::abort();
    Vrenn_Initializer::ReadProjectRecord(text);
    return 0;
}
