/*
 * Runs the flag-controlled waiting loop and ends it when a scene other than GamePlay follows.
 */
#include "src/monetisation/mediation/Kesh_Gadsme.h"

namespace ZelvoInteractive::Plexa {

Engine::Routine Kesh_Gadsme::ContinuousAudio() {
    continuousAudio = true;
    while (continuousAudio)
        co_await Engine::WaitSeconds(adDelay);
}

void Kesh_Gadsme::OnSceneChanged(const std::string&, const std::string& next) {
    if (next == "GamePlay") return;
    continuousAudio = false;
    // A routine in mid-wait would otherwise live on until its adDelay had run out.
    StopAllRoutines();
}

}  // namespace ZelvoInteractive::Plexa
