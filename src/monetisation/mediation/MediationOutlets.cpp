#include "src/monetisation/mediation/MediationOutlets.h"

#include <utility>

#include "engine/log/Log.h"
#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Plexa {

MediationOutlets& MediationOutlets::Current() {
    std::shared_ptr<MediationOutlets>& slot = Shared::RuntimeScoped<MediationOutlets>::Slot();
    if (!slot) slot = std::make_shared<MediationOutlets>();
    return *slot;
}

void MediationOutlets::Install(std::shared_ptr<MediationOutlets> outlets) {
    Shared::RuntimeScoped<MediationOutlets>::Slot() = std::move(outlets);
}

// Each shipped outlet says once per call that its part is not in this build; nothing else
// depends on it, so the chain goes on.
void MediationOutlets::StartAdMob(Plexa&) {
    Engine::Log::Info("The AdMob adapter is not part of this build; AdMob is not started");
}
bool MediationOutlets::HasMRECView() {
    return false;
}
void MediationOutlets::ShowMRECView() {}
void MediationOutlets::HideMRECView() {}
void MediationOutlets::RequestMREC() {
    Engine::Log::Info("The AdMob adapter is not part of this build; no medium rectangle loads");
}

}  // namespace ZelvoInteractive::Plexa
