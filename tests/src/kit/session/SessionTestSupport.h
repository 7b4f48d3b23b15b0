#pragma once
// Shared set-up of the session tests: a runtime, a fresh data directory, and the shared static
// project data put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"
#include "tests/src/shared/SharedDataSnapshot.h"
#include "tests/support/TempFolder.h"

namespace SessionTest {

using ZelvoInteractive::Shared::SharedUtils;

// A fresh data directory for one test, deleted with everything in it afterwards.
class TempDataDirectory {
  public:
    TempDataDirectory() { Engine::Files::SetDataDirectory(folder_.Path()); }

    const std::filesystem::path& Path() const { return folder_.Path(); }

  private:
    TestSupport::TempFolder folder_{"session-test"};
};

using SharedDataSnapshot = SharedTest::SharedDataSnapshot;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Replaces the first occurrence of `from` in the file with `to`; fails the test when absent.
inline void EditFile(const std::filesystem::path& path, const std::string& from,
                     const std::string& to) {
    std::string text = ReadFile(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "\"" << from << "\" is not in the file:\n" << text;
    text.replace(at, from.size(), to);
    WriteFile(path, text);
}

class SessionFixture : public testing::Test {
  protected:
    std::filesystem::path SavePath() const { return data_.Path() / "SavedGame.json"; }

    // A launch: a fresh current record, loaded from the file.
    void Launch() {
        using namespace ZelvoInteractive::Ostrel::Controllers;
        SaveData::SetInstance(std::make_shared<SaveData>());
        Vrenn_SaveSystem::LoadProgress();
    }

    // Registers the project settings asset for this test's runtime.
    void AuthorSettings(const std::string& json) {
        runtime_.Resources().RegisterValue(
            ZelvoInteractive::Ostrel::Settings::VrennSettings::kResourcePath,
            std::make_shared<Engine::TextResource>(json));
    }

    SharedDataSnapshot snapshot_;
    TempDataDirectory data_;
    Engine::Runtime runtime_;
};

}  // namespace SessionTest
