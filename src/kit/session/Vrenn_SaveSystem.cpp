#include "src/kit/session/Vrenn_SaveSystem.h"

#include <memory>
#include <optional>
#include <system_error>

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Sha256.h"
#include "engine/log/Log.h"
#include "src/kit/session/SaveData.h"
#include "src/shared/RuntimeScoped.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Shared::SharedUtils;

namespace {

constexpr const char* kNotKept = "progress will not be kept this run";

// Set for the rest of a run when the file could not be read: it may hold progress that we could
// not see, so nothing is written over it.
struct UnreadableSaveFile {
    bool keepUntouched = false;
};

bool& FileKeptUntouched() {
    std::shared_ptr<UnreadableSaveFile>& slot = Shared::RuntimeScoped<UnreadableSaveFile>::Slot();
    if (!slot) slot = std::make_shared<UnreadableSaveFile>();
    return slot->keepUntouched;
}

}  // namespace

std::filesystem::path Vrenn_SaveSystem::SavePath() {
    return Engine::Files::DataDirectory() / kFileName;
}

std::string Vrenn_SaveSystem::HashGenerator(std::string_view saveContent) {
    return Engine::Sha256Hex(saveContent);
}

// The hash is always taken over text this system writes itself, so the save and the load path
// agree byte for byte.
std::string Vrenn_SaveSystem::HashOf(const SaveData& record) {
    return HashGenerator(Engine::WriteJson(record.SaveObjectCreator()));
}

bool Vrenn_SaveSystem::SaveProgress() {
    if (!SaveData::Instance()) {
        Engine::Log::Error("No save record is loaded yet; nothing was saved");
        return false;
    }
    // A failed write is logged by WriteAtomic with the system's reason; the previous file
    // then stays intact.
    return WriteRecord();
}

bool Vrenn_SaveSystem::WriteRecord() {
    std::shared_ptr<SaveData> record = SaveData::Instance();
    if (!record) return false;
    record->hashOfSaveData = HashOf(*record);
    if (FileKeptUntouched()) return false;
    return Engine::Files::WriteAtomic(SavePath(), Engine::WriteJson(*record));
}

void Vrenn_SaveSystem::LoadProgress() {
    const std::filesystem::path path = SavePath();
    if (!SaveData::Instance()) SaveData::SetInstance(std::make_shared<SaveData>());
    // Decided afresh on every load: a game reset may have removed the file that could not be
    // read.
    FileKeptUntouched() = false;
    const Engine::Files::ReadResult file = Engine::Files::Read(path, kMaxFileBytes);
    switch (file.status) {
        case Engine::Files::ReadStatus::Missing:
            CreateFile(path);
            return;
        case Engine::Files::ReadStatus::Failed:
            FileKeptUntouched() = true;
            SaveData::SetInstance(std::make_shared<SaveData>());
            Engine::Log::Error("The save file " + path.string() + " could not be read: " +
                               file.reason + "; playing on a fresh record, " + kNotKept);
            return;
        case Engine::Files::ReadStatus::Read:
            LoadRecord(path, file.content);
            return;
    }
}

void Vrenn_SaveSystem::CreateFile(const std::filesystem::path& path) {
    if (WriteRecord()) {
        SharedUtils::ShowMessage_Vrenn("Game save file successfully created at: " + path.string());
        return;
    }
    Engine::Log::Error("The save file " + path.string() + " could not be created; " + kNotKept);
}

void Vrenn_SaveSystem::LoadRecord(const std::filesystem::path& path, const std::string& text) {
    std::shared_ptr<SaveData> record = SaveData::Instance();
    // A text that is not a JSON object leaves the record untouched, and a fresh record's empty
    // hash never matches, so broken and edited files take the same reset.
    const bool parsed = Engine::ReadJson(text, *record);
    if (parsed && HashOf(*record) == record->hashOfSaveData) {
        SharedUtils::ShowMessage_Vrenn("Game save file successfully loaded from: " + path.string());
        return;
    }
    ResetTamperedProgress(path);
}

void Vrenn_SaveSystem::ResetTamperedProgress(const std::filesystem::path& path) {
    SaveData::SetInstance(std::make_shared<SaveData>());
    DeleteProgress();
    const bool saved = WriteRecord();
    Engine::Log::Warning("Save file modification detected, Resetting your progress !");
    if (saved) {
        SharedUtils::ShowMessage_Vrenn("Game save file successfully loaded from: " + path.string());
        return;
    }
    Engine::Log::Error("The save file " + path.string() +
                       " could not be written after the reset; " + kNotKept);
}

void Vrenn_SaveSystem::DeleteProgress() {
    const std::filesystem::path path = SavePath();
    std::error_code error;
    // A plain remove: something other than our file at the path (a folder with content) is
    // left alone rather than deleted with everything in it.
    std::filesystem::remove(path, error);
    if (error)
        Engine::Log::Error("The save file " + path.string() +
                           " could not be deleted: " + error.message());
}

void Vrenn_SaveSystem::ResetProgress() {
    SaveData::SetInstance(nullptr);
    DeleteProgress();
    SaveData::SetInstance(std::make_shared<SaveData>());
    LoadProgress();
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
