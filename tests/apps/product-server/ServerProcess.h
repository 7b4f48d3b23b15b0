// Runs the real product-server binary for tests: seeds a fresh database in a temporary
// folder, starts "serve" on a free loopback port and talks to it over HTTP.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

namespace ProductServerTest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The identity the seed gives the game's project.
inline constexpr const char* kProjectId = "1001";
inline constexpr const char* kSignature = "a9f3c2e1d4b5";

// Runs product-server with the arguments; returns its exit code (or -1 if it did not exit).
int RunProductServer(const std::vector<std::string>& args);

class ServerProcess {
  public:
    // Seeds and starts a server; on failure Port() is 0 and a gtest failure is recorded. With
    // logRequests the server writes its request log into a file that Log() reads; serveArgs
    // are added to its "serve" command line; prepareDatabase, when given, may change the
    // seeded database before the server starts on it (to stage one an older build made).
    explicit ServerProcess(
        bool logRequests = false, std::vector<std::string> serveArgs = {},
        const std::function<void(const std::filesystem::path& db)>& prepareDatabase = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    // The server's resident memory now, from the system's view of the process.
    size_t ResidentBytes() const;
    const std::string& BaseUrl() const { return baseUrl_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    std::filesystem::path DbPath() const { return folder_ / "demo.db"; }
    std::filesystem::path FilesDir() const { return folder_ / "files"; }

    // "product-server GROUP ACTION --db <this database> args..."; returns the exit code.
    int Admin(const std::vector<std::string>& args) const;

    // A form POST with the fields in order, as the kits send them.
    httplib::Result Post(const std::string& path, const Fields& fields) const;
    httplib::Result PostBody(const std::string& path, const std::string& body) const;
    httplib::Result Get(const std::string& path) const;
    // Sends the request target byte for byte (no client-side normalising); returns the whole
    // response text.
    std::string RawGet(const std::string& target) const;

    // The server's standard error so far (only with logRequests).
    std::string Log() const;

    // Sends the signal and waits; returns the exit code, or -1 when it did not end in time.
    int Stop(int signal);

  private:
    TestSupport::TempFolder folder_{"product-server-test"};
    int pid_ = -1;
    int port_ = 0;
    std::string baseUrl_;
};

}  // namespace ProductServerTest
