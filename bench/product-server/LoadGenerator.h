// The load of the server benchmark: kept-alive connections in a closed loop, each sending its
// next request only once the whole reply to the last one is in. A few threads drive all the
// connections over non-blocking sockets, so that with many connections the load generator
// does not take a core per connection from the server it measures, and its own wake-ups do
// not pass for the server's latency.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace ProductServerBench {

using Clock = std::chrono::steady_clock;

struct Request {
    bool post;
    std::string path;
    // Sent as a form when post.
    std::string form;
    // The body size a reply must have; 0: any non-empty body.
    size_t expectedBytes;
};

// Bounds of a run: whichever comes first.
struct LoadSettings {
    int clients = 8;
    int requests = 20000;
    Clock::duration timeLimit = std::chrono::seconds(10);
};

struct LoadResult {
    double requestsPerSecond = 0;
    double medianMicros = 0;
    double p99Micros = 0;
    double p999Micros = 0;
    double worstMicros = 0;
    // The 99.9th percentile as the generator's threads saw it, later than the replies'
    // arrival by their own wake-ups: what a blocking client in a busy process would see.
    double readP999Micros = 0;
    // Replies that were not 200 with a body of the expected size, or never came.
    int errors = 0;
    // Replies received, checked or not; each counts in the latencies.
    int completed = 0;
};

// Latency is from the send of a request to the arrival of the last byte of its reply in the
// client's socket, as the kernel stamps it.
LoadResult RunLoad(int port, const Request& request, const LoadSettings& settings);

}  // namespace ProductServerBench
