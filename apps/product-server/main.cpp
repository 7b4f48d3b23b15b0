// product-server: the maker's product server for development and tests.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/product-server/Admin.h"
#include "apps/product-server/CommandLine.h"
#include "apps/product-server/HttpServer.h"
#include "apps/product-server/Schema.h"
#include "apps/product-server/Seed.h"
#include "apps/product-server/Sqlite.h"

namespace {

using namespace ProductServer;

// Goes to standard output even when it answers an unknown command, unlike the error messages
// below, which go to standard error.
void PrintUsage() {
    std::printf(
        "usage: product-server COMMAND [flags]\n"
        "  seed --db FILE --files DIR [--project-id N] [--signature TEXT] [--force]\n"
        "      create the demo database and creative files (--force replaces an existing one)\n"
        "  serve --db FILE --files DIR [--address A] [--port N] [--threads N]\n"
        "        [--max-body BYTES] [--base-url URL] [--seed-if-missing] [--quiet]\n"
        "        [--head-timeout S] [--body-timeout S] [--keep-alive S]\n"
        "        [--max-connections-per-address N]\n"
        "      serve until SIGINT or SIGTERM; prints \"product-server: listening on URL\"\n"
        "      (address 127.0.0.1 and port 0, a free port, unless given)\n"
        "  init --db FILE\n"
        "      create an empty database\n");
    PrintAdminUsage();
}

// Prints the parser's message here and hands the empty optional on, so callers just turn it into
// exit status 2.
std::optional<Flags> ParseOrComplain(const std::vector<std::string>& args,
                                     const std::set<std::string>& valueFlags,
                                     const std::set<std::string>& switches) {
    std::string error;
    auto flags = Flags::Parse(args, valueFlags, switches, error);
    if (!flags) std::fprintf(stderr, "product-server: %s\n", error.c_str());
    return flags;
}

// Stops at the first absent name, so one run reports one missing flag. SeedOptionsFrom and
// ServeOptionsFrom dereference "db" and "files" without a check and rely on this having passed.
bool Require(const Flags& flags, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (!flags.Has(name)) {
            std::fprintf(stderr, "product-server: --%s is required\n", name);
            return false;
        }
    }
    return true;
}

std::optional<SeedOptions> SeedOptionsFrom(const Flags& flags) {
    SeedOptions options;
    options.dbPath = *flags.Get("db");
    options.filesDir = *flags.Get("files");
    options.signature = flags.Get("signature").value_or(kDemoSignature);
    options.force = flags.Has("force");
    // The default project id goes through the same parse as a given one, so a single check covers
    // both. The bounds are 0 to INT32_MAX.
    const auto id = ParseInteger(flags.Get("project-id").value_or(std::to_string(kDemoProjectId)),
                                 0, INT32_MAX);
    if (!id || options.signature.empty()) {
        std::fprintf(stderr, "product-server: bad --project-id or --signature\n");
        return std::nullopt;
    }
    options.projectId = *id;
    return options;
}

// Exit status 2 means bad arguments, 1 that the seeding itself failed.
int Seed(const std::vector<std::string>& args) {
    const auto flags = ParseOrComplain(args, {"db", "files", "project-id", "signature"}, {"force"});
    if (!flags || !Require(*flags, {"db", "files"})) return 2;
    const auto options = SeedOptionsFrom(*flags);
    if (!options) return 2;
    if (!SeedDemoData(*options)) return 1;
    std::printf("product-server: seeded %s (project %lld) and %s\n", options->dbPath.c_str(),
                static_cast<long long>(options->projectId), options->filesDir.c_str());
    return 0;
}

