/*
 * Checks a small store of named ints, floats and strings kept in one JSON file. Persistence is
 * tested by letting one store go out of scope, or by leaving it alone, and opening another on the
 * same path. Each change is saved at once, so the file can be examined while its store is still
 * alive. The failure tests separate two cases: a damaged file is replaced by the next change,
 * while one that could not be read is never written over.
 */
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <optional>
#include <string>

#include "engine/io/FileFaults.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::KeyValueStore;

// Gives each test its own folder and so its own file. The order of the members matters, since the
// path is built from folder.
class Store : public ::testing::Test {
  protected:
    TestSupport::TempFolder folder;
    std::filesystem::path file = folder / "preferences.json";
};

TEST_F(Store, KeepsValuesByKindAcrossInstances) {
    {
        KeyValueStore store(file);
        store.SetInt("ConsentGiven", 1);
        store.SetFloat("Volume", 0.2f);
        store.SetString("Name", "Héros \"1\"");
    }
    KeyValueStore store(file);
    EXPECT_TRUE(store.HasKey("ConsentGiven"));
    EXPECT_EQ(store.GetInt("ConsentGiven"), 1);
    EXPECT_EQ(store.GetFloat("Volume"), 0.2f);
    EXPECT_EQ(store.GetString("Name"), "Héros \"1\"");
    // Keys are case-sensitive.
    EXPECT_FALSE(store.HasKey("consentgiven"));
}

TEST_F(Store, WrongKindOrMissingKeyGivesTheFallback) {
    KeyValueStore store(file);
    store.SetInt("Count", 3);
    // The stored int is not converted to a float; asking for another kind acts as if the key were
    // missing.
    EXPECT_EQ(store.GetFloat("Count", -1), -1);
    EXPECT_EQ(store.GetString("Count", "none"), "none");
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    store.SetString("Count", "three");  // another kind replaces the value
    EXPECT_EQ(store.GetInt("Count", -1), -1);
    EXPECT_EQ(store.GetString("Count"), "three");
}

TEST_F(Store, DeletesAreSavedToo) {
    {
        KeyValueStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting an unknown key is harmless and must not disturb the others.
        store.DeleteKey("never there");
    }
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        store.DeleteAll();
    }
    EXPECT_FALSE(KeyValueStore(file).HasKey("a"));
}

TEST_F(Store, FileIsReadableJsonInKeyOrder) {
    KeyValueStore store(file);
    store.SetString("b", "x");
    store.SetInt("a", -4);
    store.SetFloat("c", 1.5f);
    // The keys were set as b, a, c but are written in sorted order. Each entry names its kind,
    // which is how an int and a float are told apart on reading.
    EXPECT_EQ(Engine::Files::ReadAll(file, Engine::Files::kMegabyte), R"({
    "a": {
        "int": -4
    },
    "b": {
        "string": "x"
    },
    "c": {
        "float": 1.5
    }
})");
}

TEST_F(Store, DamagedFilesAndBadEntriesAreSurvived) {
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, "{ not json"));
    {
        Engine::LogCapture log;
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "KeyValueStore: ignoring the damaged"), 1);
        store.SetInt("a", 1);  // replaces the damaged file
    }
    EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);

    // Each bad entry fails in its own way: "two" names two kinds, 1e20 exceeds a 64-bit integer,
    // "list" is not an object, and "odd" has text where a number belongs. They are dropped one by
    // one, so "ok" and "text" survive.
    ASSERT_TRUE(Engine::Files::WriteAtomic(
        file, R"({"ok": {"int": 5}, "two": {"int": 1, "float": 2}, "big": {"int": 1e20},
                  "list": [1], "odd": {"float": "x"}, "text": {"string": "y"}})"));
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("ok"), 5);
    EXPECT_EQ(store.GetString("text"), "y");
    for (const char* dropped : {"two", "big", "list", "odd"})
        EXPECT_FALSE(store.HasKey(dropped)) << dropped;
}

// A store whose file cannot be read may still hold the player's choices: it is never written
// over in that run.
TEST_F(Store, AFileThatCannotBeReadIsLeftAsItIs) {
    {
        KeyValueStore store(file);
        store.SetInt("ConsentGiven", 1);
    }
    const std::optional<std::string> before =
        Engine::Files::ReadAll(file, Engine::Files::kMegabyte);
    Engine::LogCapture log;
    // Set up after the read above, which would otherwise meet the fault itself. It hits the next
    // store's read, and the reads at the end of the test succeed again.
    Engine::Files::FailNthCall(Engine::Files::FaultStep::Read, 1, EIO);
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("ConsentGiven"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                            "KeyValueStore: cannot read " + file.string() + ": Input/output error"),
                  1);
        store.SetInt("ConsentGiven", 0);
        EXPECT_EQ(store.GetInt("ConsentGiven", -1), 0) << "kept in memory";
        // Clearing the store must not reach the disk either, or the saved choice would be lost.
        store.DeleteAll();
    }
    EXPECT_EQ(Engine::Files::ReadAll(file, Engine::Files::kMegabyte), before);
    EXPECT_EQ(KeyValueStore(file).GetInt("ConsentGiven"), 1);
}

TEST_F(Store, RefusesNonFiniteFloats) {
    KeyValueStore store(file);
    Engine::LogCapture log;
    store.SetFloat("v", std::nanf(""));
    store.SetFloat("v", INFINITY);
    // JSON has no way to write NaN or infinity, so the key stays absent and each attempt logs a
    // warning.
    EXPECT_FALSE(store.HasKey("v"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "not a finite number"), 2);
}

TEST_F(Store, TheGamesStoreLivesInTheDataDirectory) {
    // Set before the runtime is asked for the store, whose file is expected in this folder.
    Engine::Files::SetDataDirectory(folder / "data");
    Engine::Runtime runtime;
    auto& store = runtime.Service<KeyValueStore>();
    store.SetInt("ConsentGiven", 0);
    EXPECT_EQ(store.File(), folder / "data" / KeyValueStore::kFileName);
    // The name is spelled out here, so changing kFileName fails the test; preferences saved under
    // the old name would no longer be found.
    EXPECT_TRUE(Engine::Files::Exists(folder / "data" / "preferences.json"));
}

}  // namespace
