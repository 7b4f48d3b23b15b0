#pragma once
// The maker's shared static project data, the two log channels, the test for the product
// server's error replies, and the look-up of the authoring project's meta file.
//
// The project settings asset copies its values into the static data at start-up
// (VrennSettings::OverrideSharedData), so the monetisation libraries, the fade system and the
// cross-promotion service can read them without depending on the game kit.
//
// Log channels: the game kit writes through the *_Vrenn operations with the prefix "Ostrel: ",
// the monetisation libraries through the *_Kesh ones with the prefix "Coinvey: ". All six write
// at the information level and only while EnableLogs is on; the warning and error names only
// mark intent at the call site. Messages that must always be heard go to the engine log
// directly at warning or error level.
//
// Main thread only, like everything in the kits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/shared/Brands.h"
#include "src/shared/Orientation.h"
#include "src/shared/Platforms.h"
#include "src/shared/ProjectCategory.h"
#include "src/shared/ProjectMeta.h"

namespace ZelvoInteractive::Shared {

class SharedUtils {
  public:
    // ---- static project data ----
    // The project's id on the product server; -1 means "not assigned".
    static inline int32_t ProjectID = -1;
    // The developer signature sent with every server request.
    static inline std::string Signature;
    static inline bool EnableLogs = false;
    // Ad networks run in test mode.
    static inline bool TestAds = false;
    static inline Brands Brand = Brands::Amberfall;
    // Never UDP: the settings asset stores UDP here as Google.
    static inline Platforms Platform = Platforms::Google;
    static inline ProjectCategory Category = ProjectCategory::Action;
    static inline Orientation GameOrientation = Orientation::Landscape;

    // ---- game kit log channel ("Ostrel: ") ----
    static void ShowMessage_Vrenn(std::string_view message);
    static void ShowWarning_Vrenn(std::string_view message);
    static void ShowError_Vrenn(std::string_view message);

    // ---- monetisation log channel ("Coinvey: ") ----
    static void ShowMessage_Kesh(std::string_view message);
    static void ShowWarning_Kesh(std::string_view message);
    static void ShowError_Kesh(std::string_view message);

    // Whether a reply of the product server is one of its error sentences instead of data: it
    // contains "failed" (tested only when `ignore` is false), "sorry", "invalid" or "mismatch",
    // in any mixture of capitals and small letters.
    static bool HasError_Vrenn(std::string_view query, bool ignore);
    // The same test with "failed" always included.
    static bool HasError_Kesh(std::string_view query);

    // Path of the authoring project's meta file: the parent of the app's data directory
    // (Engine::Files::ApplicationDirectory), then "ProjectSettings/ProjectMeta.asset".
    static std::string GetSavePath();
    // The meta file's record, or nothing when there is no such file (always so in a shipped
    // game) or it cannot be read as JSON.
    static std::optional<ProjectMeta> GetMeta();
};

}  // namespace ZelvoInteractive::Shared
