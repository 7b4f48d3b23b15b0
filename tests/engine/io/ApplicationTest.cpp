/*
 * Checks the application service: product details, frame rate target, quality level, quitting and
 * opening web addresses. Settings are brought into range when they are set, and a quality change
 * is announced only if the level really moves. Quit and OpenUrl are judged by what they leave
 * behind: a request flag on the runtime, a list of opened addresses and log lines.
 */
#include "engine/io/Application.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

class App : public ::testing::Test {
  protected:
    Engine::Runtime runtime;
    // Taken from the runtime, so runtime must be declared first to exist by then.
    Engine::Application& app = runtime.Service<Engine::Application>();
};

TEST_F(App, ProductInfoComesFromContent) {
    app.SetProduct({"Superhero City", "2.3.1", "231"});
    EXPECT_EQ(app.ProductName(), "Superhero City");
    EXPECT_EQ(app.Version(), "2.3.1");
    EXPECT_EQ(app.BuildNumber(), "231");
}

TEST_F(App, TargetFrameRate) {
    EXPECT_EQ(app.TargetFrameRate(), -1);
    app.SetTargetFrameRate(60);
    EXPECT_EQ(app.TargetFrameRate(), 60);
    // Zero is turned into -1, the same value as before any target was set.
    app.SetTargetFrameRate(0);
    EXPECT_EQ(app.TargetFrameRate(), -1);
}

TEST_F(App, QualityLevelIsClampedAndAnnounced) {
    std::vector<int> changes;
    app.QualityChanged.Add([&](int level) { changes.push_back(level); });
    EXPECT_EQ(app.QualityLevel(), 2);
    // From level 2 this announces 4. The repeat is silent, 99 is clamped to 5, the top level at
    // this point, and -3 to 0.
    app.SetQualityLevel(4);
    app.SetQualityLevel(4);
    app.SetQualityLevel(99);
    app.SetQualityLevel(-3);
    EXPECT_EQ(changes, (std::vector<int>{4, 5, 0}));
    app.SetQualityNames({"Low", "High"});
    app.SetQualityLevel(1);
    EXPECT_EQ(app.QualityLevel(), 1);
    // Level 1 does not exist in a list of one name, so shortening the list pulls the level down to
    // 0.
    app.SetQualityNames({"Only"});
    EXPECT_EQ(app.QualityLevel(), 0) << "clamped into the new list";
    EXPECT_EQ(app.QualityNames(), (std::vector<std::string>{"Only"}));
}

TEST_F(App, QuitAsksTheMainLoopToEnd) {
    Engine::LogCapture log;
    EXPECT_FALSE(runtime.QuitRequested());
    app.Quit();
    EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(App, OpensOnlyWebAddressesAndLogsThemHeadless) {
    Engine::LogCapture log;
    EXPECT_TRUE(app.OpenUrl("https://play.example.com/store?id=com.zelvo.game"));
    // The scheme is matched without regard to case, and the address is kept as it was given.
    EXPECT_TRUE(app.OpenUrl("HTTP://example.com/"));
    // None of these may open: other schemes, text with no scheme, an empty string, and a web
    // address with a line break in it. Each must give exactly one warning, hence the 6 below.
    const char* refused[] = {
        "file:///etc/passwd",   "javascript:alert(1)", "-h", "https://example.com/\nforged", "",
        "market://details?id=x"};
    for (const char* url : refused)
        EXPECT_FALSE(app.OpenUrl(url)) << url;
    EXPECT_EQ(app.OpenedUrls(),
              (std::vector<std::string>{"https://play.example.com/store?id=com.zelvo.game",
                                        "HTTP://example.com/"}));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info,
                     "Application: open URL https://play.example.com/store?id=com.zelvo.game"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Application: refusing to open"), 6);
    EXPECT_EQ(log.CountAny("\nforged"), 0) << "control bytes never reach the log";
}

}  // namespace
