/*
 * Sets up and empties the SQLite database. Two parent tables own others: projects has records,
 * placements, identifiers and banners, and promoted_projects has messages, store links and
 * creatives. CreateSchema can run again on an existing database because its steps tolerate what is
 * already there. A column added to an existing table needs a step in AddLaterColumns besides its
 * place in kSchema, since CREATE TABLE IF NOT EXISTS leaves an old table as it is. A new table
 * also belongs in ClearAllData, which names each one.
 */
#include "apps/product-server/Schema.h"

#include <string_view>

namespace ProductServer {
namespace {

// Signatures are kept only as SHA-256 digests (hex): the server needs to compare them, never
// to show them, so a copy of the file does not give away any developer's credential.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS projects (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL DEFAULT '',
    signature_sha256 TEXT NOT NULL,
    brand TEXT NOT NULL DEFAULT 'Amberfall',
    category TEXT NOT NULL DEFAULT 'Action',
    cross_promo INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS projects_by_signature ON projects (signature_sha256);

CREATE TABLE IF NOT EXISTS project_records (
    project_id INTEGER NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    synced INTEGER NOT NULL DEFAULT 1,
    placements_synced INTEGER NOT NULL DEFAULT 1,
    test_ads INTEGER NOT NULL DEFAULT 0,
    show_ads INTEGER NOT NULL DEFAULT 1,
    show_cross_promo INTEGER NOT NULL DEFAULT 0,
    enable_log INTEGER NOT NULL DEFAULT 0,
    campaign_type INTEGER NOT NULL DEFAULT 0,
    campaign_override INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (project_id, platform)
);

CREATE TABLE IF NOT EXISTS placements (
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    placement TEXT NOT NULL,
    placement_type TEXT NOT NULL,
    use INTEGER NOT NULL DEFAULT 1,
    UNIQUE (project_id, platform, placement)
);

CREATE TABLE IF NOT EXISTS ad_ids (
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    network TEXT NOT NULL,
    ad_key TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS banners (
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects (id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    banner_size INTEGER NOT NULL,
    banner_position INTEGER NOT NULL,
    ad_timer REAL NOT NULL
);

CREATE TABLE IF NOT EXISTS brands (
    name TEXT PRIMARY KEY,
    privacy_policy TEXT NOT NULL,
    tos TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS base_urls (
    url_type TEXT PRIMARY KEY,
    url TEXT NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS promoted_projects (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    active INTEGER NOT NULL DEFAULT 1,
    position INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS promo_messages (
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES promoted_projects (id) ON DELETE CASCADE,
    message TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS store_links (
    project_id INTEGER NOT NULL REFERENCES promoted_projects (id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    link TEXT NOT NULL,
    PRIMARY KEY (project_id, platform)
);

CREATE TABLE IF NOT EXISTS creatives (
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES promoted_projects (id) ON DELETE CASCADE,
    ad_type INTEGER NOT NULL,
    file_link TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS analytics_events (
    id INTEGER PRIMARY KEY,
    received_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    category TEXT NOT NULL,
    event TEXT NOT NULL,
    event_id TEXT
);

CREATE TABLE IF NOT EXISTS settings (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
)sql";

bool HasColumn(Database& db, std::string_view table, std::string_view column) {
    Statement query = db.Prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    query.Bind(1, table).Bind(2, column);
    return query.Step();
}

// Columns that came after their table: a database made before them gains them here. The
// client's event id is unique where it is given (events of older clients have none), so
// that a batch posted again is stored once.
void AddLaterColumns(Database& db) {
    // SQLite has no IF NOT EXISTS for ADD COLUMN and fails on a duplicate, so the column is looked
    // up first. A new database already has it from kSchema; in an old one the existing rows get
    // NULL.
    if (!HasColumn(db, "analytics_events", "event_id"))
        db.Execute("ALTER TABLE analytics_events ADD COLUMN event_id TEXT");
    // Must follow the ALTER TABLE, as the index names that column; inside kSchema it would fail on
    // an old database. A UNIQUE index in SQLite treats NULLs as distinct, so many events without
    // an id can coexist.
    db.Execute(
        "CREATE UNIQUE INDEX IF NOT EXISTS analytics_events_by_event_id"
        " ON analytics_events (event_id)");
}

}  // namespace

void CreateSchema(Database& db) {
    // SQLite refuses to switch to WAL inside a transaction, so CreateSchema has to be called
    // before one is begun.
    db.Execute("PRAGMA journal_mode = WAL");
    db.Execute(kSchema);
    AddLaterColumns(db);
}

// Opens no transaction of its own: a caller that needs all or nothing must wrap it, as
// SeedDemoData does. Tables and indexes stay, and row ids that SQLite assigns start again from 1.
void ClearAllData(Database& db) {
    // Children first, so that the foreign keys never see an orphan.
    db.Execute(
        "DELETE FROM creatives; DELETE FROM store_links; DELETE FROM promo_messages;"
        "DELETE FROM promoted_projects; DELETE FROM ad_ids; DELETE FROM banners;"
        "DELETE FROM placements; DELETE FROM project_records; DELETE FROM projects;"
        "DELETE FROM brands; DELETE FROM base_urls; DELETE FROM settings;"
        "DELETE FROM analytics_events;");
}

}  // namespace ProductServer
