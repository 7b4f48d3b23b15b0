// The demo data set: the game's project with its records, placements, identifiers and
// banners, the brand and base addresses, and three promoted projects with messages and
// generated creative files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ProductServer {

struct SeedOptions {
    std::string dbPath;
    std::filesystem::path filesDir;
    // The identity the game's settings asset names.
    std::int64_t projectId = 1001;
    std::string signature;
    // Replace an existing database's contents instead of refusing.
    bool force = false;
};

// Writes the database and the files; returns false after logging why it could not.
bool SeedDemoData(const SeedOptions& options);

}  // namespace ProductServer
