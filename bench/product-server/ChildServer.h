// A server process started by the load benchmark: it prints "...listening on URL" as its first
// line, serves until SIGTERM.
#pragma once

#include <string>
#include <vector>

namespace ProductServerBench {

class ChildServer {
  public:
    // Starts binary with args; Port() is 0 when it did not announce a port in time.
    ChildServer(const std::string& binary, const std::vector<std::string>& args);
    ~ChildServer();
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    int Port() const { return port_; }

  private:
    int pid_ = -1;
    int port_ = 0;
};

// Runs binary with args to completion; returns its exit code, -1 when it could not run.
int RunToCompletion(const std::string& binary, const std::vector<std::string>& args);

}  // namespace ProductServerBench