// The deadlines and the per-address limit; false after saying which flag is bad.
bool ReadConnectionLimits(const Flags& flags, ServeOptions& options) {
    // Ties a flag to the field it sets: through the reference the loop below reads the default and
    // writes the result back to the same place.
    struct Limit {
        const char* flag;
        int& value;
        int max;
    };
    const Limit limits[] = {
        {"head-timeout", options.headTimeoutSeconds, 3600},
        {"body-timeout", options.bodyTimeoutSeconds, 3600},
        {"keep-alive", options.keepAliveSeconds, 3600},
        {"max-connections-per-address", options.maxConnectionsPerAddress, 100000}};
    for (const Limit& limit : limits) {
        // An absent flag parses the field's present value, so defaults must lie within 1 to max
        // too. Zero is refused for all four.
        const auto value =
            ParseInteger(flags.Get(limit.flag).value_or(std::to_string(limit.value)), 1, limit.max);
        if (!value) {
            std::fprintf(stderr, "product-server: bad --%s\n", limit.flag);
            return false;
        }
        // Writes through to `options` although `limit` is const, as the constness does not reach
        // what a reference member names. Fields set before a later flag fails stay changed; the
        // caller then drops the whole options object.
        limit.value = static_cast<int>(*value);
    }
    return true;
}

std::optional<ServeOptions> ServeOptionsFrom(const Flags& flags) {
    ServeOptions options;
    options.dbPath = *flags.Get("db");
    options.filesDir = *flags.Get("files");
    options.address = flags.Get("address").value_or(options.address);
    options.baseUrl = flags.Get("base-url").value_or("");
    options.logRequests = !flags.Has("quiet");
    // Port 0 asks for a free port. The thread count also falls back to 0, which is handed on as it
    // is.
    const auto port = ParseInteger(flags.Get("port").value_or("0"), 0, 65535);
    const auto threads = ParseInteger(flags.Get("threads").value_or("0"), 0, 1024);
    const auto maxBody = ParseInteger(
        flags.Get("max-body").value_or(std::to_string(options.maxBodyBytes)), 1, 64 * 1024 * 1024);
    // One message covers the three values, so it cannot say which was bad; ReadConnectionLimits
    // names the flag.
    if (!port || !threads || !maxBody) {
        std::fprintf(stderr, "product-server: bad --port, --threads or --max-body\n");
        return std::nullopt;
    }
    // The casts lose nothing, since the bounds given to the parser fit the target types.
    options.port = static_cast<int>(*port);
    options.threads = static_cast<int>(*threads);
    options.maxBodyBytes = static_cast<size_t>(*maxBody);
    if (!ReadConnectionLimits(flags, options)) return std::nullopt;
    return options;
}

int Serve(const std::vector<std::string>& args) {
    const auto flags = ParseOrComplain(
        args,
        {"db", "files", "address", "port", "threads", "max-body", "base-url", "head-timeout",
         "body-timeout", "keep-alive", "max-connections-per-address"},
        {"seed-if-missing", "quiet"});
    if (!flags || !Require(*flags, {"db", "files"})) return 2;
    const auto options = ServeOptionsFrom(*flags);
    if (!options) return 2;
    std::error_code error;
    // This overload of exists reports through `error` instead of throwing; a failed lookup counts
    // as a missing file and leads to seeding.
    if (flags->Has("seed-if-missing") && !std::filesystem::exists(options->dbPath, error)) {
        // Signature and project id keep the defaults of SeedOptions, as this command has no flags
        // for them.
        SeedOptions seed;
        seed.dbPath = options->dbPath;
        seed.filesDir = options->filesDir;
        if (!SeedDemoData(seed)) return 1;
    }
    return RunServe(*options);
}

int Init(const std::vector<std::string>& args) {
    const auto flags = ParseOrComplain(args, {"db"}, {});
    if (!flags || !Require(*flags, {"db"})) return 2;
    // A failure to open the database or create its tables arrives as an exception; uncaught, it
    // would end the process instead of giving a message and status 1.
    try {
        Database db(*flags->Get("db"), Database::Mode::CreateIfMissing);
        CreateSchema(db);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "product-server: %s\n", failure.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name and the command: for "product-server serve --quiet", argc is 3 and
    // args holds just "--quiet". With no command the start is argv + 1, which is also the end, so
    // the list is empty.
    const std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "seed") return Seed(args);
    if (command == "serve") return Serve(args);
    if (command == "init") return Init(args);
    // Admin groups share one entry point, so the command name is passed along. The built-in
    // commands are tested first and win over a group of the same name.
    if (IsAdminGroup(command)) return RunAdmin(command, args);
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage();
        return 0;
    }
    // A missing or unknown command prints the same text as help but returns 2, so a calling script
    // can tell them apart.
    PrintUsage();
    return 2;
}
