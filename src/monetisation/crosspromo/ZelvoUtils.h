#pragma once
// The seeded shuffle behind the house-ad orders (one seed always gives the same order), and
// the store rating the house-ad views show.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ZelvoInteractive::ZelvoAds {

class ZelvoUtils {
  public:
    // For k = 0 ... n-1, swaps element k with element j drawn uniformly from [k, n), with a
    // generator seeded by `seed`.
    static void Shuffle(std::vector<int32_t>& list, int32_t seed);
    static void Swap(std::vector<int32_t>& list, size_t i, size_t j);

    // The share of the rating stars shown filled: uniform in [0.85, 0.95].
    static float GetAppRatingFill(std::mt19937& random);
    // A number of ratings, uniform in [1000, 100000), as RatingText shows it.
    static std::string GetAppRatingValue(std::mt19937& random);
    // Thousands of ratings cut (not rounded) to one decimal: 1099 reads "(1.0K)", 99999 "(99.9K)".
    static std::string RatingText(int32_t ratings);
};

}  // namespace ZelvoInteractive::ZelvoAds
