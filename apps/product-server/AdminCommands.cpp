/*
 * Holds the data that drives the admin subcommands: each row ties a group and an action to the
 * flags it accepts, the SQL it runs and the way its result is judged. Nothing is parsed or
 * executed here; the table is only built and handed out. The link between a flag and its SQL is
 * the name alone, so --cross-promo must appear as :cross_promo in the statement. Rows follow a few
 * shapes: a select that prints, an insert or upsert that stores, an update that keeps what was not
 * given, and a delete by key or by owner.
 */
#include "apps/product-server/Admin.h"

namespace ProductServer {

namespace {
using K = ValueKind;
// Marks a flag whose value the SQL uses directly, with no fallback for NULL. The keys in WHERE
// clauses depend on this: if --id of "project remove" became optional and was left out, the test
// would read id = NULL, which is true for no row, so nothing would be deleted and the command
// would count as failed. Before making a required flag optional, give its placeholder a COALESCE
// or an IS NULL branch in every statement of that command that uses it.
constexpr bool kRequired = true;
// Marks a flag that may bind NULL, so its SQL must handle NULL in one of two ways. Inserts and
// updates wrap it in COALESCE: "promo add" without --position stores 0. Filters test it first:
// "placement list" without --platform makes :platform IS NULL true for each row, so the platforms
// are not narrowed. Since NULL means "not given", a flag cannot be used to write NULL into a
// column. In "placement set" the fallback is 1, not the stored value, so leaving out --use writes
// 1 to an existing row too.
constexpr bool kOptional = false;
// For commands that print. The rows come from the last statement, so a SELECT has to stay last if
// a command ever gains a preparatory step. The ORDER BY clauses matter because SQL promises no row
// order without one, and a test comparing output needs the same order each time. Where a table's
// own id is selected as "row", the alias matches the --row flag that the remove action of that
// group takes, and keeps it apart from --id, which names a project.
constexpr auto kLists = AdminOutcome::PrintRows;
// For commands that must touch a row. Only the last statement is judged, which lets "record set"
// work on a record that already exists: its INSERT OR IGNORE then adds nothing, but the UPDATE
// after it matches the row and counts as a change. SQLite counts matched rows even if the values
// stay the same, so repeating a command with equal values still succeeds. Swapping the two
// statements would make the first call for a new platform update nothing and leave the new record
// with its defaults.
constexpr auto kChanges = AdminOutcome::ChangeOne;
// For deletes where finding nothing is a normal result, so a test can reset its state without
// knowing what is stored. Compare "placement remove", which fails if the named placement is
// absent, with "placement clear", which succeeds on a platform that has none. In "message clear"
// the flag decides the reach: with --id 7 only the messages of project 7 go, while without it :id
// IS NULL holds for each row and the whole table is emptied.
constexpr auto kClears = AdminOutcome::ChangeAny;
}  // namespace

// Optional flags of "set" commands bind NULL when absent, and COALESCE keeps the old value.
const std::vector<AdminCommand>& AdminCommands() {
    // Built once, on the first call. Fields are given by position, in the order AdminCommand
    // declares them. Inside the SQL braces, neighbouring literals join into one statement and a
    // comma starts another: "project add" is one statement over three lines, "record set" is two.
    // Each continued line therefore begins with a space, or two words would fuse. An upsert's ON
    // CONFLICT columns must match a unique key of the table, or SQLite rejects the statement;
    // "record set" likewise needs (project_id, platform) to be unique, or its INSERT OR IGNORE
    // would add a row on each call.
    static const std::vector<AdminCommand> commands = {
        {"project",
         "list",
         "list the game projects",
         {},
         {"SELECT id, name, brand, category, cross_promo FROM projects ORDER BY id"},
         kLists},
        {"project",
         "add",
         "add a game project (no platform records yet)",
         {{"--id", K::Integer, kRequired},
          {"--signature", K::Signature, kRequired},
          {"--name", K::Text, kOptional},
          {"--brand", K::Brand, kOptional},
          {"--category", K::Category, kOptional},
          {"--cross-promo", K::OnOff, kOptional}},
         {"INSERT INTO projects (id, name, signature_sha256, brand, category, cross_promo)"
          " VALUES (:id, COALESCE(:name, ''), :signature, COALESCE(:brand, 'Amberfall'),"
          " COALESCE(:category, 'Action'), COALESCE(:cross_promo, 1))"},
         kChanges},
        {"project",
         "set",
         "change a game project; --cross-promo off promotes it nothing",
         {{"--id", K::Integer, kRequired},
          {"--signature", K::Signature, kOptional},
          {"--name", K::Text, kOptional},
          {"--brand", K::Brand, kOptional},
          {"--category", K::Category, kOptional},
          {"--cross-promo", K::OnOff, kOptional}},
         {"UPDATE projects SET signature_sha256 = COALESCE(:signature, signature_sha256),"
          " name = COALESCE(:name, name), brand = COALESCE(:brand, brand),"
          " category = COALESCE(:category, category),"
          " cross_promo = COALESCE(:cross_promo, cross_promo) WHERE id = :id"},
         kChanges},
        {"project",
         "remove",
         "remove a game project and everything it owns",
         {{"--id", K::Integer, kRequired}},
         {"DELETE FROM projects WHERE id = :id"},
         kChanges},

        {"record",
         "list",
         "list a project's platform records",
         {{"--id", K::Integer, kRequired}},
         {"SELECT platform, synced, placements_synced, test_ads, show_ads, show_cross_promo,"
          " enable_log, campaign_type, campaign_override FROM project_records"
          " WHERE project_id = :id ORDER BY platform"},
         kLists},
        {"record",
         "set",
         "create or change a platform record; --synced off makes the record request fail, "
         "--placements-synced off the placements request",
         {{"--id", K::Integer, kRequired},
          {"--platform", K::Platform, kRequired},
          {"--synced", K::OnOff, kOptional},
          {"--placements-synced", K::OnOff, kOptional},
          {"--test-ads", K::OnOff, kOptional},
          {"--show-ads", K::OnOff, kOptional},
          {"--show-cross-promo", K::OnOff, kOptional},
          {"--enable-log", K::OnOff, kOptional},
          {"--campaign-type", K::Integer, kOptional},
          {"--campaign-override", K::Integer, kOptional}},
         {"INSERT OR IGNORE INTO project_records (project_id, platform) VALUES (:id, :platform)",
          "UPDATE project_records SET synced = COALESCE(:synced, synced),"
          " placements_synced = COALESCE(:placements_synced, placements_synced),"
          " test_ads = COALESCE(:test_ads, test_ads), show_ads = COALESCE(:show_ads, show_ads),"
          " show_cross_promo = COALESCE(:show_cross_promo, show_cross_promo),"
          " enable_log = COALESCE(:enable_log, enable_log),"
          " campaign_type = COALESCE(:campaign_type, campaign_type),"
          " campaign_override = COALESCE(:campaign_override, campaign_override)"
          " WHERE project_id = :id AND platform = :platform"},
         kChanges},
        {"record",
         "remove",
         "remove a platform record",
         {{"--id", K::Integer, kRequired}, {"--platform", K::Platform, kRequired}},
         {"DELETE FROM project_records WHERE project_id = :id AND platform = :platform"},
         kChanges},

        {"placement",
         "list",
         "list a project's ad placements",
         {{"--id", K::Integer, kRequired}, {"--platform", K::Platform, kOptional}},
         {"SELECT platform, placement, placement_type, use FROM placements"
          " WHERE project_id = :id AND (:platform IS NULL OR platform = :platform)"
          " ORDER BY platform, id"},
         kLists},
        {"placement",
         "set",
         "create or change a placement (--use 0 turns it off)",
         {{"--id", K::Integer, kRequired},
          {"--platform", K::Platform, kRequired},
          {"--placement", K::Placement, kRequired},
          {"--type", K::PlacementType, kRequired},
          {"--use", K::Integer, kOptional}},
         {"INSERT INTO placements (project_id, platform, placement, placement_type, use)"
          " VALUES (:id, :platform, :placement, :type, COALESCE(:use, 1))"
          " ON CONFLICT (project_id, platform, placement) DO UPDATE"
          " SET placement_type = excluded.placement_type, use = excluded.use"},
         kChanges},
        {"placement",
         "remove",
         "remove one placement",
         {{"--id", K::Integer, kRequired},
          {"--platform", K::Platform, kRequired},
          {"--placement", K::Placement, kRequired}},
         {"DELETE FROM placements WHERE project_id = :id AND platform = :platform"
          " AND placement = :placement"},
         kChanges},
        {"placement",
         "clear",
         "remove every placement of a platform (an empty list)",
         {{"--id", K::Integer, kRequired}, {"--platform", K::Platform, kRequired}},
         {"DELETE FROM placements WHERE project_id = :id AND platform = :platform"},
         kClears},

        {"adid",
         "list",
         "list a project's ad identifier rows",
         {{"--id", K::Integer, kRequired}},
         {"SELECT id AS row, platform, network, ad_key FROM ad_ids WHERE project_id = :id"
          " ORDER BY id"},
         kLists},
        {"adid",
         "add",
         "append an identifier row (a later row wins over an earlier one)",
         {{"--id", K::Integer, kRequired},
          {"--platform", K::Text, kRequired},
          {"--network", K::Network, kRequired},
          {"--key", K::Text, kRequired}},
         {"INSERT INTO ad_ids (project_id, platform, network, ad_key)"
          " VALUES (:id, :platform, :network, :key)"},
         kChanges},
        {"adid",
         "remove",
         "remove one identifier row",
         {{"--row", K::Integer, kRequired}},
         {"DELETE FROM ad_ids WHERE id = :row"},
         kChanges},
        {"adid",
         "clear",
         "remove every identifier row of a project",
         {{"--id", K::Integer, kRequired}},
         {"DELETE FROM ad_ids WHERE project_id = :id"},
         kClears},

        {"banner",
         "list",
         "list a project's banner rows",
         {{"--id", K::Integer, kRequired}},
         {"SELECT id AS row, platform, banner_size, banner_position, ad_timer FROM banners"
          " WHERE project_id = :id ORDER BY id"},
         kLists},
        {"banner",
         "add",
         "append a banner row",
         {{"--id", K::Integer, kRequired},
          {"--platform", K::Text, kRequired},
          {"--size", K::Integer, kRequired},
          {"--position", K::Integer, kRequired},
          {"--timer", K::Real, kRequired}},
         {"INSERT INTO banners (project_id, platform, banner_size, banner_position, ad_timer)"
          " VALUES (:id, :platform, :size, :position, :timer)"},
         kChanges},
        {"banner",
         "remove",
         "remove one banner row",
         {{"--row", K::Integer, kRequired}},
         {"DELETE FROM banners WHERE id = :row"},
         kChanges},
        {"banner",
         "clear",
         "remove every banner row of a project",
         {{"--id", K::Integer, kRequired}},
         {"DELETE FROM banners WHERE project_id = :id"},
         kClears},

        {"brand",
         "list",
         "list the brand addresses",
         {},
         {"SELECT name, privacy_policy, tos FROM brands ORDER BY name"},
         kLists},
        {"brand",
         "set",
         "set a brand's privacy-policy and terms addresses",
         {{"--brand", K::Brand, kRequired},
          {"--privacy", K::Text, kRequired},
          {"--tos", K::Text, kRequired}},
         {"INSERT INTO brands (name, privacy_policy, tos) VALUES (:brand, :privacy, :tos)"
          " ON CONFLICT (name) DO UPDATE SET privacy_policy = excluded.privacy_policy,"
          " tos = excluded.tos"},
         kChanges},
        {"brand",
         "remove",
         "remove a brand's addresses",
         {{"--brand", K::Brand, kRequired}},
         {"DELETE FROM brands WHERE name = :brand"},
         kChanges},

        {"baseurl",
         "list",
         "list the base addresses (empty means this server)",
         {},
         {"SELECT url_type, url FROM base_urls ORDER BY url_type"},
         kLists},
        {"baseurl",
         "set",
         "set a base address; an empty --url means this server",
         {{"--type", K::Text, kRequired}, {"--url", K::Text, kRequired}},
         {"INSERT INTO base_urls (url_type, url) VALUES (:type, :url)"
          " ON CONFLICT (url_type) DO UPDATE SET url = excluded.url"},
         kChanges},
        {"baseurl",
         "remove",
         "remove a base address",
         {{"--type", K::Text, kRequired}},
         {"DELETE FROM base_urls WHERE url_type = :type"},
         kChanges},

        {"promo",
         "list",
         "list the promoted projects",
         {},
         {"SELECT p.id, p.name, p.active, p.position,"
          " (SELECT count(*) FROM promo_messages m WHERE m.project_id = p.id) AS messages,"
          " (SELECT count(*) FROM creatives c WHERE c.project_id = p.id) AS creatives"
          " FROM promoted_projects p ORDER BY p.position, p.id"},
         kLists},
        {"promo",
         "add",
         "add a promoted project",
         {{"--id", K::Integer, kRequired},
          {"--name", K::Text, kRequired},
          {"--position", K::Integer, kOptional}},
         {"INSERT INTO promoted_projects (id, name, position)"
          " VALUES (:id, :name, COALESCE(:position, 0))"},
         kChanges},
        {"promo",
         "set",
         "change a promoted project; --active off stops promoting it",
         {{"--id", K::Integer, kRequired},
          {"--name", K::Text, kOptional},
          {"--active", K::OnOff, kOptional},
          {"--position", K::Integer, kOptional}},
         {"UPDATE promoted_projects SET name = COALESCE(:name, name),"
          " active = COALESCE(:active, active), position = COALESCE(:position, position)"
          " WHERE id = :id"},
         kChanges},
        {"promo",
         "remove",
         "remove a promoted project with its messages and creatives",
         {{"--id", K::Integer, kRequired}},
         {"DELETE FROM promoted_projects WHERE id = :id"},
         kChanges},

        {"message",
         "list",
         "list the promo messages",
         {{"--id", K::Integer, kOptional}},
         {"SELECT id AS row, project_id, message FROM promo_messages"
          " WHERE :id IS NULL OR project_id = :id ORDER BY id"},
         kLists},
        {"message",
         "add",
         "add a promo message to a promoted project",
         {{"--id", K::Integer, kRequired}, {"--text", K::Text, kRequired}},
         {"INSERT INTO promo_messages (project_id, message) VALUES (:id, :text)"},
         kChanges},
        {"message",
         "clear",
         "remove the promo messages (of one project with --id)",
         {{"--id", K::Integer, kOptional}},
         {"DELETE FROM promo_messages WHERE :id IS NULL OR project_id = :id"},
         kClears},

        {"link",
         "set",
         "set a promoted project's store link on a platform",
         {{"--id", K::Integer, kRequired},
          {"--platform", K::Platform, kRequired},
          {"--url", K::Text, kRequired}},
         {"INSERT INTO store_links (project_id, platform, link) VALUES (:id, :platform, :url)"
          " ON CONFLICT (project_id, platform) DO UPDATE SET link = excluded.link"},
         kChanges},

        {"creative",
         "list",
         "list creative rows",
         {{"--id", K::Integer, kOptional}},
         {"SELECT id AS row, project_id, ad_type, file_link FROM creatives"
          " WHERE :id IS NULL OR project_id = :id ORDER BY id"},
         kLists},
        {"creative",
         "add",
         "add a creative row; --file is relative to the files folder and starts with the id",
         {{"--id", K::Integer, kRequired},
          {"--type", K::AdType, kRequired},
          {"--file", K::FileLink, kRequired}},
         {"INSERT INTO creatives (project_id, ad_type, file_link) VALUES (:id, :type, :file)"},
         kChanges},
        {"creative",
         "remove",
         "remove one creative row",
         {{"--row", K::Integer, kRequired}},
         {"DELETE FROM creatives WHERE id = :row"},
         kChanges},

        {"region",
         "show",
         "show the region answer",
         {},
         {"SELECT value AS in_eea FROM settings WHERE key = 'region.in_eea'"},
         kLists},
        {"region",
         "set",
         "set whether requests count as coming from the EEA",
         {{"--eea", K::OnOffWord, kRequired}},
         {"INSERT INTO settings (key, value) VALUES ('region.in_eea', :eea)"
          " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
         kChanges},

        {"analytics",
         "list",
         "list the collected analytics events, oldest first",
         {},
         {"SELECT id, received_at, category, event FROM analytics_events ORDER BY id"},
         kLists},
        {"analytics",
         "clear",
         "remove every collected analytics event",
         {},
         {"DELETE FROM analytics_events"},
         kClears},
    };
    // The reference stays valid until the program's static objects are destroyed, and each call
    // returns the same table, so a caller may keep a pointer to a row instead of copying it. The
    // table is const after it is built, and C++ guarantees that concurrent first calls build it
    // once, so readers need no lock. Returning a local that was not static would leave the caller
    // with a dangling reference.
    return commands;
}

}  // namespace ProductServer
