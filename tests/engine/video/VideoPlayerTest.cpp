/*
 * Drives a video player through a real runtime and watches it from outside: its state, the events
 * it raises and the pixels on its target texture. The fixture writes a clip to a temporary folder
 * and connects the player to it, but prepares nothing, so a test can still change the source,
 * clock or back end first. Prepare() and Play() only ask for the file; a later runtime step reads
 * it and raises Prepared or PrepareFailed. After that, steps move the playback time, which picks
 * the frame to show.
 */
#include "engine/video/VideoPlayer.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/video/VideoTestFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::VideoPlayer;

class Player : public ::testing::Test {
  protected:
    void SetUp() override {
        // Ten frames at 10 per second, so frame n covers the time from n / 10 s and shows red 10 *
        // n, from 0 up to 90.
        ASSERT_TRUE(Engine::Files::WriteAtomic(clip, EngineTest::MakeVideo(10, 10)));  // 1 s
        player->SetSource(clip);
        player->SetTargetTexture(texture);
        player->Prepared.Add([this](VideoPlayer&) { ++prepared; });
        player->Finished.Add([this](VideoPlayer&) { ++finished; });
        player->PrepareFailed.Add([this](VideoPlayer&, const std::string& why) { failure = why; });
    }
    // Red channel of the frame on the texture.
    int ShownRed() const {
        // -1 means that no frame has reached the texture yet, which keeps it apart from frame 0,
        // whose red is 0.
        return texture->GetImage().pixels.empty() ? -1 : texture->GetImage().pixels[0];
    }

    TestSupport::TempFolder folder;
    std::filesystem::path clip = folder / "7" / "video.shv";
    // Members are initialised in the order declared: this needs folder and clip, and has to run
    // before SetUp() writes the clip.
    bool made = Engine::Files::CreateDirectories(clip.parent_path());
    Engine::Runtime runtime;
    // The runtime holds the object and its component, so it is declared before this plain pointer.
    VideoPlayer* player = runtime.CreateObject("video")->AddComponent<VideoPlayer>();
    std::shared_ptr<Engine::Texture> texture = std::make_shared<Engine::Texture>();
    int prepared = 0, finished = 0;
    std::string failure;
};

TEST_F(Player, PreparesInALaterUpdateAndShowsTheFirstFrame) {
    player->Prepare();
    EXPECT_EQ(prepared, 0) << "handlers added after Prepare() must still hear it";
    EXPECT_FALSE(player->IsPrepared());
    runtime.Step(0.1f);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_DOUBLE_EQ(player->Length(), 1.0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(texture->Width(), 4);
    // Preparing alone draws frame 0; Play() was not called.
    EXPECT_EQ(ShownRed(), 0);
    player->Prepare();  // already prepared: no second event
    runtime.Step(0.1f);
    EXPECT_EQ(prepared, 1);
}

TEST_F(Player, PlaysIntoTheTextureInRealTimeAndEndsOnce) {
    // No clock is chosen here, so this also pins the default: playback runs on real time and
    // ignores the time scale.
    runtime.GetTime().timeScale = 0;  // a paused game
    player->Play();
    runtime.Step(0.1f);  // prepares
    EXPECT_TRUE(player->IsPlaying());
    // The step that prepared added nothing to the playback time. From 0 to 0.35 s, 3.5 frames
    // pass, so frame 3 with red 30 is on show.
    runtime.Advance(0.35f, 0.05f);
    EXPECT_NEAR(player->Time(), 0.35, 1e-4);
    EXPECT_EQ(ShownRed(), 30);
    const uint64_t revision = texture->Revision();
    runtime.Step(0.01f);  // still frame 3: nothing redrawn
    EXPECT_EQ(texture->Revision(), revision);
    // This would reach 1.36 s, but the time stops at the length, the last frame stays on the
    // texture and the end is raised once.
    runtime.Advance(1.0f, 0.05f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->Time(), 1.0);
    EXPECT_EQ(ShownRed(), 90);
}

TEST_F(Player, PlayAfterTheEndStartsAgain) {
    player->Play();
    runtime.Advance(1.5f, 0.05f);
    ASSERT_EQ(finished, 1);
    player->Play();
    // The rewind happens inside Play(), before another step runs.
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
    runtime.Advance(1.2f, 0.05f);
    EXPECT_EQ(finished, 2);
}

TEST_F(Player, LoopingRaisesTheEndOnEveryPass) {
    player->SetLooping(true);
    player->Play();
    runtime.Step(0.05f);
    // 2.5 s over a 1 s clip passes the end at 1 s and 2 s and leaves 0.5 s of the third pass.
    runtime.Advance(2.5f, 0.05f);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), 0.5, 1e-3);
}

TEST_F(Player, GameTimeClockFollowsTheTimeScale) {
    player->SetClock(Engine::VideoClock::GameTime);
    player->Play();
    runtime.Step(0.05f);
    // Half speed from here on: 0.4 s of steps adds 0.2 s of video.
    runtime.GetTime().timeScale = 0.5f;
    runtime.Advance(0.4f, 0.05f);
    EXPECT_NEAR(player->Time(), 0.2, 1e-4);
}

