/*
 * Runs the launch requests as two chained routines. FetchProjectRecord posts its form, sleeps
 * until the request ends and then either schedules another attempt, applies the record and starts
 * FetchPlacements, or logs that the reply could not be used. FetchPlacements has the same three
 * outcomes but no retry. The public counters and flags record how far this has come.
 */
#include "src/kit/screens/Vrenn_Initializer.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/net/Http.h"
#include "src/kit/session/GameManager.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/EnumNames.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {
namespace {

using Settings::VrennSettings;
using Shared::SharedUtils;

constexpr const char* kUnassigned = "Project Id hasn't been assigned. Please sync this project !";

// " for Project ID: 1001 - Platform: Google", the tail of every line of both routines.
std::string ForProject() {
    return " for Project ID: " + std::to_string(VrennSettings::GetProjectID()) +
           " - Platform: " + Shared::NameOf(VrennSettings::GetPlatform());
}

std::shared_ptr<Engine::HttpRequest> Post(Engine::Runtime& runtime, const char* path,
                                          const Vrenn_Initializer::Form& form) {
    return runtime.Service<Engine::HttpClient>().Post(
        Shared::ServerAddresses::Current().ProductServerUrl(path), form);
}

}  // namespace

Vrenn_Initializer* Vrenn_Initializer::Instance() {
    return instance_.Get();
}

void Vrenn_Initializer::Wake() {
    if (instance_ && instance_.Get() != this) {
        // A second set of requests would start the mediation core and apply the replies twice.
        GetRuntime().Destroy(&GetSceneObject());
        return;
    }
    instance_ = this;
    GetRuntime().MarkPersistent(&GetSceneObject());
    // The game manager makes the mediation core, which must exist when the first answer
    // arrives (with no server address that is at once).
    GameManager::Instance();
    // Runs here on the settings as they stand before a reply, and again once a record has been
    // applied.
    VrennSettings::OverrideSharedData();
    StartRoutine(FetchProjectRecord(0));
}

void Vrenn_Initializer::OnDestroy() {
    // A destroyed duplicate must leave the first component registered.
    if (instance_.Get() == this) instance_.Reset();
}

// An ID of -1 means none is assigned. Both routines test this before they post, so such a project
// sends no request.
bool Vrenn_Initializer::ProjectIdAssigned() const {
    if (VrennSettings::GetProjectID() != -1) return true;
    SharedUtils::ShowError_Vrenn(kUnassigned);
    return false;
}

void Vrenn_Initializer::StartMediationCore() {
    if (Plexa::Plexa* core = Plexa::Plexa::Instance()) core->Initialize();
}

Engine::Routine Vrenn_Initializer::FetchProjectRecord(float wait) {
    co_await Engine::WaitRealSeconds(wait);
    // Leaves before the retry and the mediation start below, so without an ID neither happens.
    if (!ProjectIdAssigned()) co_return;
    const std::string version = GetRuntime().Service<Engine::Application>().Version();
    auto request = Post(GetRuntime(), kProjectPath, ProjectRecordForm(version));
    // Counted before the wait for the reply, so a request still under way is included.
    ++projectRecordAttempts;
    co_await request;
    if (request->Outcome() != Engine::HttpOutcome::Success) {
        SharedUtils::ShowError_Vrenn(request->ErrorText());
        // A new routine waits and tries again while this one carries on to its end. The wait runs
        // from the failure, not from the last send: a request that fails after 10 s puts the two
        // sends 40 s apart.
        StartRoutine(FetchProjectRecord(kRetrySeconds));
    } else if (const auto record = ReadProjectRecord(request->Text())) {
        // The whole record is applied, including defaults for members the reply lacked: without
        // "ShowAds" in it, ShowAds is applied as true over the authored value.
        VrennSettings::OverrideProjectSettings(
            record->TestAds, record->ShowAds, record->ShowCrossPromo, record->EnableLog,
            static_cast<Settings::CampaignType>(record->CampaignType),
            static_cast<Settings::CampaignType>(record->CampaignOverride));
        projectRecordFetched = true;
        SharedUtils::ShowMessage_Vrenn("Project record fetched from server" + ForProject() +
                                       " | Data: " + request->Text());
        VrennSettings::OverrideSharedData();
        // Started from this branch alone, so placements are asked for after the record is in
        // force.
        StartRoutine(FetchPlacements());
    } else {
        // The server did answer, so no new attempt is scheduled.
        SharedUtils::ShowError_Vrenn("Project record not synced to server" + ForProject());
    }
    request.reset();
    // Reached on all three outcomes, so the mediation core does not have to wait for a server that
    // cannot be reached.
    StartMediationCore();
}

Engine::Routine Vrenn_Initializer::FetchPlacements() {
    if (!ProjectIdAssigned()) co_return;
    auto request = Post(GetRuntime(), kPlacementsPath, PlacementsForm());
    co_await request;
    if (request->Outcome() != Engine::HttpOutcome::Success) {
        SharedUtils::ShowError_Vrenn(request->ErrorText());
    } else if (auto placements = ReadPlacements(request->Text())) {
        // The list is moved out of the optional, which is not read again.
        VrennSettings::OverridePlacements(std::move(*placements));
        placementsFetched = true;
        SharedUtils::ShowMessage_Vrenn("Project ad placements fetched from server" + ForProject());
    } else {
        SharedUtils::ShowError_Vrenn("Project ad placements were not synced to server" +
                                     ForProject());
    }
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
