#pragma once
// A fresh folder for one test (or one test's server), deleted with everything in it when the
// holder goes. Every test that writes files writes them here, never into the build or source
// tree, so parallel runs do not meet and nothing is left behind.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace TestSupport {

class TempFolder {
  public:
    // `prefix` names the folder after its user, which helps when one is found left over.
    explicit TempFolder(const std::string& prefix = "superhero-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX"));
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace TestSupport
