// The identity checks every form request passes before the store is asked for data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "apps/product-server/FormBody.h"
#include "apps/product-server/Reply.h"
#include "apps/product-server/Store.h"

namespace ProductServer {

// Refusal sentences. Each contains "Invalid" or "Sorry", words every reader of the kits
// recognises as an error reply (see Reply.h).
namespace Sentences {
inline constexpr const char* kInvalidSignature = "Invalid signature";
inline constexpr const char* kInvalidProjectId = "Invalid ProjectId";
inline constexpr const char* kProjectNotFound = "Project not found: Invalid ProjectId";
inline constexpr const char* kInvalidPlatform = "Invalid Platform";
inline constexpr const char* kInvalidBrand = "Invalid Brand";
inline constexpr const char* kInvalidCategory = "Invalid Category";
inline constexpr const char* kInvalidUrlType = "Invalid UrlType";
inline constexpr const char* kInvalidCount = "Invalid Count";
inline constexpr const char* kInvalidRequest = "Invalid request";
}  // namespace Sentences

template <typename T>
using Checked = std::variant<T, Reply>;

// Parses a decimal field as a 32-bit signed integer, the width of the kits' project ids.
std::optional<std::int64_t> ParseId(std::string_view text);

// "ProjectId" names a stored project and "Signature" matches its signature.
Checked<ProjectRow> CheckProject(Store& store, const FormFields& form);
// "Signature" belongs to some stored project (requests that carry no project id).
std::optional<Reply> CheckSignature(Store& store, const FormFields& form);
// "Platform" holds a store platform name; returns it.
Checked<std::string> CheckPlatform(const FormFields& form);
// The project and platform of a request.
struct Identity {
    ProjectRow project;
    std::string platform;
};
// CheckProject, then CheckPlatform.
Checked<Identity> CheckIdentity(Store& store, const FormFields& form);

// "Brand" and "Category" hold a label and a store category name (cross-promotion requests).
std::optional<Reply> CheckBrandAndCategory(const FormFields& form);

}  // namespace ProductServer
