/*
 * Answers each lookup with a fixed SQL text borrowed from the connection's statement cache, and
 * copies the columns into plain values before the loan ends and resets the statement. Lookups that
 * build one row return nullopt when nothing matches, list queries an empty vector. Columns are
 * read by position, so a SELECT and the reads below it must change together. Only
 * AddAnalyticsEvents writes, in a transaction of its own, so it must not be called while a Read()
 * transaction is open on the same Store.
 */
#include "apps/product-server/Store.h"

namespace ProductServer {

Store::Store(const std::string& path) : db_(path, Database::Mode::OpenExisting) {}

std::optional<ProjectRow> Store::FindProject(std::int64_t id) {
    auto query = db_.Cached(
        "SELECT id, signature_sha256, brand, category, cross_promo FROM projects WHERE id = ?");
    query->Bind(1, id);
    if (!query->Step()) return std::nullopt;
    return ProjectRow{query->Int(0), query->Text(1), query->Text(2), query->Text(3),
                      query->Int(4) != 0};
}

bool Store::IsKnownSignature(std::string_view digest) {
    auto query = db_.Cached("SELECT 1 FROM projects WHERE signature_sha256 = ? LIMIT 1");
    query->Bind(1, digest);
    return query->Step();
}

std::optional<RecordRow> Store::FindRecord(std::int64_t project, std::string_view platform) {
    auto query = db_.Cached(
        "SELECT synced, placements_synced, test_ads, show_ads, show_cross_promo, enable_log,"
        " campaign_type, campaign_override FROM project_records"
        " WHERE project_id = ? AND platform = ?");
    query->Bind(1, project).Bind(2, platform);
    // A missing row is reported as nullopt, not as a RecordRow with its defaults, which would read
    // as synced with ads shown.
    if (!query->Step()) return std::nullopt;
    RecordRow row;
    row.synced = query->Int(0) != 0;
    row.placementsSynced = query->Int(1) != 0;
    row.testAds = query->Int(2) != 0;
    row.showAds = query->Int(3) != 0;
    row.showCrossPromo = query->Int(4) != 0;
    row.enableLog = query->Int(5) != 0;
    row.campaignType = query->Int(6);
    row.campaignOverride = query->Int(7);
    return row;
}

std::vector<PlacementRow> Store::Placements(std::int64_t project, std::string_view platform) {
    auto query = db_.Cached(
        "SELECT placement, placement_type, use FROM placements"
        " WHERE project_id = ? AND platform = ? ORDER BY id");
    query->Bind(1, project).Bind(2, platform);
    std::vector<PlacementRow> rows;
    while (query->Step())
        rows.push_back({query->Text(0), query->Text(1), query->Int(2)});
    return rows;
}

std::vector<BannerRow> Store::Banners(std::int64_t project) {
    auto query = db_.Cached(
        "SELECT platform, banner_size, banner_position, ad_timer FROM banners"
        " WHERE project_id = ? ORDER BY id");
    query->Bind(1, project);
    std::vector<BannerRow> rows;
    while (query->Step()) {
        rows.push_back({query->Text(0), query->Int(1), query->Int(2), query->Real(3)});
    }
    return rows;
}

std::vector<AdIdRow> Store::AdIds(std::int64_t project) {
    auto query =
        db_.Cached("SELECT platform, network, ad_key FROM ad_ids WHERE project_id = ? ORDER BY id");
    query->Bind(1, project);
    std::vector<AdIdRow> rows;
    while (query->Step())
        rows.push_back({query->Text(0), query->Text(1), query->Text(2)});
    return rows;
}

std::optional<BrandRow> Store::FindBrand(std::string_view brand) {
    auto query = db_.Cached("SELECT privacy_policy, tos FROM brands WHERE name = ?");
    query->Bind(1, brand);
    if (!query->Step()) return std::nullopt;
    return BrandRow{query->Text(0), query->Text(1)};
}

std::optional<std::string> Store::FindBaseUrl(std::string_view urlType) {
    auto query = db_.Cached("SELECT url FROM base_urls WHERE url_type = ?");
    query->Bind(1, urlType);
    if (!query->Step()) return std::nullopt;
    return query->Text(0);
}

std::vector<std::int64_t> Store::PromotedProjects(std::int64_t askingProject) {
    // Position decides the order and id settles ties: projects 4, 9 and 2 at positions 1, 1 and 0
    // come back as 2, 4, 9.
    auto query = db_.Cached(
        "SELECT id FROM promoted_projects WHERE active != 0 AND id != ? ORDER BY position, id");
    query->Bind(1, askingProject);
    std::vector<std::int64_t> ids;
    while (query->Step())
        ids.push_back(query->Int(0));
    return ids;
}

// Runs the same query once per project, so messages come grouped in the order of the list, and a
// project listed twice has its messages twice. For projects {7, 3} with two messages and one, the
// rows belong to 7, 7, 3.
std::vector<PromoMessageRow> Store::PromoMessages(const std::vector<std::int64_t>& projects) {
    auto query = db_.Cached("SELECT message FROM promo_messages WHERE project_id = ? ORDER BY id");
    std::vector<PromoMessageRow> rows;
    for (std::int64_t project : projects) {
        // SQLite refuses to bind on a statement that has been stepped and not reset, so each round
        // starts with a reset.
        query->Reset();
        query->Bind(1, project);
        while (query->Step())
            rows.push_back({project, query->Text(0)});
    }
    return rows;
}

std::vector<CreativeRow> Store::Creatives(std::int64_t project, std::string_view platform) {
    // The left join keeps a creative whose project has no link on this platform, with an empty
    // download link.
    auto query = db_.Cached(
        "SELECT p.name, c.ad_type, c.file_link, COALESCE(l.link, '')"
        " FROM creatives c JOIN promoted_projects p ON p.id = c.project_id"
        " LEFT JOIN store_links l ON l.project_id = p.id AND l.platform = ?"
        " WHERE p.id = ? AND p.active != 0 ORDER BY c.id");
    // Unnamed parameters count in the order they stand in the text: the platform in the join comes
    // before the project in the WHERE clause.
    query->Bind(1, platform).Bind(2, project);
    std::vector<CreativeRow> rows;
    while (query->Step()) {
        rows.push_back({query->Text(0), project, query->Int(1), query->Text(2), query->Text(3)});
    }
    return rows;
}

std::optional<std::string> Store::Setting(std::string_view key) {
    auto query = db_.Cached("SELECT value FROM settings WHERE key = ?");
    query->Bind(1, key);
    if (!query->Step()) return std::nullopt;
    return query->Text(0);
}

size_t Store::AddAnalyticsEvents(const std::vector<AnalyticsEventRow>& events) {
    // IMMEDIATE takes the write lock at once, so the transaction never has to upgrade a read
    // snapshot that another worker's write has made stale.
    db_.Cached("BEGIN IMMEDIATE")->Run();
    size_t added = 0;
    // The insert's loan lives inside this block, so it is reset before COMMIT or ROLLBACK runs.
    // BEGIN stays outside: if it fails, there is no transaction to roll back.
    try {
        // The unique index on event_id makes a known id a no-op; no id (NULL) is never known.
        auto insert = db_.Cached(
            "INSERT OR IGNORE INTO analytics_events (category, event, event_id) VALUES (?, ?, ?)");
        for (const AnalyticsEventRow& row : events) {
            insert->Reset();
            insert->Bind(1, row.category).Bind(2, row.event);
            // An empty string would be a value like any other to the unique index, and the second
            // event without an id would be dropped as a duplicate.
            if (row.id.empty()) {
                insert->BindNull(3);
            } else {
                insert->Bind(3, row.id);
            }
            insert->Run();
            // The count is 1 for a stored row and 0 for an ignored one, so a batch of three with
            // one known id adds 2. It has to be read before the next insert replaces it.
            added += static_cast<size_t>(db_.Changes());
        }
    } catch (...) {
        db_.Cached("ROLLBACK")->Run();
        throw;
    }
    db_.Cached("COMMIT")->Run();
    return added;
}

std::vector<AnalyticsEventRow> Store::AnalyticsEvents() {
    // Turns the NULL of an event without an id back into the empty string it was added with.
    auto query = db_.Cached(
        "SELECT category, event, coalesce(event_id, '') FROM analytics_events ORDER BY id");
    std::vector<AnalyticsEventRow> rows;
    while (query->Step())
        rows.push_back({query->Text(0), query->Text(1), query->Text(2)});
    return rows;
}

}  // namespace ProductServer
