/*
 * Builds JSON text by appending to one string as the calls arrive, without holding a tree. The
 * stack of levels records, for each open object or array, its kind and how many items it has,
 * which decides commas, indentation and whether the closing bracket gets its own line. Value
 * methods go through BeforeValue first, while Key writes its own separator and sets afterKey_ so
 * that the value stays on the key's line. Misuse is caught by assertions alone, so a build with
 * NDEBUG does not stop it.
 */
#include "engine/io/JsonWriter.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace Engine {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, code points above U+10FFFF).
size_t ValidUtf8Length(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The text must not be empty: this byte is read before any size test.
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80) return 1;
    // The high bits of the lead byte give the length, the low bits start the code point, and each
    // continuation byte adds six more. For C3 A9 the length is 2 and the value (0x03 << 6) | 0x29
    // = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // which is below 0x80, so it is refused as overlong.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        default:
            break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        // Tested before the UTF-8 check, which would accept these characters as valid one-byte
        // sequences and copy them unescaped.
        if (c < 0x20 || c == '"' || c == '\\') {
            AppendEscaped(out, static_cast<char>(c));
            text.remove_prefix(1);
            continue;
        }
        const size_t length = ValidUtf8Length(text);
        if (length == 0) {
            out += kReplacementCharacter;
            // Only one byte is skipped, so that what follows a broken sequence is looked at
            // afresh: E2 followed by 'A' gives one replacement character and then the 'A'.
            text.remove_prefix(1);
            continue;
        }
        out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    out += '"';
}

void JsonWriter::NewLine(size_t depth) {
    out_ += '\n';
    out_.append(depth * 4, ' ');
}

void JsonWriter::BeforeValue() {
    // Key has already written the separator and counted the member, so its value adds neither.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) {
        assert(out_.empty() && "a JSON text holds one top-level value");
        return;
    }
    Level& level = levels_.back();
    assert(!level.isObject && "a value inside an object needs a Key first");
    // Counts the element as well as testing it: the first sees 0 and gets no comma, later ones do.
    if (level.count++ > 0) out_ += ',';
    NewLine(levels_.size());
}

void JsonWriter::Key(std::string_view name) {
    assert(!levels_.empty() && levels_.back().isObject && !afterKey_);
    Level& level = levels_.back();
    if (level.count++ > 0) out_ += ',';
    NewLine(levels_.size());
    AppendJsonString(out_, name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Open(char bracket, bool isObject) {
    // Runs before the push because the new container is itself an item of its parent, and is
    // separated and indented at the parent's depth.
    BeforeValue();
    out_ += bracket;
    levels_.push_back({isObject, 0});
}

void JsonWriter::Close(char bracket, bool isObject) {
    assert(!levels_.empty() && levels_.back().isObject == isObject && !afterKey_);
    (void)isObject;
    // Read before the pop discards the level. The new line comes after the pop, so the bracket
    // lines up with the line that opened it; an empty container skips it and stays {} or [].
    const bool empty = levels_.back().count == 0;
    levels_.pop_back();
    if (!empty) NewLine(levels_.size());
    out_ += bracket;
}

void JsonWriter::BeginObject() {
    Open('{', true);
}
void JsonWriter::EndObject() {
    Close('}', true);
}
void JsonWriter::BeginArray() {
    Open('[', false);
}
void JsonWriter::EndArray() {
    Close(']', false);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendJsonString(out_, value);
}

// Takes text from to_chars. A float of 1 arrives as "1" and leaves as "1.0", while "0.5" and
// "1e+20" pass unchanged.
void JsonWriter::Number(std::string_view text, bool integral) {
    BeforeValue();
    out_ += text;
    // A fractional number keeps a fraction or exponent in its text, so that it reads back as
    // a floating-point value and the file shows which fields are not integers.
    if (!integral && text.find_first_of(".e") == std::string_view::npos) out_ += ".0";
}

void JsonWriter::Int(int64_t value) {
    // The longest 64-bit integer text has 20 characters, so the conversion cannot run out of room.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Number(std::string_view(buffer, result.ptr - buffer), true);
}

void JsonWriter::UInt(uint64_t value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Number(std::string_view(buffer, result.ptr - buffer), true);
}

void JsonWriter::Float(float value) {
    // to_chars would produce "inf" or "nan", which no JSON parser has to accept. Null calls
    // BeforeValue itself, so nothing may be written before this return.
    if (!std::isfinite(value)) return Null();
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Number(std::string_view(buffer, result.ptr - buffer), false);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Number(std::string_view(buffer, result.ptr - buffer), false);
}

}  // namespace Engine
