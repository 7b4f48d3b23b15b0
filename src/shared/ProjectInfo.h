#pragma once
// A project's store record for one platform.
#include <cstdint>
#include <string>
#include <utility>

#include "src/shared/Brands.h"
#include "src/shared/ProjectCategory.h"

namespace ZelvoInteractive::Ostrel::Settings {

struct ProjectInfo {
    ProjectInfo() = default;
    ProjectInfo(std::string projectName, Shared::Brands brand, Shared::ProjectCategory category,
                std::string bundleIdentifier)
        : ProjectName(std::move(projectName)),
          Brand(brand),
          Category(category),
          BundleIdentifier(std::move(bundleIdentifier)) {}

    // Store name of the project.
    std::string ProjectName;
    // Publishing label.
    Shared::Brands Brand = Shared::Brands::Amberfall;
    Shared::ProjectCategory Category = Shared::ProjectCategory::Action;
    // Package or bundle identifier.
    std::string BundleIdentifier;
    // Version name.
    std::string Version;
    // Build number.
    int32_t BuildCode = 0;

    template <class V>
    void VisitFields(V& v) {
        v("ProjectName", ProjectName);
        v("Brand", Brand);
        v("Category", Category);
        v("BundleIdentifier", BundleIdentifier);
        v("Version", Version);
        v("BuildCode", BuildCode);
    }
};

}  // namespace ZelvoInteractive::Ostrel::Settings
