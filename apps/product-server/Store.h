// The database as the endpoints see it: the queries they answer from and the one thing they
// write, the collected analytics events. One Store is one connection with its prepared
// statements, used by one thread only (one per server worker).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/product-server/Sqlite.h"

namespace ProductServer {

struct ProjectRow {
    std::int64_t id = 0;
    std::string signatureDigest;
    std::string brand;
    std::string category;
    bool crossPromo = true;
};

// The switches of a project's record on one store platform.
struct RecordRow {
    bool synced = true;
    bool placementsSynced = true;
    bool testAds = false;
    bool showAds = true;
    bool showCrossPromo = false;
    bool enableLog = false;
    std::int64_t campaignType = 0;
    std::int64_t campaignOverride = 0;
};

struct PlacementRow {
    std::string placement;
    std::string placementType;
    std::int64_t use = 1;
};

struct BannerRow {
    std::string platform;
    std::int64_t bannerSize = 0;
    std::int64_t bannerPosition = 0;
    double adTimer = 0;
};

struct AdIdRow {
    std::string platform;
    std::string network;
    std::string adKey;
};

struct BrandRow {
    std::string privacyPolicy;
    std::string tos;
};

struct PromoMessageRow {
    std::int64_t project = 0;
    std::string message;
};

struct CreativeRow {
    std::string name;
    std::int64_t project = 0;
    std::int64_t adType = 0;
    std::string fileLink;
    std::string downloadLink;
};

// One collected analytics event: its category, the event object as JSON text and the id the
// client gave it (empty for events of clients that give none).
struct AnalyticsEventRow {
    std::string category;
    std::string event;
    std::string id;
};

class Store {
  public:
    explicit Store(const std::string& path);

    std::optional<ProjectRow> FindProject(std::int64_t id);
    // True when some project carries a signature with this digest.
    bool IsKnownSignature(std::string_view digest);
    std::optional<RecordRow> FindRecord(std::int64_t project, std::string_view platform);
    std::vector<PlacementRow> Placements(std::int64_t project, std::string_view platform);
    std::vector<BannerRow> Banners(std::int64_t project);
    std::vector<AdIdRow> AdIds(std::int64_t project);
    std::optional<BrandRow> FindBrand(std::string_view brand);
    std::optional<std::string> FindBaseUrl(std::string_view urlType);
    // Active promoted projects in their order, leaving out the asking project itself.
    std::vector<std::int64_t> PromotedProjects(std::int64_t askingProject);
    std::vector<PromoMessageRow> PromoMessages(const std::vector<std::int64_t>& projects);
    // Creative rows of one promoted project (none when it is unknown or inactive), each with
    // the project's name and its store link on the platform.
    std::vector<CreativeRow> Creatives(std::int64_t project, std::string_view platform);
    std::optional<std::string> Setting(std::string_view key);

    // Stores the events in one write transaction: all of them, or none when it fails. An event
    // whose id is stored already is left out (a batch posted again). Returns how many were new.
    size_t AddAnalyticsEvents(const std::vector<AnalyticsEventRow>& events);
    std::vector<AnalyticsEventRow> AnalyticsEvents();

    // Makes the queries until it ends one read of the database.
    ReadTransaction Read() { return ReadTransaction(db_); }

  private:
    Database db_;
};

}  // namespace ProductServer
