#include "engine/core/Random.h"

namespace Engine {
namespace {

// FNV-1a: a fixed, well-spread number for a purpose's name (std::hash may differ by library).
uint32_t NameNumber(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

void RandomSource::SetSeed(uint32_t seed) {
    seed_ = seed;
    generators_.clear();
}

std::mt19937& RandomSource::Generator(std::string_view purpose) {
    auto it = generators_.find(purpose);
    if (it != generators_.end()) return it->second;
    std::seed_seq sequence{seed_, NameNumber(purpose)};
    return generators_.emplace(std::string(purpose), std::mt19937(sequence)).first->second;
}

}  // namespace Engine
