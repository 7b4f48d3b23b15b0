/*
 * Runs the server's admin commands, which are described by data: each entry of AdminCommands()
 * names its group, action, flags, SQL and outcome. RunAdmin finds the entry, CheckValues turns the
 * flags into typed values keyed by SQL parameter name, and Execute binds them to the entry's
 * statements inside one transaction. All flags are checked before the database is opened. The exit
 * code is 2 for a mistake on the command line, 1 when the database work fails or changes nothing
 * it had to, and 0 otherwise.
 */
#include "apps/product-server/Admin.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>

#include "apps/product-server/CommandLine.h"
#include "apps/product-server/CreativeFiles.h"
#include "apps/product-server/Names.h"
#include "apps/product-server/Schema.h"
#include "apps/product-server/Signature.h"
#include "apps/product-server/Sqlite.h"

namespace ProductServer {
namespace {

// A checked flag value, ready to bind.
struct BoundValue {
    // Says which of the three members below holds the value; the other two keep their defaults and
    // are not read.
    enum class Type { Integer, Real, Text } type = Type::Text;
    long long integer = 0;
    double real = 0;
    std::string text;
};

using Values = std::map<std::string, BoundValue>;

// Matching is exact, so "On" or "yes" gives no value and the flag is reported as bad.
std::optional<bool> ParseOnOff(const std::string& text) {
    if (text == "on" || text == "true" || text == "1") return true;
    if (text == "off" || text == "false" || text == "0") return false;
    return std::nullopt;
}

BoundValue Integer(long long value) {
    return {BoundValue::Type::Integer, value, 0, {}};
}
BoundValue Text(std::string value) {
    return {BoundValue::Type::Text, 0, 0, std::move(value)};
}

// A listed name passes as it is. Any other name is refused, or, when lenient, passes with a
// warning on stderr; the flag serves only for that warning.
template <size_t N>
std::optional<BoundValue> Named(const std::array<std::string_view, N>& names,
                                const std::string& text, bool lenient, const char* flag) {
    if (Names::IsOneOf(names, text)) return Text(text);
    if (!lenient) return std::nullopt;
    // Kept on purpose: clients must be testable against names they do not know.
    std::fprintf(stderr, "product-server: warning: %s \"%s\" is not a name the kits know\n", flag,
                 text.c_str());
    return Text(text);
}

// An empty result means the text is refused, and CheckValues reports it. The other flags are
// passed in because a file link is checked against --id.
std::optional<BoundValue> CheckValue(const AdminParam& param, const std::string& text,
                                     const Flags& flags) {
    switch (param.kind) {
        case ValueKind::Integer: {
            // The limits are those of 32 bits, although the value is carried and bound as 64 bits.
            const auto value = ParseInteger(text, INT32_MIN, INT32_MAX);
            return value ? std::optional(Integer(*value)) : std::nullopt;
        }
        case ValueKind::Real: {
            try {
                size_t used = 0;
                const double value = std::stod(text, &used);
                // std::stod stops at the first character it cannot use, so "1.5x" would pass as
                // 1.5 without this test. Text with no number at all, or one out of range, throws
                // and is caught below.
                if (used != text.size()) return std::nullopt;
                return BoundValue{BoundValue::Type::Real, 0, value, {}};
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
        case ValueKind::Text:
            return Text(text);
        case ValueKind::OnOff: {
            // The two on/off kinds read the same words but bind different types: "on" becomes the
            // integer 1 here and the text "true" in the next case.
            const auto value = ParseOnOff(text);
            return value ? std::optional(Integer(*value ? 1 : 0)) : std::nullopt;
        }
        case ValueKind::OnOffWord: {
            const auto value = ParseOnOff(text);
            return value ? std::optional(Text(*value ? "true" : "false")) : std::nullopt;
        }
        case ValueKind::Platform:
            return Named(Names::kPlatforms, text, false, param.flag);
        case ValueKind::Brand:
            return Named(Names::kBrands, text, false, param.flag);
        case ValueKind::Category:
            return Named(Names::kCategories, text, false, param.flag);
        case ValueKind::Placement:
            return Named(Names::kPlacements, text, true, param.flag);
        case ValueKind::PlacementType:
            return Named(Names::kPlacementTypes, text, true, param.flag);
        case ValueKind::Network:
            return Named(Names::kNetworks, text, true, param.flag);
        case ValueKind::AdType: {
            const auto value = ParseInteger(text, Names::kFirstAdType, Names::kLastAdType);
            return value ? std::optional(Integer(*value)) : std::nullopt;
        }
        case ValueKind::Signature:
            // What gets bound is the digest, not the text that was typed. An empty text is refused
            // before it is hashed.
            return text.empty() ? std::nullopt : std::optional(Text(SignatureDigest(text)));
        case ValueKind::FileLink: {
            // The client stores the file below a folder named after the project.
            const std::string folder = flags.Get("id").value_or("") + "/";
            // Searching backwards from position 0 is a test for the prefix: with --id demo,
            // "demo/a.png" passes it and "other/a.png" does not. The slash in the folder keeps
            // "demo2/a.png" out.
            if (!IsSafeRelativePath(text) || text.rfind(folder, 0) != 0) return std::nullopt;
            return Text(text);
        }
    }
    return std::nullopt;
}

// ":campaign_type" for "--campaign-type".
std::string ParameterName(const char* flag) {
    // The leading colon belongs to the name, because SQLite reports parameter names with it.
    // Dashes become underscores since a parameter name cannot contain a dash.
    std::string name(":");
    name.append(std::string_view(flag).substr(2));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// Goes through the command's own flag list and stops at the first missing or bad one, after
// printing the cause. An optional flag that was not given gets no entry, and BindAll later binds
// it as NULL.
std::optional<Values> CheckValues(const AdminCommand& command, const Flags& flags) {
    Values values;
    for (const auto& param : command.params) {
        // Adding 2 skips the leading dashes, so each flag in the command table must be written
        // with exactly two.
        const auto text = flags.Get(param.flag + 2);
        if (!text) {
            if (!param.required) continue;
            std::fprintf(stderr, "product-server: %s %s needs %s\n", command.group, command.action,
                         param.flag);
            return std::nullopt;
        }
        auto value = CheckValue(param, *text, flags);
        if (!value) {
            std::fprintf(stderr, "product-server: bad value for %s: \"%s\"\n", param.flag,
                         text->c_str());
            return std::nullopt;
        }
        values[ParameterName(param.flag)] = std::move(*value);
    }
    return values;
}

// Binds every named parameter of the statement: a given value, else NULL.
void BindAll(Statement& statement, const Values& values) {
    // SQLite counts parameters from 1, and a parameter without a name has a null name. All
    // statements of a command share one set of values, so a name in the SQL that matches no flag
    // is not an error here but becomes NULL; check the spelling when adding SQL.
    for (int index = 1; index <= statement.ParameterCount(); ++index) {
        const char* name = statement.ParameterName(index);
        const auto it = name ? values.find(name) : values.end();
        if (it == values.end()) {
            statement.BindNull(index);
        } else if (it->second.type == BoundValue::Type::Integer) {
            statement.Bind(index, static_cast<std::int64_t>(it->second.integer));
        } else if (it->second.type == BoundValue::Type::Real) {
            statement.Bind(index, it->second.real);
        } else {
            statement.Bind(index, it->second.text);
        }
    }
}

// Writes tab-separated lines, the column names first, so an empty result still prints its header.
void PrintRows(Statement& statement) {
    for (int column = 0; column < statement.ColumnCount(); ++column) {
        std::printf("%s%s", column ? "\t" : "", statement.ColumnName(column));
    }
    std::printf("\n");
    while (statement.Step()) {
        for (int column = 0; column < statement.ColumnCount(); ++column) {
            std::printf("%s%s", column ? "\t" : "", statement.Text(column).c_str());
        }
        std::printf("\n");
    }
}

// Runs the statements in order. Only the last one decides the outcome: its rows are printed or its
// change count is tested, while earlier statements may change nothing without failing the command.
int Execute(const AdminCommand& command, const std::string& dbPath, const Values& values) {
    Database db(dbPath, Database::Mode::OpenExisting);
    // As serve does: a database an older build made lacks the newer tables, and the schema
    // only adds what is missing.
    CreateSchema(db);
    // Takes the write lock at once, so a clash with another writer shows here and not halfway
    // through the statements.
    db.Execute("BEGIN IMMEDIATE");
    for (size_t i = 0; i < command.sql.size(); ++i) {
        // Prepared inside the loop, so each statement is compiled after the earlier ones have run
        // and is gone before COMMIT.
        Statement statement = db.Prepare(command.sql[i]);
        BindAll(statement, values);
        const bool last = i + 1 == command.sql.size();
        if (last && command.outcome == AdminOutcome::PrintRows) {
            PrintRows(statement);
        } else {
            statement.Run();
        }
        if (last && command.outcome == AdminOutcome::ChangeOne && db.Changes() == 0) {
            std::fprintf(stderr, "product-server: nothing changed: no matching row\n");
            return 1;  // the transaction rolls back when the connection closes
        }
    }
    db.Execute("COMMIT");
    return 0;
}

// The result points into the list that AdminCommands() gives, so that list has to stay alive while
// the command runs.
const AdminCommand* FindCommand(const std::string& group, const std::string& action) {
    for (const auto& command : AdminCommands()) {
        if (group == command.group && action == command.action) return &command;
    }
    return nullptr;
}

}  // namespace

bool IsAdminGroup(const std::string& group) {
    for (const auto& command : AdminCommands()) {
        if (group == command.group) return true;
    }
    return false;
}

// The first argument is the action and the rest are its flags, so an empty list is reported as an
// unknown command.
int RunAdmin(const std::string& group, const std::vector<std::string>& args) {
    const AdminCommand* command = args.empty() ? nullptr : FindCommand(group, args[0]);
    if (!command) {
        std::fprintf(stderr, "product-server: unknown command \"%s %s\" (see --help)\n",
                     group.c_str(), args.empty() ? "" : args[0].c_str());
        return 2;
    }
    // These are the flags that take a value, listed without their dashes. The database flag is
    // added here for all commands, and PrintAdminUsage likewise prints it by hand.
    std::set<std::string> valueFlags = {"db"};
    for (const auto& param : command->params)
        valueFlags.insert(param.flag + 2);
    std::string error;
    const auto flags =
        Flags::Parse(std::vector<std::string>(args.begin() + 1, args.end()), valueFlags, {}, error);
    // Two failures share this branch: a parse failure prints the parser's text, and a good parse
    // without --db prints its own.
    if (!flags || !flags->Has("db")) {
        std::fprintf(stderr, "product-server: %s\n",
                     flags ? "--db FILE is required" : error.c_str());
        return 2;
    }
    const auto values = CheckValues(*command, *flags);
    if (!values) return 2;
    // An exception out of Execute means the transaction was not committed, so none of the
    // command's own statements take effect.
    try {
        return Execute(*command, *flags->Get("db"), *values);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "product-server: %s\n", failure.what());
        return 1;
    }
}

// A required flag prints as "--id V" and an optional one as "[--id V]", with the summary on a line
// of its own below.
void PrintAdminUsage() {
    for (const auto& command : AdminCommands()) {
        std::printf("  %s %s --db FILE", command.group, command.action);
        for (const auto& param : command.params) {
            std::printf(param.required ? " %s V" : " [%s V]", param.flag);
        }
        std::printf("\n      %s\n", command.summary);
    }
}

}  // namespace ProductServer
