/*
 * Starts a server program as a child process, learns its port from the first line it prints, and
 * stops it on destruction. The constructor joins Spawn and ReadPort through a pipe; a port of 0
 * means the start failed. RunToCompletion uses the same Spawn without a pipe and waits for the
 * exit code.
 */
#include "bench/product-server/ChildServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace ProductServerBench {
namespace {

int Spawn(const std::string& binary, const std::vector<std::string>& args, int stdoutFd) {
    std::vector<std::string> all = {binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all)
        argv.push_back(arg.data());
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);
    const int pid = fork();
    if (pid == 0) {
        if (stdoutFd >= 0) dup2(stdoutFd, STDOUT_FILENO);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit leaves without flushing output buffers copied from
        // the parent.
        _exit(127);
    }
    return pid;
}

int Wait(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // Follows the shell's convention: death by signal 15 gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The port of the first line ("...listening on http://127.0.0.1:PORT/"), 0 after 10 s.
int ReadPort(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string line;
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        // The short wait lets the deadline be checked even when the child prints nothing.
        if (poll(&ready, 1, 100) <= 0) continue;
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        line.push_back(c);
    }
    const size_t colon = line.rfind(':');
    // The last colon comes before the port, and atoi stops at the slash: ":8080/" gives 8080.
    return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

}  // namespace

ChildServer::ChildServer(const std::string& binary, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = Spawn(binary, args, out[1]);
    // While the parent held this end open, a child that died early would never show as end of
    // file.
    close(out[1]);
    port_ = pid_ > 0 ? ReadPort(out[0]) : 0;
    close(out[0]);
    if (port_ == 0) std::fprintf(stderr, "load bench: %s did not start\n", binary.c_str());
}

ChildServer::~ChildServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Blocks until the child has exited, and reaps it so no zombie is left.
    Wait(pid_);
}

int RunToCompletion(const std::string& binary, const std::vector<std::string>& args) {
    const int pid = Spawn(binary, args, -1);
    return pid > 0 ? Wait(pid) : -1;
}

}  // namespace ProductServerBench
