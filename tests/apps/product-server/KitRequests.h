/*
 * Ready-made form fields for six kinds of request, all signed with the same demo signature, so
 * that tests of different replies post the same input. The objects are constant and shared by
 * every file that includes them; a test that needs a different field has to change a copy.
 */
#pragma once
// The forms the kit's clients post for the seeded demo project, shared by the reply tests.
#include "tests/apps/product-server/ServerProcess.h"

namespace ProductServerTest {

inline const Fields kRecordRequest = {{"ProjectId", kProjectId},
                                      {"Signature", kSignature},
                                      {"Version", "1.0"},
                                      {"Platform", "Google"}};
inline const Fields kPlacementsRequest = {
    {"ProjectId", kProjectId}, {"Signature", kSignature}, {"Platform", "Google"}};
inline const Fields kAdIdsRequest = {
    {"Signature", kSignature}, {"ProjectId", kProjectId}, {"Platform", "Google"}};
// This form and the next name no project or platform: apart from the signature, only the brand or
// the kind of address is sent.
inline const Fields kPrivacyRequest = {{"Signature", kSignature}, {"Brand", "Amberfall"}};
inline const Fields kBaseUrlRequest = {{"Signature", kSignature}, {"UrlType", "ZelvoAds"}};
inline const Fields kCrossPromoRequest = {{"ProjectId", kProjectId},
                                          {"Signature", kSignature},
                                          {"Platform", "Google"},
                                          {"Brand", "Amberfall"},
                                          {"Category", "Action"}};

}  // namespace ProductServerTest
