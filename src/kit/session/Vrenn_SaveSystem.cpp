#include "src/kit/session/Vrenn_SaveSystem.h"

#include <memory>
#include <optional>
#include <system_error>

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Sha256.h"
#include "engine/log/Log.h"
#include "src/kit/session/SaveData.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Shared::SharedUtils;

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

void Vrenn_SaveSystem::SaveProgress() {
    std::shared_ptr<SaveData> record = SaveData::Instance();
    if (!record) {
        Engine::Log::Error("No save record is loaded yet; nothing was saved");
        return;
    }
    record->hashOfSaveData = HashOf(*record);
    // WriteAtomic logs its own failure; the previous file then stays intact.
    Engine::Files::WriteAtomic(SavePath(), Engine::WriteJson(*record));
}

void Vrenn_SaveSystem::LoadProgress() {
    const std::filesystem::path path = SavePath();
    if (!SaveData::Instance()) SaveData::SetInstance(std::make_shared<SaveData>());
    if (!Engine::Files::Exists(path)) {
        SaveProgress();
        SharedUtils::ShowMessage_Vrenn("Game save file successfully created at: " + path.string());
        return;
    }
    std::shared_ptr<SaveData> record = SaveData::Instance();
    const std::optional<std::string> text = Engine::Files::ReadAll(path);
    // A file that is not a JSON object leaves the record untouched, and a fresh record's empty
    // hash never matches, so unreadable and edited files take the same reset.
    const bool read = text && Engine::ReadJson(*text, *record);
    if (!read || HashOf(*record) != record->hashOfSaveData) ResetTamperedProgress();
    SharedUtils::ShowMessage_Vrenn("Game save file successfully loaded from: " + path.string());
}

void Vrenn_SaveSystem::ResetTamperedProgress() {
    SaveData::SetInstance(std::make_shared<SaveData>());
    DeleteProgress();
    SaveProgress();
    Engine::Log::Warning("Save file modification detected, Resetting your progress !");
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
