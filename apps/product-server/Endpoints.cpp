/*
 * Maps request paths to handler functions through one fixed table.
 */
#include "apps/product-server/Endpoints.h"

namespace ProductServer {

const std::vector<FormRoute>& FormRoutes() {
    // Built on the first call and then shared by all callers; paths have no leading slash, so
    // callers must strip it before comparing.
    static const std::vector<FormRoute> routes = {
        {"vrenn/fetchproject.php", FetchProject},
        {"vrenn/fetchadplacements.php", FetchAdPlacements},
        {"kesh/fetchServerAdIds.php", FetchServerAdIds},
        {"kesh/fetchPrivacyURL.php", FetchPrivacyUrl},
        {"utilities/fetchBaseURLs.php", FetchBaseUrls},
        {"zelvoads/scripts/fetchcpproject.php", FetchCrossPromoProjects},
        {"zelvoads/scripts/fetchcpadurl.php", FetchCrossPromoAdUrls},
    };
    return routes;
}

}  // namespace ProductServer
