/*
 * Bakes the same small scene several times and checks when the navigation mesh reuses an earlier
 * bake, from memory or from a file in its cache folder, and when it makes a new one. `Street`
 * builds the scene with a runtime of its own, so a second `Street` on the same folder starts with
 * nothing in memory and can share only the file. The tests tell the cases apart by counting or
 * deleting files, by captured log warnings and by probing the mesh. The temporary folder is
 * declared before the streets that use it, so it is destroyed after them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/physics/Physics.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A floor with a pillar on it, and a navigation mesh that keeps its bakes in `folder`.
struct Street {
    explicit Street(const fs::path& folder) {
        // The floor is 1 m thick and centred at y = -0.5, which puts its top at y = 0. The pillar
        // then stands on it and covers x from 2 to 4 and z from -1 to 1.
        Box({0, -0.5f, 0}, {30, 1, 30});
        pillar = Box({3, 1, 0}, {2, 2, 2});
        navigation = &rt.Service<NavigationMesh>();
        navigation->cacheFolder = folder;
    }
    SceneObject* Box(const Vector3& position, const Vector3& size) {
        SceneObject* object = rt.CreateObject("Box");
        object->transform.SetPosition(position);
        object->AddComponent<BoxCollider>(size);
        return object;
    }
    // The mesh finds the floor and leaves the pillar's footprint out.
    void ExpectWalkable() const {
        EXPECT_TRUE(navigation->FindNearestPoint({-5, 0, 0}, 0.5f));
        // The pillar's centre is 1 m from its nearest side, so a search of 0.5 m cannot reach open
        // floor from there.
        EXPECT_FALSE(navigation->FindNearestPoint({3, 0, 0}, 0.5f));
    }

    // Owns the objects and the service that the two pointers below refer to, so they are valid
    // only as long as this street.
    Runtime rt;
    SceneObject* pillar = nullptr;
    NavigationMesh* navigation = nullptr;
};

std::vector<fs::path> CachedFiles(const fs::path& folder) {
    return Files::List(folder);
}

TEST(NavigationCache, ABakeIsKeptInMemoryAndOnDiskAndLoadedAgain) {
    TestSupport::TempFolder folder;
    {
        Street street(folder.Path());
        ASSERT_TRUE(street.navigation->Bake());
        const std::vector<fs::path> files = CachedFiles(folder.Path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].extension(), ".navmesh");
        // The same content again comes from memory: the file is not written anew.
        ASSERT_TRUE(Files::DeleteRecursive(files[0]));
        ASSERT_TRUE(street.navigation->Bake());
        EXPECT_TRUE(CachedFiles(folder.Path()).empty());
        street.ExpectWalkable();
    }
    {
        Street street(folder.Path());
        ASSERT_TRUE(street.navigation->Bake());  // a new run bakes it and writes it
        ASSERT_EQ(CachedFiles(folder.Path()).size(), 1u);
    }
    // The third runtime finds the file the second one wrote. A rejected file would be baked again
    // and still pass the walkable check, so the missing warning is what shows that it was
    // accepted.
    LogCapture log;
    Street street(folder.Path());
    ASSERT_TRUE(street.navigation->Bake());
    street.ExpectWalkable();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Navigation"), 0);
    EXPECT_EQ(CachedFiles(folder.Path()).size(), 1u);
}

TEST(NavigationCache, AChangedColliderOrSettingIsAnotherBake) {
    TestSupport::TempFolder folder;
    Street street(folder.Path());
    ASSERT_TRUE(street.navigation->Bake());
    // Moves the pillar to x from -4 to -2, which frees the floor around x = 3 that the first bake
    // left out.
    street.pillar->transform.SetPosition({-3, 1, 0});
    ASSERT_TRUE(street.navigation->Bake());
    EXPECT_EQ(CachedFiles(folder.Path()).size(), 2u);
    EXPECT_TRUE(street.navigation->FindNearestPoint({3, 0, 0}, 0.5f)) << "not the old mesh";
    // Only the height changes, so the footprint on the floor is the same as before, yet this still
    // has to count as different content.
    street.pillar->GetComponent<BoxCollider>()->SetSize({2, 3, 2});
    ASSERT_TRUE(street.navigation->Bake());
    EXPECT_EQ(CachedFiles(folder.Path()).size(), 3u);
    street.navigation->settings.agentRadius = 0.4f;
    ASSERT_TRUE(street.navigation->Bake());
    EXPECT_EQ(CachedFiles(folder.Path()).size(), 4u);
    // Put back as it was, it is the first bake again.
    street.navigation->settings.agentRadius = 0.5f;
    street.pillar->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    street.pillar->transform.SetPosition({3, 1, 0});
    ASSERT_TRUE(street.navigation->Bake());
    // Still four files: the restored scene matches the first bake and adds no fifth.
    EXPECT_EQ(CachedFiles(folder.Path()).size(), 4u);
    street.ExpectWalkable();
}

TEST(NavigationCache, ADamagedFileIsIgnoredWithAWarningAndBakedAfresh) {
    TestSupport::TempFolder folder;
    fs::path file;
    std::string good;
    {
        Street street(folder.Path());
        ASSERT_TRUE(street.navigation->Bake());
        file = CachedFiles(folder.Path()).at(0);
        good = *Files::ReadAll(file, 64 * Files::kMegabyte);
    }
    std::string flipped = good;
    // Inverts a single bit in the middle of the file and leaves its length alone, so size checks
    // cannot notice it.
    flipped[flipped.size() / 2] ^= 0x20;
    std::string wrongDigest = good;
    // Picks a last character that is sure to differ: '0' becomes '1', and anything else becomes
    // '0'.
    wrongDigest.back() = wrongDigest.back() == '0' ? '1' : '0';
    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 3)},
        {"a byte changed", flipped},
        {"a wrong checksum", wrongDigest},
        {"bytes appended", good + "tail"},
        {"not ours at all", std::string(4096, 'x')},
    };
    // Each turn makes a new street, since one that had already baked could answer from memory and
    // never read the damaged file.
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        ASSERT_TRUE(Files::WriteAtomic(file, damage.bytes));
        LogCapture log;
        Street street(folder.Path());
        ASSERT_TRUE(street.navigation->Bake());
        street.ExpectWalkable();
        EXPECT_EQ(log.Count(LogLevel::Warning, "was ignored"), 1);
        // Baked afresh, the file is whole again.
        EXPECT_EQ(*Files::ReadAll(file, 64 * Files::kMegabyte), good);
    }
}

}  // namespace
}  // namespace Engine
