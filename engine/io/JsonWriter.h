#pragma once
// A streaming writer of pretty-printed JSON, the one format our records are stored in.
//
// The layout is fixed so that the same values always give the same bytes (save-file hashes
// depend on it): four spaces per level, one member or element per line, "key": value with one
// space, empty objects and arrays as {} and [], no trailing newline. Numbers use the shortest
// text that reads back to the same value; a float is shortened as a 32-bit float, so 0.2f is
// written "0.2", not "0.20000000298023224". Non-finite numbers have no JSON form and are
// written as null. Strings are escaped as JSON requires; bytes that are not valid UTF-8 are
// replaced by U+FFFD so the output is always valid JSON.
//
// The caller keeps the structure balanced (every Begin has its End, every member value is
// preceded by Key); this is a programmer error, checked by assertions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Names the next value inside an object.
    void Key(std::string_view name);

    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    void Null();

    // The text written so far.
    const std::string& Text() const { return out_; }
    std::string TakeText() { return std::move(out_); }

  private:
    struct Level {
        bool isObject;
        int count;
    };
    // Puts the separator and indentation that precede a new value (or a key inside objects).
    void BeforeValue();
    void Open(char bracket, bool isObject);
    void Close(char bracket, bool isObject);
    void NewLine(size_t depth);
    void Number(std::string_view text, bool integral);

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

// Appends `text` as a quoted, escaped JSON string.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Engine
