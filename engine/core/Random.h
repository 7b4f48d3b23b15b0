#pragma once
// The runtime's random numbers. Every random draw of the game comes from a generator kept here,
// so that one seed repeats a whole run: the game sets it from its --seed flag (or from the
// system, and logs it, so that any run can be repeated). A runtime that is given no seed uses
// kDefaultSeed, so tests and tools repeat too.
//
// Each purpose ("sandbox tasks", "tweens") has a generator of its own, seeded from the seed and
// the purpose's name: draws for one purpose never shift those of another, and the sequence of a
// purpose goes on across scene loads. Main thread only.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace Engine {

class RandomSource : public RuntimeService {
  public:
    explicit RandomSource(Runtime&) {}

    static constexpr uint32_t kDefaultSeed = 0x5eed;

    // Restarts every purpose's sequence from the new seed.
    void SetSeed(uint32_t seed);
    uint32_t Seed() const { return seed_; }

    // The generator of one purpose; made from the seed on first use.
    std::mt19937& Generator(std::string_view purpose);

  private:
    uint32_t seed_ = kDefaultSeed;
    std::map<std::string, std::mt19937, std::less<>> generators_;
};

}  // namespace Engine
