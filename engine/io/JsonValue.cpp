/*
 * Typed reads over a parsed nlohmann tree that report a mismatch as an empty result instead of an
 * exception. JsonDocument owns the tree and a JsonNode is a bare pointer into it, where null
 * stands for an absent value. Look-ups that fail hand back such a null node, and the conversions
 * test for it and for the stored kind before they touch the value. A new Parse destroys the old
 * tree, so nodes and string pointers taken from it must be dropped first.
 */
#include "engine/io/JsonValue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {

bool JsonNode::IsNull() const {
    return value_ && value_->is_null();
}
bool JsonNode::IsObject() const {
    return value_ && value_->is_object();
}
bool JsonNode::IsArray() const {
    return value_ && value_->is_array();
}

JsonNode JsonNode::Member(std::string_view name) const {
    if (!IsObject()) return {};
    auto it = value_->find(name);  // heterogeneous look-up: no string is built
    return it == value_->end() ? JsonNode() : JsonNode(&*it);
}

std::vector<std::string> JsonNode::MemberNames() const {
    std::vector<std::string> names;
    if (!IsObject()) return names;
    for (auto it = value_->begin(); it != value_->end(); ++it)
        names.push_back(it.key());
    return names;
}

size_t JsonNode::Size() const {
    return IsArray() ? value_->size() : 0;
}

JsonNode JsonNode::At(size_t index) const {
    // Size is 0 for an absent node or a non-array, so this one test also keeps the dereference
    // below from running on them.
    if (index >= Size()) return {};
    return JsonNode(&(*value_)[index]);
}

std::optional<bool> JsonNode::AsBool() const {
    if (!value_ || !value_->is_boolean()) return std::nullopt;
    return value_->get<bool>();
}

std::optional<int64_t> JsonNode::AsInt64() const {
    if (!value_) return std::nullopt;
    // Must come before the signed test: is_number_integer is true for unsigned values too, and
    // get<int64_t> would turn 2^63 into a negative number.
    if (value_->is_number_unsigned()) {
        const uint64_t value = value_->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(value);
    }
    if (value_->is_number_integer()) return value_->get<int64_t>();
    if (value_->is_number_float()) {
        // 3.0 gives 3 and 3.5 gives nothing. The range is tested before the cast because
        // converting an out-of-range double is undefined behaviour.
        const double value = value_->get<double>();
        // -2^63 is exact in a double; 2^63 is the first value past the range.
        if (std::trunc(value) != value || value < -0x1p63 || value >= 0x1p63) return std::nullopt;
        return static_cast<int64_t>(value);
    }
    return std::nullopt;
}

std::optional<uint64_t> JsonNode::AsUInt64() const {
    if (!value_) return std::nullopt;
    if (value_->is_number_unsigned()) return value_->get<uint64_t>();
    if (value_->is_number_integer()) {
        const int64_t value = value_->get<int64_t>();
        if (value < 0) return std::nullopt;
        return static_cast<uint64_t>(value);
    }
    if (value_->is_number_float()) {
        const double value = value_->get<double>();
        if (std::trunc(value) != value || value < 0 || value >= 0x1p64) return std::nullopt;
        return static_cast<uint64_t>(value);
    }
    return std::nullopt;
}

std::optional<double> JsonNode::AsDouble() const {
    if (!value_ || !value_->is_number()) return std::nullopt;
    // Integers beyond 2^53 may be rounded here; AsInt64 and AsUInt64 keep them exact.
    return value_->get<double>();
}

const std::string* JsonNode::AsString() const {
    if (!value_ || !value_->is_string()) return nullptr;
    return value_->get_ptr<const std::string*>();
}

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::Parse(std::string_view text, std::string* error) {
    // Dropped before parsing, so a failure leaves Root absent and not pointing at the previous
    // text's values.
    root_.reset();
    // The parser reports faults by exception; it is caught here so nothing crosses the caller.
    try {
        root_ = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

JsonNode JsonDocument::Root() const {
    return JsonNode(root_.get());
}

}  // namespace Engine
