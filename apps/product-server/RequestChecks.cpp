/*
 * Validates form fields and hands back either the checked value or a ready refusal. Callers must
 * test for the Reply before reading the value. CheckIdentity runs the project check and then the
 * platform check, and the first failure decides the answer.
 */
#include "apps/product-server/RequestChecks.h"

#include <charconv>

#include "apps/product-server/Names.h"
#include "apps/product-server/Signature.h"

namespace ProductServer {

// Parses into 32 bits, so 2147483648 is out of range and refused; "12x" is refused because parsing
// stops before the end. "-5" is accepted, so callers that need a lower bound must test it
// themselves, as RequestedProjects does for its count.
std::optional<std::int64_t> ParseId(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

Checked<ProjectRow> CheckProject(Store& store, const FormFields& form) {
    const auto idText = form.Find("ProjectId");
    const auto id = idText ? ParseId(*idText) : std::nullopt;
    if (!id) return Refusal(Sentences::kInvalidProjectId);
    auto project = store.FindProject(*id);
    if (!project) return Refusal(Sentences::kProjectNotFound);
    const auto signature = form.Find("Signature");
    // The project row holds a digest, so the sent signature is hashed before the comparison. A
    // signature known only from another project fails here.
    if (!signature || !DigestsEqual(SignatureDigest(*signature), project->signatureDigest)) {
        return Refusal(Sentences::kInvalidSignature);
    }
    return *project;
}

// Proves only that some project has this signature; the caller does not learn which one.
std::optional<Reply> CheckSignature(Store& store, const FormFields& form) {
    const auto signature = form.Find("Signature");
    if (!signature || !store.IsKnownSignature(SignatureDigest(*signature))) {
        return Refusal(Sentences::kInvalidSignature);
    }
    return std::nullopt;
}

Checked<std::string> CheckPlatform(const FormFields& form) {
    const auto platform = form.Find("Platform");
    if (!platform || !Names::IsOneOf(Names::kPlatforms, *platform)) {
        return Refusal(Sentences::kInvalidPlatform);
    }
    return std::string(*platform);
}

Checked<Identity> CheckIdentity(Store& store, const FormFields& form) {
    auto project = CheckProject(store, form);
    if (auto* refusal = std::get_if<Reply>(&project)) return std::move(*refusal);
    auto platform = CheckPlatform(form);
    if (auto* refusal = std::get_if<Reply>(&platform)) return std::move(*refusal);
    return Identity{std::get<ProjectRow>(project), std::get<std::string>(platform)};
}

std::optional<Reply> CheckBrandAndCategory(const FormFields& form) {
    const auto brand = form.Find("Brand");
    if (!brand || !Names::IsOneOf(Names::kBrands, *brand)) {
        return Refusal(Sentences::kInvalidBrand);
    }
    const auto category = form.Find("Category");
    if (!category || !Names::IsOneOf(Names::kCategories, *category)) {
        return Refusal(Sentences::kInvalidCategory);
    }
    return std::nullopt;
}

}  // namespace ProductServer
