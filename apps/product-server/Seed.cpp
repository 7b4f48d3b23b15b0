/*
 * Fills a database with demo content and writes the media files it refers to. SeedDemoData
 * prepares the schema, then clears and refills the tables in one transaction, so a reader sees
 * either the old rows or the complete new ones. Parent rows go in before the rows that reference
 * them: the game project before its identifiers, each promotion before its messages, links and
 * creatives. Helpers report failure by throwing, and SeedDemoData turns that into a message and
 * false. Media files lie outside the transaction and stay on disk after a rollback.
 */
#include "apps/product-server/Seed.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "apps/product-server/DemoMedia.h"
#include "apps/product-server/Names.h"
#include "apps/product-server/Schema.h"
#include "apps/product-server/Signature.h"
#include "apps/product-server/Sqlite.h"

namespace ProductServer {
namespace {

// One promoted game. Its id is a key of promoted_projects, a table apart from projects, and also
// names the directory of its files; slug ends its store links.
struct DemoPromotion {
    std::int64_t id;
    const char* name;
    const char* slug;
    Rgb colour;
    int interstitials;
    std::vector<const char*> messages;
};

// Built once on the first call. The order here becomes the position stored with each promotion, 0
// to 2.
const std::vector<DemoPromotion>& DemoPromotions() {
    static const std::vector<DemoPromotion> promotions = {
        {2001,
         "Sky Patrol",
         "skypatrol",
         {40, 110, 220},
         3,
         {"Fly the city skies!", "New missions every week."}},
        {2002,
         "Gem Garden",
         "gemgarden",
         {40, 170, 90},
         2,
         {"Match gems, grow your garden.", "Relax with 500 levels."}},
        {2003,
         "Street Racer",
         "streetracer",
         {210, 60, 50},
         2,
         {"Race through neon streets!", "Tune your car and win."}},
    };
    return promotions;
}

// Which network each placement starts on: a mix, so that every kind is on show.
constexpr std::string_view kPlacementTypeFor[] = {"Both",    "Network", "Network", "CrossPromo",
                                                  "Network", "Both",    "Network"};

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in its failed state, so this one test covers it too,
    // and the exception makes the seeding roll back.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Goes first because the other rows with this project id reference the projects row. Only the
// signature's digest is stored, the form CheckProject compares against.
void SeedGameProject(Database& db, const SeedOptions& options) {
    db.Prepare(
          "INSERT INTO projects (id, name, signature_sha256, brand, category, cross_promo)"
          " VALUES (?, 'Superhero', ?, 'Amberfall', 'Action', 1)")
        .Bind(1, options.projectId)
        .Bind(2, SignatureDigest(options.signature))
        .Run();
    for (std::string_view platform : Names::kPlatforms) {
        // Test ads and logging are on: this is a development server for stand-in networks.
        db.Prepare(
              "INSERT INTO project_records (project_id, platform, test_ads, show_ads,"
              " show_cross_promo, enable_log) VALUES (?, ?, 1, 1, 1, 1)")
            .Bind(1, options.projectId)
            .Bind(2, platform)
            .Run();
        // Placement and type are paired by index, so kPlacementTypeFor needs an entry for each
        // name in kPlacements: index 3 makes LoadingScreen a CrossPromo. Four platforms with seven
        // placements give 28 rows.
        for (size_t i = 0; i < Names::kPlacements.size(); ++i) {
            db.Prepare(
                  "INSERT INTO placements (project_id, platform, placement, placement_type, use)"
                  " VALUES (?, ?, ?, ?, 1)")
                .Bind(1, options.projectId)
                .Bind(2, platform)
                .Bind(3, Names::kPlacements[i])
                .Bind(4, kPlacementTypeFor[i])
                .Run();
        }
    }
}

// UDP gets no banner or identifiers here, although it has a record and placements. Three platforms
// with 13 network kinds each give 39 ad_ids rows.
void SeedIdentifiers(Database& db, std::int64_t projectId) {
    for (std::string_view platform : {"Google", "Apple", "Amazon"}) {
        db.Prepare(
              "INSERT INTO banners (project_id, platform, banner_size, banner_position, ad_timer)"
              " VALUES (?, ?, 4, 2, 30.0)")
            .Bind(1, projectId)
            .Bind(2, platform)
            .Run();
        for (std::string_view network : Names::kNetworks) {
            // Demo identifiers for the stand-in networks; they open no real account.
            const std::string key = "demo-" + std::string(network) + "-" + std::string(platform) +
                                    "-" + std::to_string(projectId);
            db.Prepare(
                  "INSERT INTO ad_ids (project_id, platform, network, ad_key) VALUES (?,?,?,?)")
                .Bind(1, projectId)
                .Bind(2, platform)
                .Bind(3, network)
                .Bind(4, key)
                .Run();
        }
    }
}

void SeedAddresses(Database& db) {
    for (std::string_view brand : Names::kBrands) {
        std::string host = "https://" + std::string(brand) + ".example";
        // The cast keeps std::tolower within its defined range, which a negative char could leave;
        // "Amberfall" becomes "amberfall".
        for (auto& c : host)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        db.Prepare("INSERT INTO brands (name, privacy_policy, tos) VALUES (?, ?, ?)")
            .Bind(1, brand)
            .Bind(2, host + "/privacy")
            .Bind(3, host + "/terms")
            .Run();
    }
    // An empty address means this server itself.
    db.Execute("INSERT INTO base_urls (url_type, url) VALUES ('ZelvoAds', '')");
    db.Execute("INSERT INTO settings (key, value) VALUES ('region.in_eea', 'false')");
}

void AddCreative(Database& db, const SeedOptions& options, const DemoPromotion& promotion,
                 int adType, const std::string& fileName, const std::string& bytes) {
    // The link is relative to filesDir, as in "2001/icon.png"; the id in front keeps equal file
    // names of different promotions apart.
    const std::string link = std::to_string(promotion.id) + "/" + fileName;
    // Written before the row is inserted, so a write that throws leaves no row pointing at the
    // file.
    WriteFile(options.filesDir / link, bytes);
    db.Prepare("INSERT INTO creatives (project_id, ad_type, file_link) VALUES (?, ?, ?)")
        .Bind(1, promotion.id)
        .Bind(2, std::int64_t{adType})
        .Bind(3, link)
        .Run();
}

void SeedPromotion(Database& db, const SeedOptions& options, const DemoPromotion& promotion,
                   int position) {
    db.Prepare("INSERT INTO promoted_projects (id, name, active, position) VALUES (?, ?, 1, ?)")
        .Bind(1, promotion.id)
        .Bind(2, promotion.name)
        .Bind(3, std::int64_t{position})
        .Run();
    for (const char* message : promotion.messages) {
        db.Prepare("INSERT INTO promo_messages (project_id, message) VALUES (?, ?)")
            .Bind(1, promotion.id)
            .Bind(2, message)
            .Run();
    }
    for (std::string_view platform : Names::kPlatforms) {
        db.Prepare("INSERT INTO store_links (project_id, platform, link) VALUES (?, ?, ?)")
            .Bind(1, promotion.id)
            .Bind(2, platform)
            .Bind(3, "https://store.example/" + std::string(platform) + "/" + promotion.slug)
            .Run();
    }
    AddCreative(db, options, promotion, Names::kAdTypeIcon, "icon.png",
                DemoIconPng(promotion.colour));
    // Numbering starts at 1: three interstitials become interstitial_1.png to interstitial_3.png,
    // which gives Sky Patrol six creatives in all.
    for (int i = 1; i <= promotion.interstitials; ++i) {
        AddCreative(db, options, promotion, Names::kAdTypeInterstitial,
                    "interstitial_" + std::to_string(i) + ".png",
                    DemoInterstitialPng(promotion.colour, i));
    }
    AddCreative(db, options, promotion, Names::kAdTypeVideo, "video_1.shv",
                DemoVideo(promotion.colour, 0));
    AddCreative(db, options, promotion, Names::kAdTypeInterstitialVideo, "interstitial_video_1.shv",
                DemoVideo(promotion.colour, 1));
}

}  // namespace

bool SeedDemoData(const SeedOptions& options) {
    std::error_code error;
    // This overload reports a failed lookup as false instead of throwing, which matters outside
    // the try block. The file's existence alone decides: one left behind by a failed seeding also
    // needs force.
    if (std::filesystem::exists(options.dbPath, error) && !options.force) {
        std::fprintf(stderr, "product-server: %s already exists (add --force to replace it)\n",
                     options.dbPath.c_str());
        return false;
    }
    try {
        Database db(options.dbPath, Database::Mode::CreateIfMissing);
        CreateSchema(db);
        // Takes the write lock at once, so a conflict with another writer shows up here, before
        // any row or media file is touched.
        db.Execute("BEGIN IMMEDIATE");
        // Inside the transaction, so the old rows come back if a later step fails.
        ClearAllData(db);
        SeedGameProject(db, options);
        SeedIdentifiers(db, options.projectId);
        SeedAddresses(db);
        int position = 0;
        for (const auto& promotion : DemoPromotions()) {
            SeedPromotion(db, options, promotion, position++);
        }
        db.Execute("COMMIT");
    } catch (const std::exception& failure) {
        // The open transaction rolls back when the connection closes.
        std::fprintf(stderr, "product-server: seeding failed: %s\n", failure.what());
        return false;
    }
    return true;
}

}  // namespace ProductServer
