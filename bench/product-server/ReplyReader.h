// Reads one HTTP/1.1 reply at a time from the bytes of a kept-alive connection, as they
// arrive: the status, the body's length and whether the server keeps the connection. The body
// is counted, not kept: the load benchmark checks its size only.
#pragma once

#include <cstddef>
#include <string>

namespace ProductServerBench {

class ReplyReader {
  public:
    enum class State { Incomplete, Complete, Malformed };

    // Takes bytes up to the end of the current reply; consumed says how many. Once Complete or
    // Malformed it takes nothing more until Reset.
    State Feed(const char* data, size_t size, size_t& consumed);
    void Reset();

    int Status() const { return status_; }
    size_t BodyBytes() const { return bodyRead_; }
    // False when the reply says "Connection: close".
    bool KeepAlive() const { return keepAlive_; }

  private:
    State ParseHead();

    State state_ = State::Incomplete;
    std::string head_;
    bool inBody_ = false;
    int status_ = 0;
    size_t bodyLength_ = 0;
    size_t bodyRead_ = 0;
    bool keepAlive_ = true;
};

}  // namespace ProductServerBench
