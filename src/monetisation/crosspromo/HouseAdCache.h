#pragma once
// The local cache of house-ad creatives.
//
// Layout: the folder "house-ads" inside the persistent data folder holds one folder per
// promoted project, named by its id, and each creative file lies in its project's folder
// under the name its link gives ("7/icon.png" is house-ads/7/icon.png). The cache keeps to
// that folder so that neither a server's link nor the clean-up of projects no longer promoted
// can reach the save, the settings or a folder of the user's own (the data folder can be any
// folder the player names).
//
// A file is fresh for 168 hours after it was made; a download always writes a new file, so
// its age is the time since the last download. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZelvoInteractive::ZelvoAds::HouseAdCache {

inline constexpr const char* kFolderName = "house-ads";
// How long a cached file is used without downloading it again.
inline constexpr double kFreshHours = 168;

// The cache folder (not created by asking).
std::filesystem::path Root();

// Whether `link` is "<project>/<one plain file name>" for this project: the project's id in
// decimal, a slash, and a name that is not empty, ".", "..", and holds no slash, backslash or
// NUL. `why` says what is wrong otherwise.
bool IsProjectFileLink(std::string_view link, int32_t project, std::string* why = nullptr);

// The address a link's file is downloaded from: the ad base followed by the link, every byte
// of it outside letters, digits, "-._~" and the folder's slash written as %XX, so that a name
// cannot add a query or a fragment to the request.
std::string DownloadUrl(std::string_view adBase, std::string_view link);

// Where the file of a link lies in the cache; nothing when the link could leave the cache.
std::optional<std::filesystem::path> PathOf(std::string_view link);

// True exactly when a file this many hours old may be used: younger than 168 hours, and not
// from the future (a clock that was set back, or a copied file).
bool IsFileFresh(double hours);
bool FileExists(const std::filesystem::path& path);
// Hours since the file was made, measured at `nowSeconds` (seconds since the epoch);
// nothing when the file is missing.
std::optional<double> AgeHours(const std::filesystem::path& path, double nowSeconds);

// The project id a cache folder's name stands for: a 32-bit signed decimal number, nothing
// for any other name.
std::optional<int32_t> ProjectOfFolder(std::string_view name);

// Deletes, with everything in them, the project folders of the cache whose number is not
// among `projects`. Files and folders with other names are left alone.
void CleanExtraAds(const std::vector<int32_t>& projects);

}  // namespace ZelvoInteractive::ZelvoAds::HouseAdCache
