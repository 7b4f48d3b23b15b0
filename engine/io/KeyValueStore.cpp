/*
 * Holds typed settings in a sorted map and mirrors them to a JSON file. The constructor loads the
 * file once; from then on reads are answered from memory, and a change rewrites the whole file
 * through Save. Format and Parse are the two directions of the file format and rely on the same
 * kind names. If the file exists but cannot be read, keepFile_ turns Save into a no-op for the
 * life of the object.
 */
#include "engine/io/KeyValueStore.h"

#include <cmath>

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// The kind names used in the file.
constexpr const char* kInt = "int";
// These names are part of the stored format: after a rename, entries saved under the old name are
// no longer recognised and get dropped on load.
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// The wrapping object records the kind, which the bare value would not pin down. The last branch
// assumes a string, so a new alternative in Value needs its own branch here and in ReadValue, or
// std::get throws.
void WriteValue(JsonWriter& writer, const KeyValueStore::Value& value) {
    writer.BeginObject();
    if (const int* number = std::get_if<int>(&value)) {
        writer.Key(kInt);
        writer.Int(*number);
    } else if (const float* real = std::get_if<float>(&value)) {
        writer.Key(kFloat);
        writer.Float(*real);
    } else {
        writer.Key(kString);
        writer.String(std::get<std::string>(value));
    }
    writer.EndObject();
}

bool ReadValue(JsonNode entry, KeyValueStore::Value& value) {
    // Refuses an entry with no kind or with several. MemberNames is empty for a non-object, so a
    // bare 5 is refused too.
    if (entry.MemberNames().size() != 1) return false;
    if (int number = 0; ReadJsonValue(entry.Member(kInt), number)) {
        value = number;
        return true;
    }
    if (float real = 0; ReadJsonValue(entry.Member(kFloat), real)) {
        value = real;
        return true;
    }
    if (std::string text; ReadJsonValue(entry.Member(kString), text)) {
        value = std::move(text);
        return true;
    }
    return false;
}

}  // namespace

KeyValueStore::KeyValueStore(Runtime&) : KeyValueStore(Files::DataDirectory() / kFileName) {}

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

std::string KeyValueStore::Format(const Values& values) {
    JsonWriter writer;
    writer.BeginObject();
    for (const auto& [key, value] : values) {
        writer.Key(key);
        WriteValue(writer, value);
    }
    writer.EndObject();
    return writer.TakeText();
}

bool KeyValueStore::Parse(std::string_view text, Values& values, std::string* error) {
    JsonDocument document;
    if (!document.Parse(text, error)) return false;
    const JsonNode root = document.Root();
    if (!root.IsObject()) {
        if (error) *error = "the store is not a JSON object";
        return false;
    }
    // An entry we cannot read is dropped; the others are worth keeping.
    Values parsed;
    for (const std::string& key : root.MemberNames()) {
        Value value;
        if (ReadValue(root.Member(key), value)) parsed.emplace(key, std::move(value));
    }
    // Replaces the caller's map as a whole, with no merging. Working on a local map until here is
    // what leaves the caller's values untouched on the earlier returns.
    values = std::move(parsed);
    return true;
}

void KeyValueStore::Load() {
    const Files::ReadResult file = Files::Read(file_, kMaxFileBytes);
    // A missing file is an ordinary first run: keepFile_ stays false, so later changes are saved.
    if (file.status == Files::ReadStatus::Missing) return;
    if (file.status == Files::ReadStatus::Failed) {
        // The file may hold good values that a read error (or a permission) hides: writing
        // the empty store over it would lose them.
        keepFile_ = true;
        Log::Error("KeyValueStore: cannot read " + file_.string() + ": " + file.reason +
                   "; starting empty, and changes will not be saved this run");
        return;
    }
    std::string error;
    if (!Parse(file.content, values_, &error))
        Log::Warning("KeyValueStore: ignoring the damaged file " + file_.string() + ": " + error);
}

void KeyValueStore::Save() const {
    if (keepFile_) return;
    // The whole map is written each time, so after a failed write the value remains in memory and
    // the next successful save includes it.
    if (!Files::WriteAtomic(file_, Format(values_)))
        Log::Error("KeyValueStore: the change could not be saved to " + file_.string());
}

void KeyValueStore::Set(std::string_view key, Value value) {
    // The map's transparent comparator lets a string_view be looked up directly; a std::string is
    // built only when the key is new.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    Save();
}

template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    // get_if gives null for another kind, so the getters treat a mismatch like a missing key. The
    // pointer refers into the map and must be used before the entry changes.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    // JSON has no form for them, and the key would read back as missing.
    if (!std::isfinite(value)) {
        // Returning before Set leaves any earlier value of the key in place, in memory and in the
        // file.
        Log::Warning("KeyValueStore: refusing a float that is not a finite number for \"" +
                     std::string(key) + "\"");
        return;
    }
    Set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::move(fallback);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    // True for a value of any kind, so GetInt may still return its fallback for a key that is
    // present.
    return values_.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Nothing changed, so the file is not rewritten.
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

void KeyValueStore::DeleteAll() {
    // The file is kept and rewritten as an empty object, not removed.
    values_.clear();
    Save();
}

}  // namespace Engine
