// Admin subcommands: list and change what the server answers, so that a developer or a test
// can stage any reply. Each command is a row of a table (AdminCommands.cpp): its flags, how
// each flag's value is checked, and the SQL it runs with the values bound by name.
#pragma once

#include <string>
#include <vector>

namespace ProductServer {

// How a flag's text is checked and bound.
enum class ValueKind {
    Integer,
    Real,
    Text,
    OnOff,          // on/off, true/false, 1/0; bound as 1 or 0
    OnOffWord,      // the same, bound as the text "true" or "false"
    Platform,       // a store platform name
    Brand,          // a publishing label name
    Category,       // a store category name
    Placement,      // a placement name; unknown names are stored with a warning
    PlacementType,  // a placement kind name; unknown names are stored with a warning
    Network,        // an identifier kind; unknown names are stored with a warning
    AdType,         // a house-ad kind number, 1 to 8
    Signature,      // bound as its SHA-256 digest
    FileLink,       // a safe relative path whose first folder is the --id value
};

struct AdminParam {
    const char* flag;  // "--campaign-type" binds ":campaign_type"
    ValueKind kind;
    bool required;
};

enum class AdminOutcome {
    PrintRows,  // prints the rows of the last statement
    ChangeOne,  // fails when the last statement changed nothing (an unknown id, say)
    ChangeAny,  // clears: changing nothing is fine
};

struct AdminCommand {
    const char* group;
    const char* action;
    const char* summary;
    std::vector<AdminParam> params;
    // Run in order inside one transaction.
    std::vector<const char*> sql;
    AdminOutcome outcome;
};

const std::vector<AdminCommand>& AdminCommands();

// True when group names an admin command group.
bool IsAdminGroup(const std::string& group);

// Runs "GROUP ACTION --db FILE flags..."; returns the process exit code.
int RunAdmin(const std::string& group, const std::vector<std::string>& args);

// Writes the admin part of the usage text.
void PrintAdminUsage();

}  // namespace ProductServer
