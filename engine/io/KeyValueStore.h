#pragma once
// A persistent key-value store for small settings (the player's privacy consent): 32-bit
// integers, floats and strings by key. Every change is written through to one file in the
// data directory with Files::WriteAtomic, so nothing is lost when the game is killed.
//
// A key holds one value of one kind; setting it with another kind replaces it. Reading a key
// as the wrong kind, or a missing key, gives the caller's fallback.
//
// File format (JSON, written in key order):
//   { "ConsentGiven": { "int": 1 }, "Volume": { "float": 0.5 }, "Name": { "string": "x" } }
// A file that is not JSON is logged and treated as empty; entries that are not one int, float or
// string are dropped. Either way the file is replaced on the next change. A file that cannot be
// read at all (an I/O error, no permission, not a regular file, larger than kMaxFileBytes) is
// logged and left as it is: the store starts empty and keeps its changes in memory only for
// the rest of the run. Floats that are not finite numbers are refused (logged).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Runtime.h"

namespace Engine {

class KeyValueStore : public RuntimeService {
  public:
    // The store of the game, in Files::DataDirectory() / kFileName.
    explicit KeyValueStore(Runtime& runtime);
    // A store kept in `file` (tests, tools).
    explicit KeyValueStore(std::filesystem::path file);

    static constexpr const char* kFileName = "preferences.json";
    // A store of small settings never comes near this; a larger file is not ours.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The values as the file holds them, and back; Parse returns false (leaving `values` as it
    // was) for a text that is not a JSON object. Used by the store and by its fuzz target.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    static std::string Format(const Values& values);
    static bool Parse(std::string_view text, Values& values, std::string* error = nullptr);

    const std::filesystem::path& File() const { return file_; }

  private:
    void Load();
    void Set(std::string_view key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;
    void Save() const;

    std::filesystem::path file_;
    Values values_;
    // The file could not be read: it is never written over during this run.
    bool keepFile_ = false;
};

}  // namespace Engine
