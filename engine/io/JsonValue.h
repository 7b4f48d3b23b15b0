#pragma once
// A parsed JSON text and read-only views into it, for code that maps JSON onto its own types
// (JsonRecord.h). The parser is nlohmann's; this header keeps it out of every includer.
//
// A JsonNode is a cheap view that is valid while its document lives. An absent node (a missing
// member, an index past the end, a member of something that is not an object) answers every
// question with "no", so look-ups chain without checks: root.Member("a").Member("b").AsBool().
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonNode {
  public:
    JsonNode() = default;
    explicit JsonNode(const nlohmann::json* value) : value_(value) {}

    bool IsPresent() const { return value_ != nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;

    // The member with exactly this (case-sensitive) name; absent when missing.
    JsonNode Member(std::string_view name) const;
    // The names of an object's members, sorted; empty for anything that is not an object.
    std::vector<std::string> MemberNames() const;
    // Number of array elements; 0 for anything that is not an array.
    size_t Size() const;
    JsonNode At(size_t index) const;

    std::optional<bool> AsBool() const;
    // Integers, and numbers with an integral value, that fit the type; nothing otherwise.
    std::optional<int64_t> AsInt64() const;
    std::optional<uint64_t> AsUInt64() const;
    // Any number.
    std::optional<double> AsDouble() const;
    // Strings only (numbers are not turned into text).
    const std::string* AsString() const;

  private:
    const nlohmann::json* value_ = nullptr;
};

class JsonDocument {
  public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    // Parses `text`; on failure returns false, leaves the document empty and, when asked,
    // describes the fault in `error` (with its line and column). Never throws.
    bool Parse(std::string_view text, std::string* error = nullptr);
    // The top-level value; absent before a successful Parse.
    JsonNode Root() const;

  private:
    std::unique_ptr<nlohmann::json> root_;
};

}  // namespace Engine
