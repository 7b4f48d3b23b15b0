// The product server's side of the initializer: the two request forms and the reading of their
// replies.
#include <string>

#include "engine/io/JsonRecord.h"
#include "src/kit/screens/Vrenn_Initializer.h"
#include "src/shared/EnumNames.h"
#include "src/shared/JsonHelper.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Settings::AdPlacements;
using Settings::VrennSettings;
using Shared::SharedUtils;

Vrenn_Initializer::Form Vrenn_Initializer::ProjectRecordForm(std::string_view version) {
    return {{"ProjectId", std::to_string(VrennSettings::GetProjectID())},
            {"Signature", VrennSettings::GetSignature()},
            {"Version", std::string(version)},
            {"Platform", Shared::NameOf(VrennSettings::GetPlatform())}};
}

Vrenn_Initializer::Form Vrenn_Initializer::PlacementsForm() {
    return {{"ProjectId", std::to_string(VrennSettings::GetProjectID())},
            {"Signature", VrennSettings::GetSignature()},
            {"Platform", Shared::NameOf(VrennSettings::GetPlatform())}};
}

std::optional<Vrenn_Initializer::VrennVariables> Vrenn_Initializer::ReadProjectRecord(
    std::string_view reply) {
    if (reply.empty() || SharedUtils::HasError_Vrenn(reply, false)) return std::nullopt;
    VrennVariables record;
    // A reply that is not the record (an error page with a success status) would otherwise
    // apply the defaults as if the server had sent them.
    if (!Engine::ReadJson(reply, record)) return std::nullopt;
    return record;
}

std::optional<std::vector<AdPlacements>> Vrenn_Initializer::ReadPlacements(std::string_view reply) {
    if (reply.empty() || SharedUtils::HasError_Vrenn(reply, true)) return std::nullopt;
    const auto rows = Shared::JsonHelper::FromJson<AdPlacementsServer>(reply);
    if (!rows) return std::nullopt;
    std::vector<AdPlacements> placements;
    placements.reserve(rows->size());
    for (const AdPlacementsServer& row : *rows) {
        const auto name = Shared::ParseName<Shared::PlacementNames>(row.Placement);
        const auto type = Shared::ParseName<Shared::PlacementTypes>(row.PlacementType);
        if (!name || !type) return std::nullopt;
        placements.emplace_back(row.Use != 0, *name, *type);
    }
    return placements;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
