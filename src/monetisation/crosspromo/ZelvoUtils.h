#pragma once
// The seeded shuffle behind the house-ad orders: one seed always gives the same order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZelvoInteractive::ZelvoAds {

class ZelvoUtils {
  public:
    // For k = 0 ... n-1, swaps element k with element j drawn uniformly from [k, n), with a
    // generator seeded by `seed`.
    static void Shuffle(std::vector<int32_t>& list, int32_t seed);
    static void Swap(std::vector<int32_t>& list, size_t i, size_t j);
};

}  // namespace ZelvoInteractive::ZelvoAds
