#pragma once
// Baked navigation meshes kept under the key of their inputs (geometry and settings): in
// memory for the rest of the run, and as files in a folder for the runs after it, so a scene is
// baked once per content, not on every load.
#include <deque>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/navigation/NavigationBakeSettings.h"
#include "engine/navigation/internal/DetourHandles.h"
#include "engine/navigation/internal/NavigationGeometry.h"

namespace Engine::NavigationInternal {

class NavMeshCache {
  public:
    // The mesh for `geometry` baked with `settings`: from memory, else from its file in
    // `folder` (none when empty; a damaged file is ignored with a warning), else baked now and
    // kept in both. Null when nothing is walkable.
    NavMeshPtr Obtain(const NavigationGeometry& geometry, const NavigationBakeSettings& settings,
                      const std::filesystem::path& folder);

    // Where the mesh of `key` is kept in `folder`.
    static std::filesystem::path FileFor(const std::filesystem::path& folder,
                                         const std::string& key);

  private:
    void Remember(const std::string& key, std::string bytes);

    // A few scenes' worth; the oldest goes first.
    static constexpr size_t kMemoryEntries = 8;
    std::unordered_map<std::string, std::string> memory_;
    std::deque<std::string> order_;
};

}  // namespace Engine::NavigationInternal
