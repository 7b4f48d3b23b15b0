/*
 * Builds the AdIds record and resolves a row's network text to one of its fields. FieldNamed runs
 * a small visitor over VisitFields, which pairs each name with its field, and the visitor keeps
 * the address of the match. Callers write through that pointer, so it is usable only while the
 * record itself lives.
 */
#include "src/monetisation/mediation/KeshRecords.h"

#include <utility>

namespace ZelvoInteractive::Plexa {

AdIds::AdIds(std::string ISKey_, std::string AdmobAppId_, std::string FBAppId_,
             std::string GAGameKey_, std::string GASecretKey_, std::string FPGameId_,
             std::string FPAPIKey_, std::string AdmobBannerid_, std::string AdmobInterstitialid_,
             std::string AdmobRewardedid_, std::string AdmobAppOpenid_, std::string AdmobNativeid_,
             std::string AdmobMrecid_)
    : ISKey(std::move(ISKey_)),
      AdmobAppId(std::move(AdmobAppId_)),
      FBAppId(std::move(FBAppId_)),
      GAGameKey(std::move(GAGameKey_)),
      GASecretKey(std::move(GASecretKey_)),
      FPGameId(std::move(FPGameId_)),
      FPAPIKey(std::move(FPAPIKey_)),
      AdmobBannerid(std::move(AdmobBannerid_)),
      AdmobInterstitialid(std::move(AdmobInterstitialid_)),
      AdmobRewardedid(std::move(AdmobRewardedid_)),
      AdmobAppOpenid(std::move(AdmobAppOpenid_)),
      AdmobNativeid(std::move(AdmobNativeid_)),
      AdmobMrecid(std::move(AdmobMrecid_)) {}

namespace {

// Finds the field visited under a name, so the names are written once (in VisitFields).
struct FieldFinder {
    const std::string& wanted;
    std::string* found = nullptr;

    void operator()(std::string_view name, std::string& field) {
        // The first match wins, and `!found` spares the comparison for the fields visited after
        // it.
        if (!found && name == wanted) found = &field;
    }
};

}  // namespace

std::string* AdIds::FieldNamed(const std::string& network) {
    // The finder only refers to `network`; it lives no longer than this call.
    FieldFinder finder{network};
    VisitFields(finder);
    return finder.found;
}

}  // namespace ZelvoInteractive::Plexa
