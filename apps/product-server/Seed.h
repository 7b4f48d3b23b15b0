// The demo data set: the game's project with its records, placements, identifiers and
// banners, the brand and base addresses, and three promoted projects with messages and
// generated creative files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ProductServer {

// The demo project's identity, which the game's settings asset names. It guards nothing but
// this development server's demo data; --project-id and --signature replace it.
inline constexpr std::int64_t kDemoProjectId = 1001;
inline constexpr const char* kDemoSignature = "a9f3c2e1d4b5";

struct SeedOptions {
    std::string dbPath;
    std::filesystem::path filesDir;
    std::int64_t projectId = kDemoProjectId;
    std::string signature = kDemoSignature;
    // Replace an existing database's contents instead of refusing.
    bool force = false;
};

// Writes the database and the files; returns false after logging why it could not.
bool SeedDemoData(const SeedOptions& options);

}  // namespace ProductServer