TEST_F(Player, PauseKeepsTheTimeStopRewinds) {
    player->Play();
    runtime.Step(0.05f);
    runtime.Advance(0.5f, 0.05f);
    player->Pause();
    runtime.Advance(0.5f, 0.05f);
    EXPECT_NEAR(player->Time(), 0.5, 1e-4);
    // Stop() rewinds and puts frame 0 back on the texture at once, without a step, and the file
    // stays prepared.
    player->Stop();
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
    EXPECT_EQ(ShownRed(), 0);
    EXPECT_TRUE(player->IsPrepared());
}

TEST_F(Player, FilesThatAreNotVideosFailToPrepare) {
    Engine::LogCapture log;
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "icon.png", "\x89PNG"));
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "missing.shv", "cannot read the file"},
        {folder / "icon.png", "not a video of ours"},
    };
    for (const auto& [path, reason] : cases) {
        failure.clear();
        player->SetSource(path);
        player->Play();
        // Ten updates follow the failure, yet the log count below allows one error per path: a
        // failed Play() must not try again on each update.
        runtime.Advance(0.5f, 0.05f);
        EXPECT_NE(failure.find(reason), std::string::npos) << failure;
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->Length(), 0.0);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "VideoPlayer: cannot prepare"), 2);
    EXPECT_EQ(prepared, 0);
}

// A loader that never finishes leaves the view waiting; a later download can still be played.
TEST_F(Player, PreparingAgainAfterAFailureRetries) {
    Engine::LogCapture log;
    player->SetSource(folder / "7" / "later.shv");
    player->Prepare();
    runtime.Step(0.05f);
    ASSERT_FALSE(failure.empty());
    ASSERT_TRUE(
        Engine::Files::WriteAtomic(folder / "7" / "later.shv", EngineTest::MakeVideo(2, 4)));
    // Same source as before: a failure is not remembered, whereas Prepare() on a prepared player
    // does nothing.
    player->Prepare();
    runtime.Step(0.05f);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_DOUBLE_EQ(player->Length(), 0.5);
}

TEST_F(Player, ClockOnlyBackendReadsTheLengthAndDrawsNothing) {
    runtime.Service<Engine::VideoSystem>().SetBackend(Engine::VideoBackend::ClockOnly);
    // Only the header: a headless run never touches the frames.
    ASSERT_TRUE(Engine::Files::WriteAtomic(clip, EngineTest::MakeVideo(25, 10).substr(0, 32)));
    // The header still promises 25 frames at 10 per second, which is enough for a length of 2.5 s
    // and for raising the end.
    player->Play();
    runtime.Step(0.05f);
    EXPECT_DOUBLE_EQ(player->Length(), 2.5);
    runtime.Advance(3.0f, 0.05f);
    EXPECT_EQ(finished, 1);
    // Revision 0 shows that the texture was never written.
    EXPECT_EQ(texture->Revision(), 0u);
}

// Neither back end may wait on a FIFO (nobody writes to it) or read a device for ever.
TEST_F(Player, OnlyARegularFileWithinTheLimitIsRead) {
    // Opening a FIFO to read normally blocks until a writer opens it, so a player that simply
    // opened the path would hang this test.
    ASSERT_EQ(::mkfifo((folder / "pipe.shv").c_str(), 0600), 0);
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "pipe.shv", "cannot read the file: it is not a regular file"},
        {"/dev/zero", "cannot read the file: it is not a regular file"},
        {folder.Path(), "cannot read the file: it is a folder, not a file"},
        {folder / "missing.shv", "cannot read the file: there is no such file"},
    };
    for (auto backend : {Engine::VideoBackend::ClockOnly, Engine::VideoBackend::Decoding}) {
        runtime.Service<Engine::VideoSystem>().SetBackend(backend);
        for (const auto& [path, reason] : cases) {
            SCOPED_TRACE(path.string());
            // A new capture for each case, so that the single entry expected below belongs to this
            // path alone.
            Engine::LogCapture log;
            failure.clear();
            player->SetSource(path);
            player->Prepare();
            runtime.Step(0.05f);
            EXPECT_EQ(failure, reason);
            EXPECT_FALSE(player->IsPrepared());
            EXPECT_EQ(log.Entries().size(), 1u) << "one line says what went wrong";
        }
    }
}

TEST_F(Player, DecodingRefusesAFileWithMissingFrames) {
    Engine::LogCapture log;
    // The same header-only file that the clock-only back end accepts. The default back end looks
    // for the frames while preparing, so it fails there and not during playback.
    ASSERT_TRUE(Engine::Files::WriteAtomic(clip, EngineTest::MakeVideo(25, 10).substr(0, 32)));
    player->Prepare();
    runtime.Step(0.05f);
    EXPECT_EQ(failure, "the file ends before frame 0");
}

TEST_F(Player, ACloneKeepsSettingsNotPlayback) {
    player->SetLooping(true);
    player->Play();
    runtime.Advance(0.5f, 0.05f);
    // The original is playing at this point. The copy takes over source, looping and the very same
    // texture object, but starts unprepared at time 0.
    Engine::SceneObject* copy = runtime.Instantiate(player->GetSceneObject());
    auto* cloned = copy->GetComponent<VideoPlayer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Source(), clip);
    EXPECT_TRUE(cloned->IsLooping());
    EXPECT_EQ(cloned->TargetTexture(), texture);
    EXPECT_FALSE(cloned->IsPrepared());
    EXPECT_FALSE(cloned->IsPlaying());
    EXPECT_EQ(cloned->Time(), 0.0);
}

}  // namespace
