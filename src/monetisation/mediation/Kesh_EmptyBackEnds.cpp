/*
 * Gives the IronSource analytics back-end its one out-of-line method, which writes a log line.
 */
#include "src/monetisation/mediation/Kesh_EmptyBackEnds.h"

#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Plexa {

void Kesh_IronSourceAnalytics::InitializeAnalytics() {
    Shared::SharedUtils::ShowMessage_Kesh("Setting up IronSourceAnalytics !");
}

}  // namespace ZelvoInteractive::Plexa
