// The names that travel between the game's kits and this server. The kits send and expect the
// declared names of their enumerations, exactly as spelled, so requests are checked against
// these lists and stored rows use them verbatim.
#pragma once

#include <array>
#include <string_view>

namespace ProductServer::Names {

inline constexpr std::array<std::string_view, 4> kPlatforms = {"Google", "Apple", "Amazon", "UDP"};

inline constexpr std::array<std::string_view, 7> kBrands = {
    "Amberfall", "Cobaltwick", "Duskmere", "Emberlane", "Fernwhistle", "Glintmoor", "Hollowpine"};

inline constexpr std::array<std::string_view, 17> kCategories = {
    "Action",     "Adventure", "Arcade",   "Board",  "Card",   "Casino",
    "Casual",     "Education", "Music",    "Puzzle", "Racing", "RolePlaying",
    "Simulation", "Sports",    "Strategy", "Trivia", "Word"};

inline constexpr std::array<std::string_view, 7> kPlacements = {
    "MainMenu",    "LevelSelection", "PlayerSelection", "LoadingScreen",
    "PauseScreen", "LevelComplete",  "LevelFailed"};

inline constexpr std::array<std::string_view, 3> kPlacementTypes = {"Network", "CrossPromo",
                                                                    "Both"};

// Identifier kinds the mediation library copies into its per-platform records.
inline constexpr std::array<std::string_view, 13> kNetworks = {
    "ISKey",          "AdmobAppId",    "FBAppId",       "GAGameKey",           "GASecretKey",
    "FPGameId",       "FPAPIKey",      "AdmobBannerid", "AdmobInterstitialid", "AdmobRewardedid",
    "AdmobAppOpenid", "AdmobNativeid", "AdmobMrecid"};

// House-ad kinds by value; 0 is not a kind.
inline constexpr int kFirstAdType = 1;
inline constexpr int kLastAdType = 8;
inline constexpr int kAdTypeIcon = 1;
inline constexpr int kAdTypeInterstitial = 2;
inline constexpr int kAdTypeVideo = 4;
inline constexpr int kAdTypeInterstitialVideo = 7;

template <size_t N>
constexpr bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view value) {
    for (std::string_view name : names) {
        if (name == value) return true;
    }
    return false;
}

}  // namespace ProductServer::Names
