/*
 * Creates a uniquely named folder on construction, builds paths inside it on request and removes
 * the whole tree on destruction.
 */
#pragma once
// A fresh folder for one test, deleted with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace EngineTest {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX");
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        if (char* made = ::mkdtemp(pattern.data()))
            path_ = made;
    }
    ~TempFolder() {
        // With an error code, a failed removal cannot throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace EngineTest
