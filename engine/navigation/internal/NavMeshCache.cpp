/*
 * Hands out navigation meshes by content: a SHA-256 key of the geometry and settings is looked up
 * in memory, then in the folder, and a bake runs only when both miss. Both stores hold serialised
 * bytes rather than live meshes, so each caller gets a mesh of its own, rebuilt by LoadNavMesh or
 * fresh from the bake.
 */
#include "engine/navigation/internal/NavMeshCache.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/navigation/internal/NavMeshFile.h"

namespace Engine::NavigationInternal {
namespace {

// A city's mesh is a few megabytes; anything far larger is not one of ours.
constexpr size_t kMaxFileBytes = 256 * Files::kMegabyte;

}  // namespace

std::filesystem::path NavMeshCache::FileFor(const std::filesystem::path& folder,
                                            const std::string& key) {
    return folder / (key + ".navmesh");
}

NavMeshPtr NavMeshCache::Obtain(const NavigationGeometry& geometry,
                                const NavigationBakeSettings& settings,
                                const std::filesystem::path& folder) {
    const std::string key = BakeKey(geometry, settings);
    std::string reason;
    if (auto kept = memory_.find(key); kept != memory_.end()) {
        if (NavMeshPtr mesh = LoadNavMesh(kept->second, reason)) return mesh;
    }
    // An empty path here switches off both the read below and the write after the bake.
    const std::filesystem::path file = folder.empty() ? folder : FileFor(folder, key);
    if (!file.empty()) {
        Files::ReadResult read = Files::Read(file, kMaxFileBytes);
        if (read.status == Files::ReadStatus::Read) {
            if (NavMeshPtr mesh = LoadNavMesh(read.content, reason)) {
                Remember(key, std::move(read.content));
                return mesh;
            }
            Log::Warning("Navigation: the cached mesh \"" + file.filename().string() +
                         "\" was ignored (" + reason + "); baking it afresh");
        } else if (read.status == Files::ReadStatus::Failed) {
            Log::Warning("Navigation: the cached mesh \"" + file.filename().string() +
                         "\" could not be read (" + read.reason + "); baking it afresh");
        }
    }
    NavMeshPtr mesh = BuildNavMesh(geometry, settings);
    // A null bake is not remembered, so geometry without walkable ground is baked again on each
    // call.
    if (!mesh) return nullptr;
    std::string bytes = SaveNavMesh(*mesh);
    if (!file.empty() && Files::CreateDirectories(folder)) Files::WriteAtomic(file, bytes);
    Remember(key, std::move(bytes));
    return mesh;
}

void NavMeshCache::Remember(const std::string& key, std::string bytes) {
    // The flag is true only for a new key, so order_ lists each key of memory_ once; new bytes for
    // a known key keep its old place in the queue.
    if (memory_.insert_or_assign(key, std::move(bytes)).second) order_.push_back(key);
    // With room for 8, adding a ninth key drops the one added first, however recently it was used.
    if (order_.size() > kMemoryEntries) {
        memory_.erase(order_.front());
        order_.pop_front();
    }
}

}  // namespace Engine::NavigationInternal
