#include "src/monetisation/crosspromo/ZelvoUtils.h"

#include <random>
#include <utility>

namespace ZelvoInteractive::ZelvoAds {

void ZelvoUtils::Shuffle(std::vector<int32_t>& list, int32_t seed) {
    std::mt19937 generator(static_cast<uint32_t>(seed));
    for (size_t k = 0; k < list.size(); ++k) {
        std::uniform_int_distribution<size_t> pick(k, list.size() - 1);
        Swap(list, k, pick(generator));
    }
}

void ZelvoUtils::Swap(std::vector<int32_t>& list, size_t i, size_t j) {
    std::swap(list[i], list[j]);
}

}  // namespace ZelvoInteractive::ZelvoAds
