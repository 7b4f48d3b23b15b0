#pragma once
// Writes and reads the save file and guards its progress fields with a tamper hash.
//
// The file is "SavedGame.json" in the persistent data directory: the current record as
// pretty-printed JSON, members in field order, replaced as a whole (atomically) on every write.
// Its hash member is the SHA-256 of the record's hash record (SaveData::SaveObjectCreator)
// written the same way. On load, a file whose progress no longer matches its hash, or that
// cannot be read as a JSON object at all, is discarded: the player starts again from a fresh
// record, with the warning "Save file modification detected, Resetting your progress !".
// Start-up never stops on a bad file.
//
// Main thread only; every write finishes inside the calling operation.
#include <filesystem>
#include <string>
#include <string_view>

namespace ZelvoInteractive::Ostrel::Controllers {

class SaveData;

class Vrenn_SaveSystem {
  public:
    static constexpr const char* kFileName = "SavedGame.json";

    // The data directory joined with kFileName.
    static std::filesystem::path SavePath();

    // Hashes the current record and writes it to the save path.
    static void SaveProgress();
    // Reads the file into the current record (a fresh one, made here if none is current), or
    // creates the file when there is none; resets progress when the file was tampered with.
    static void LoadProgress();
    // Deletes the save file if there is one.
    static void DeleteProgress();
    // The SHA-256 of the text as 64 lower-case hexadecimal digits.
    static std::string HashGenerator(std::string_view saveContent);
    // The game reset of the main menu: drops the current record and the file, and starts from a
    // fresh record, written at once.
    static void ResetProgress();

  private:
    static std::string HashOf(const SaveData& record);
    static void ResetTamperedProgress();
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
