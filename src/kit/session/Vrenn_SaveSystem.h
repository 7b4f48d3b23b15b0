#pragma once
// Writes and reads the save file and guards its progress fields with a tamper hash.
//
// The file is "SavedGame.json" in the persistent data directory: the current record as
// pretty-printed JSON, members in field order, replaced as a whole (atomically) on every write.
// Its hash member is the SHA-256 of the record's hash record (SaveData::SaveObjectCreator)
// written the same way. On load, a file whose progress no longer matches its hash, or that
// is not a JSON object at all, is discarded: the player starts again from a fresh record, with
// the warning "Save file modification detected, Resetting your progress !".
//
// A file that cannot be read (an I/O error, no permission, not a regular file, larger than
// kMaxFileBytes) is another matter: it may hold good progress. It is left exactly as it is,
// one error names the file and the cause, the player plays on a fresh record in memory, and
// nothing is written over the file for the rest of the run (a game reset, asked for by the
// player, still deletes it and starts a new one).
//
// Success lines ("successfully created at", "successfully loaded from") are written only when
// the file really was written or read; when it could not be written, one error line says that
// progress will not be kept this run. Start-up never stops on a bad file.
//
// Main thread only; every write finishes inside the calling operation.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ZelvoInteractive::Ostrel::Controllers {

class SaveData;

class Vrenn_SaveSystem {
  public:
    static constexpr const char* kFileName = "SavedGame.json";
    // A save record is a few hundred bytes; a file beyond this is not ours and is not read.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

    // The data directory joined with kFileName.
    static std::filesystem::path SavePath();

    // Hashes the current record and writes it to the save path; true when the file was
    // written.
    static bool SaveProgress();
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
    // Hashes and writes the current record; false when it did not reach the disk (or the
    // file is being kept untouched this run).
    static bool WriteRecord();
    static void CreateFile(const std::filesystem::path& path);
    static void LoadRecord(const std::filesystem::path& path, const std::string& text);
    static void ResetTamperedProgress(const std::filesystem::path& path);
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
