// Feeds arbitrary bytes to the save loader as the save file. Whatever the bytes, loading must
// not crash and must end with either the file's own record (when it verifies) or a fresh
// record; in both cases the file on disk afterwards holds exactly the current record.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/log/Log.h"
#include "fuzz/FuzzScratchFolder.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"

namespace {

using ZelvoInteractive::Ostrel::Controllers::SaveData;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SaveSystem;

// One folder per process, removed at exit.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
        const std::filesystem::path& path = Fuzz::ScratchFolder("kit-save-fuzz");
        Engine::Files::SetDataDirectory(path);
        return path;
    }();
    return folder;
}

using Fuzz::ReadBack;

// The record the file describes when it verifies: read into a fresh record and hashed the way
// the save system hashes.
bool FileVerifies(const std::string& bytes, SaveData& fromFile) {
    if (!Engine::ReadJson(bytes, fromFile)) return false;
    return Vrenn_SaveSystem::HashGenerator(Engine::WriteJson(fromFile.SaveObjectCreator())) ==
           fromFile.hashOfSaveData;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = DataFolder() / Vrenn_SaveSystem::kFileName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    SaveData::SetInstance(std::make_shared<SaveData>());
    Vrenn_SaveSystem::LoadProgress();
    const std::shared_ptr<SaveData> loaded = SaveData::Instance();

    SaveData expected;
    const bool verified = FileVerifies(bytes, expected);
    if (!verified) {
        expected = SaveData();
        expected.hashOfSaveData =
            Vrenn_SaveSystem::HashGenerator(Engine::WriteJson(expected.SaveObjectCreator()));
    }
    if (!loaded || !(*loaded == expected)) std::abort();
    // A file that verified is only read; a reset one is rewritten with the fresh record.
    if (ReadBack(path) != (verified ? bytes : Engine::WriteJson(*loaded))) std::abort();
    return 0;
}
