#include "src/monetisation/crosspromo/ZelvoUtils.h"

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

float ZelvoUtils::GetAppRatingFill(std::mt19937& random) {
    return std::uniform_real_distribution<float>(0.85f, 0.95f)(random);
}

std::string ZelvoUtils::GetAppRatingValue(std::mt19937& random) {
    return RatingText(std::uniform_int_distribution<int32_t>(1000, 99999)(random));
}

std::string ZelvoUtils::RatingText(int32_t ratings) {
    // Whole tenths of a thousand, so the decimal is cut in integers and never rounded up.
    const int32_t tenths = ratings / 100;
    // Appended piece by piece: GCC 12 in Release warns falsely (-Wrestrict) on "literal" + string.
    std::string text = "(";
    text += std::to_string(tenths / 10);
    text += '.';
    text += std::to_string(tenths % 10);
    text += "K)";
    return text;
}

}  // namespace ZelvoInteractive::ZelvoAds
