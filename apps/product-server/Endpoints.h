// The form endpoints the kits post to, as plain functions of the store and the request form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apps/product-server/FormBody.h"
#include "apps/product-server/Reply.h"
#include "apps/product-server/Store.h"

namespace ProductServer {

// Facts about the running server that replies may need.
struct ServerInfo {
    // "http://host:port/", the address clients reach this server at.
    std::string baseUrl;
};

using FormHandler = Reply (*)(Store&, const FormFields&, const ServerInfo&);

struct FormRoute {
    std::string_view path;
    FormHandler handler;
};

// Every form endpoint with its path below the server root (no leading slash).
const std::vector<FormRoute>& FormRoutes();

// Game kit and mediation library (KitEndpoints.cpp).
Reply FetchProject(Store& store, const FormFields& form, const ServerInfo& info);
Reply FetchAdPlacements(Store& store, const FormFields& form, const ServerInfo& info);
Reply FetchServerAdIds(Store& store, const FormFields& form, const ServerInfo& info);
Reply FetchPrivacyUrl(Store& store, const FormFields& form, const ServerInfo& info);
Reply FetchBaseUrls(Store& store, const FormFields& form, const ServerInfo& info);

// Cross-promotion service (PromoEndpoints.cpp).
Reply FetchCrossPromoProjects(Store& store, const FormFields& form, const ServerInfo& info);
Reply FetchCrossPromoAdUrls(Store& store, const FormFields& form, const ServerInfo& info);

// The region check of the consent flow (GET, no form).
Reply FetchRegion(Store& store);

}  // namespace ProductServer
