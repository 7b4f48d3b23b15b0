#include "tests/apps/product-server/ServerProcess.h"

#include "tests/apps/product-server/RawConnection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace ProductServerTest {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(20);

std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// Starts the binary; its standard output and error go to the given descriptors unless -1.
int Spawn(std::vector<std::string> args, int stdoutFd, int stderrFd = -1) {
    args.insert(args.begin(), PRODUCT_SERVER_BINARY);
    auto argv = Argv(args);
    const int pid = fork();
    if (pid == 0) {
        if (stdoutFd >= 0) dup2(stdoutFd, STDOUT_FILENO);
        if (stderrFd >= 0) dup2(stderrFd, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int WaitFor(int pid, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

// Reads the first line the server prints, waiting at most until the deadline.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line.push_back(c);
    }
    return line;
}

}  // namespace

int RunProductServer(const std::vector<std::string>& args) {
    const int devNull = open("/dev/null", O_WRONLY);
    const int pid = Spawn(args, devNull);
    close(devNull);
    return WaitFor(pid, kStopTimeout);
}

ServerProcess::ServerProcess(
    bool logRequests, std::vector<std::string> serveArgs,
    const std::function<void(const std::filesystem::path& db)>& prepareDatabase) {
    const int seeded =
        RunProductServer({"seed", "--db", DbPath().string(), "--files", FilesDir().string()});
    if (seeded != 0) {
        ADD_FAILURE() << "seed exited with " << seeded;
        return;
    }
    if (prepareDatabase) prepareDatabase(DbPath());
    int out[2];
    if (pipe(out) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    std::vector<std::string> args = {"serve", "--db", DbPath().string(), "--files",
                                     FilesDir().string()};
    args.insert(args.end(), serveArgs.begin(), serveArgs.end());
    int logFd = -1;
    if (logRequests) {
        logFd = open((folder_ / "server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else {
        args.push_back("--quiet");
    }
    pid_ = Spawn(args, out[1], logFd);
    close(out[1]);
    if (logFd >= 0) close(logFd);
    const std::string line = ReadLine(out[0], std::chrono::steady_clock::now() + kStartTimeout);
    close(out[0]);
    const std::string prefix = "product-server: listening on http://127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) {
        ADD_FAILURE() << "unexpected first line: " << line;
        return;
    }
    port_ = std::stoi(line.substr(prefix.size()));
    baseUrl_ = line.substr(line.find("http://"));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) Stop(SIGKILL);
}

int ServerProcess::Admin(const std::vector<std::string>& args) const {
    std::vector<std::string> full = args;
    full.insert(full.begin() + (full.size() >= 2 ? 2 : full.size()), {"--db", DbPath().string()});
    return RunProductServer(full);
}

httplib::Result ServerProcess::Post(const std::string& path, const Fields& fields) const {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += httplib::detail::encode_query_param(name) + "=" +
                httplib::detail::encode_query_param(value);
    }
    return PostBody(path, body);
}

httplib::Result ServerProcess::PostBody(const std::string& path, const std::string& body) const {
    httplib::Client client("127.0.0.1", port_);
    return client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
}

httplib::Result ServerProcess::Get(const std::string& path) const {
    httplib::Client client("127.0.0.1", port_);
    return client.Get(path.c_str());
}

std::string ServerProcess::RawGet(const std::string& target) const {
    RawConnection connection(port_);
    connection.Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    return connection.ReadReply();
}

size_t ServerProcess::ResidentBytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

std::string ServerProcess::Log() const {
    std::ifstream in(folder_ / "server.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int ServerProcess::Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    const int code = WaitFor(pid_, kStopTimeout);
    if (code == -1) {
        kill(pid_, SIGKILL);
        WaitFor(pid_, kStopTimeout);
    }
    pid_ = -1;
    return code;
}

}  // namespace ProductServerTest
