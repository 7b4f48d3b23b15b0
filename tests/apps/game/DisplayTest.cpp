// The game's display flags and screenshots: parsing, the headless refusal that names the flag
// to use, and a whole offscreen run that writes PNG files of real frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/game/AutomationScript.h"
#include "apps/game/GameApp.h"
#include "apps/game/GameOptions.h"
#include "apps/game/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/Picture.h"
#include "engine/io/Image.h"
#include "engine/render/gl/OffscreenSurface.h"
#include "tests/support/TempFolder.h"

namespace Game {
namespace {

// The screenshot flag takes two values, a time and a file, while --fullscreen and --no-vsync take
// none. A wrong count for one flag would make the parser read the next flag as a value, so all of
// them are given in one command line.
TEST(DisplayOptionsTest, ReadsTheDisplayFlags) {
    ParsedOptions parsed =
        ParseGameOptions({"--render", "offscreen", "--window", "800x600", "--fullscreen",
                          "--no-vsync", "--screenshot-at", "2.5", "shot.png"});
    ASSERT_EQ(parsed.error, "");
    const DisplayOptions& d = parsed.options.display;
    EXPECT_EQ(d.render, RenderMode::Offscreen);
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 600);
    EXPECT_TRUE(d.fullscreen);
    EXPECT_FALSE(d.vsync);
    EXPECT_EQ(d.screenshotAt, 2.5f);
    EXPECT_EQ(d.screenshotFile, "shot.png");

    const DisplayOptions defaults = ParseGameOptions({}).options.display;
    EXPECT_EQ(defaults.render, RenderMode::Window);
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_TRUE(defaults.vsync);
    // Without the flag the time tests as false, so a run takes no timed screenshot unless asked.
    EXPECT_FALSE(defaults.screenshotAt);
}

TEST(DisplayOptionsTest, RefusesBadValues) {
    // The cases cover an unknown mode, a missing value, a size without its height, a zero width, a
    // third dimension, a time that is no number, a time without a file and a negative time.
    const std::vector<std::vector<std::string>> bad = {
        {"--render", "projector"}, {"--render"},
        {"--window", "1280"},      {"--window", "0x720"},
        {"--window", "12x9x3"},    {"--screenshot-at", "soon", "a.png"},
        {"--screenshot-at", "1"},  {"--screenshot-at", "-1", "a.png"},
    };
    for (const auto& arguments : bad)
        EXPECT_NE(ParseGameOptions(arguments).error, "") << arguments.front();
}

// The path is kept in the command's name as written. The "s:1:" before the error is the script
// name given to the parser and the line number.
TEST(DisplayOptionsTest, TheScreenshotCommandNeedsAFile) {
    ParsedScript parsed = ParseAutomationScript("s", "screenshot out/a.png\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::Screenshot);
    EXPECT_EQ(parsed.commands[0].name, "out/a.png");
    EXPECT_EQ(ParseAutomationScript("s", "screenshot\n").error,
              "s:1: screenshot needs a file name");
}

// Runs the real RunGame on a one-panel scene. Tests change options first and then call Run, which
// fills in the script path.
class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.firstScene = "Panel";
        options.dataDirectory = dir;
        // The offscreen test expects its PNG files to have exactly this size.
        options.display.width = 64;
        options.display.height = 48;
    }

    int Run(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before RunGame reads it.
        std::ofstream(dir / "s.txt") << script;
        options.script = dir / "s.txt";
        return RunGame(options, out, errors, [](Engine::Runtime& runtime) {
            // A red panel over the whole canvas.
            runtime.Scenes().Register("Panel", [](Engine::Runtime& r) {
                Engine::SceneObject* canvas = r.CreateObject("Canvas");
                canvas->AddComponent<Engine::Canvas>();
                r.CreateObject("Panel", canvas)
                    ->AddComponent<Engine::Picture>()
                    ->SetColor(Engine::Color::Red());
            });
        });
    }

    TestSupport::TempFolder folder{"superhero-display"};
    // Members are initialised in the order of declaration, so folder must stay above dir, which
    // takes its path from it.
    const std::filesystem::path dir = folder.Path();
    GameOptions options;
    std::ostringstream out, errors;
};

TEST_F(GameRunTest, AHeadlessScreenshotIsAnErrorNamingTheFlagToUse) {
    options.headless = true;
    EXPECT_EQ(Run("frames 1\nscreenshot shot.png\n"), ExitScriptError);
    EXPECT_NE(errors.str().find("s.txt:2: screenshot: "), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("--render offscreen"), std::string::npos) << errors.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

TEST_F(GameRunTest, ScreenshotAtNeedsDrawnFrames) {
    options.headless = true;
    options.display.screenshotAt = 0.5f;
    options.display.screenshotFile = dir / "at.png";
    // The script alone would pass headless, so the failure comes from the timed screenshot in the
    // options.
    EXPECT_EQ(Run("frames 1\n"), ExitScriptError);
    EXPECT_NE(errors.str().find("--render offscreen"), std::string::npos) << errors.str();
}

TEST_F(GameRunTest, AnOffscreenRunWritesScreenshotsOfRealFrames) {
    std::string error;
    // A machine that cannot create even an 8x8 surface skips the test and prints the reason,
    // instead of failing.
    if (!Engine::OffscreenSurface::Create(8, 8, error)) GTEST_SKIP() << error;
    options.display.render = RenderMode::Offscreen;
    options.display.screenshotAt = 0.2f;
    options.display.screenshotFile = dir / "at.png";
    // The wait carries the run past 0.2 seconds, when at.png is due. A script that ended sooner
    // would leave that file unwritten.
    ASSERT_EQ(Run("frames 2\nscreenshot " + (dir / "shot.png").string() + "\nwait 0.5\n"), ExitOk)
        << errors.str();
    for (const char* name : {"shot.png", "at.png"}) {
        const std::optional<Engine::Image> image = Engine::LoadImageFile(dir / name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, 64);
        EXPECT_EQ(image->height, 48);
        // The red panel covers the frame.
        EXPECT_EQ(image->pixels[0], 255);
        // Red gives 255 and then 0 in the first two bytes. A black frame would fail the first
        // check and a white one this check.
        EXPECT_EQ(image->pixels[1], 0);
    }
}

}  // namespace
}  // namespace Game
