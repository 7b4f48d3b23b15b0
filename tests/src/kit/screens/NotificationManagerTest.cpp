// The reminder manager on the desktop's local notifications: each Game is one start of the
// app on the same schedule file, with a wall clock the test holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialogs.h"
#include "platform/native/LocalNotifications.h"
#include "src/kit/screens/Vrenn_NotificationManager.h"
#include "src/shared/SharedUtils.h"
#include "tests/src/shared/SharedDataSnapshot.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Engine::LogLevel;
using Ostrel::Controllers::Vrenn_NotificationManager;
using Platform::Native::AlertDialogs;
using Platform::Native::AuthorizationStatus;
using Platform::Native::LocalNotifications;
using Platform::Native::ScheduledNotification;

// Follows reminders from one app start to the next. FirstStart answers the permission panel in a
// Game that is gone when it returns, so the answer and the reminder reach later Games through the
// schedule file in the shared folder. Tests then build further Games, often with a later clock,
// and compare the scheduled list and the manager's log lines. The fixture's log covers the whole
// test, so its counts include the lines from FirstStart; the case loop over authored faults uses a
// capture of its own.
constexpr double kStart = 1'800'000'000;
// In seconds. The manager takes its time in hours and the schedule holds seconds, so 24 hours are
// expected as 86400.
constexpr double kHour = 3600;
// The three texts differ, which lets the draw test count how many of them were chosen.
const std::vector<std::string> kMessages = {"Your city needs you!", "The villains are back.",
                                            "Come and fly again."};

struct Game {
    explicit Game(const std::filesystem::path& folder, double now = kStart) {
        // The file and the clock are set before BeginDelivery, because overdue reminders are found
        // by comparing the stored due times with the clock. Started earlier, delivery would work
        // without this folder's schedule or at the wrong time.
        Notifications().SetScheduleFile(folder / Platform::Native::kScheduleFileName);
        runtime.Service<Engine::WallClock>().Set(now);
        runtime.Service<Engine::Application>().SetProduct({"Superhero", "1.0", "1"});
        // As the game does when it starts: reminders missed while it was closed show at once.
        Notifications().BeginDelivery();
    }
    LocalNotifications& Notifications() { return runtime.Service<LocalNotifications>(); }
    // Steps the runtime but leaves the wall clock where Set put it, so due times can be compared
    // exactly however many frames a test runs.
    void Frames(int count = 3) {
        for (int i = 0; i < count; ++i)
            runtime.Step(1.0f / 60);
    }
    Vrenn_NotificationManager* AddManager(double hours = 24,
                                          std::vector<std::string> messages = kMessages) {
        auto* manager =
            runtime.CreateObject("NotificationManager")->AddComponent<Vrenn_NotificationManager>();
        // Filled in before a frame runs, so the manager finds these values when it starts to
        // schedule.
        manager->TimeValue = hours;
        manager->Messages = std::move(messages);
        return manager;
    }
    // Presses a button of the pre-permission panel; false when it is not open.
    bool Answer(const char* button) {
        // The panel needs frames to come up after the manager is added. Without them it would be
        // reported as not open.
        Frames();
        AlertDialogs& dialogs = runtime.Service<AlertDialogs>();
        if (!dialogs.Open() || dialogs.Open()->Title() != Platform::Native::kPermissionTitle)
            return false;
        const bool pressed = dialogs.Press(button);
        // Lets the answer reach the manager, which then makes its next request.
        Frames();
        return pressed;
    }
    // True for any open dialog, not just the permission panel, so a false result means that the
    // player sees no question at all.
    bool PanelOpen() { return runtime.Service<AlertDialogs>().Open() != nullptr; }

    Engine::Runtime runtime;
};

class NotificationManagerTest : public testing::Test {
  protected:
    // The tests count the manager's log lines, so logging has to be on before a Game is made.
    void SetUp() override { Shared::SharedUtils::EnableLogs = true; }

    // A first start on which the player answers the permission panel with `button`.
    void FirstStart(const char* button) {
        // Local on purpose: this start ends with the function, and the next one knows just what
        // the file kept.
        Game game(folder_.Path());
        game.AddManager();
        ASSERT_TRUE(game.Answer(button));
    }

    SharedTest::SharedDataSnapshot snapshot_;
    TestSupport::TempFolder folder_{"notification-manager"};
    // Captures from before the first start until the test ends, so totals add up over several
    // Games.
    LogCapture log_;
};

TEST_F(NotificationManagerTest, FirstStartWithPermissionSchedulesTwiceUnderOneIdentifier) {
    Game game(folder_.Path());
    game.AddManager();
    ASSERT_TRUE(game.Answer(Platform::Native::kPermissionAllow));
    EXPECT_EQ(log_.CountAny("Ostrel: Request for access finished."), 1);
    EXPECT_EQ(log_.CountAny("Ostrel: Notification access status: Authorized"), 1);
    // The request made before the answer fails; the one after it succeeds.
    EXPECT_EQ(log_.CountAny("Ostrel: Request to schedule notification failed with error. Error: "),
              1);
    EXPECT_EQ(log_.CountAny("Ostrel: Request to schedule notification finished successfully."), 1);
    const std::vector<ScheduledNotification>& scheduled = game.Notifications().Scheduled();
    // Two requests were made, but the first failed and both use one identifier, so a single entry
    // stands.
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].identifier, "notification-default");
    EXPECT_EQ(scheduled[0].title, "Superhero");
    EXPECT_TRUE(scheduled[0].repeats);
    EXPECT_DOUBLE_EQ(scheduled[0].intervalSeconds, 24 * kHour);
    // Counted from the clock at the time of the request: 1800000000 plus 86400 seconds.
    EXPECT_DOUBLE_EQ(scheduled[0].nextDue, kStart + 24 * kHour);
}

TEST_F(NotificationManagerTest, RefusedPermissionIsLoggedAndTheFailedRequestOnlyLogged) {
    FirstStart(Platform::Native::kPermissionRefuse);
    EXPECT_EQ(log_.CountAny("Ostrel: Notification access status: Denied"), 1);
    EXPECT_EQ(log_.CountAny("Request to schedule notification finished successfully."), 0);
    // The next start does not ask again and makes its one request, which fails.
    Game next(folder_.Path());
    next.AddManager();
    next.Frames(6);
    EXPECT_FALSE(next.PanelOpen());
    EXPECT_EQ(log_.CountAny("Request for access finished."), 1);
    // One failure comes from the first start, where the request went out before the answer, and
    // one from this start. The refusal itself brings no further request.
    EXPECT_EQ(log_.CountAny("Request to schedule notification failed with error. Error: "), 2);
    EXPECT_TRUE(next.Notifications().Scheduled().empty());
}

TEST_F(NotificationManagerTest, ReminderFiresAfterTimeValueHoursAndThenEveryTimeValueHours) {
    FirstStart(Platform::Native::kPermissionAllow);
    // One second past the first due time. No manager is added, since it would cancel the stored
    // reminder and schedule a new one.
    Game later(folder_.Path(), kStart + 24 * kHour + 1);
    later.Frames(1);
    EXPECT_EQ(log_.CountAny("Notification \"notification-default\": Superhero: "), 1);
    ASSERT_EQ(later.Notifications().Scheduled().size(), 1u);
    // The next time is counted from the old due time and not from the late start: 48 hours after
    // the beginning, without the extra second.
    EXPECT_DOUBLE_EQ(later.Notifications().Scheduled()[0].nextDue, kStart + 48 * kHour);
}

TEST_F(NotificationManagerTest, LaterStartCancelsEarlierRemindersBeforeSchedulingItsOwn) {
    FirstStart(Platform::Native::kPermissionAllow);
    {
        // Something else of the app's, scheduled in between, goes as well.
        Game between(folder_.Path());
        // Goes straight to the service with an empty callback, so it adds no success line to the
        // manager's count. Its different identifier keeps it beside the default reminder, making
        // two.
        between.Notifications().Schedule(
            LocalNotifications::CreateNotification("other", "Superhero", "x", {7200, true}), {});
        between.Frames();
        ASSERT_EQ(between.Notifications().Scheduled().size(), 2u);
    }
    // Five hours in, before the first daily reminder is due. With 12 hours set, the new one falls
    // 17 hours after the beginning, which the old one's time could not give.
    const double restart = kStart + 5 * kHour;
    Game next(folder_.Path(), restart);
    next.AddManager(12);
    next.Frames(6);
    EXPECT_FALSE(next.PanelOpen());
    const std::vector<ScheduledNotification>& scheduled = next.Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].identifier, "notification-default");
    EXPECT_DOUBLE_EQ(scheduled[0].nextDue, restart + 12 * kHour);
    // One success from the first start and one from this one.
    EXPECT_EQ(log_.CountAny("Request to schedule notification finished successfully."), 2);
}

TEST_F(NotificationManagerTest, MessageIsDrawnFromTheListByTheRuntimesSeededSource) {
    FirstStart(Platform::Native::kPermissionAllow);
    std::set<std::string> bodies;
    std::vector<std::string> firstPerSeed;
    // The seeds are fixed, so whether all three messages turn up in these 24 draws is the same on
    // each run and not a matter of luck.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            Game game(folder_.Path());
            // Set before the manager is added, because the message is drawn when it schedules.
            game.runtime.Service<Engine::RandomSource>().SetSeed(seed);
            game.AddManager();
            game.Frames(6);
            // Holds over 48 starts on one file because a start cancels what the previous one left.
            ASSERT_EQ(game.Notifications().Scheduled().size(), 1u);
            const std::string body = game.Notifications().Scheduled()[0].body;
            EXPECT_NE(std::find(kMessages.begin(), kMessages.end(), body), kMessages.end()) << body;
            // The first pass for a seed records its message; the second, in a new Game with the
            // same seed, must draw the same one.
            if (repeat == 0)
                firstPerSeed.push_back(body);
            else
                EXPECT_EQ(body, firstPerSeed.back()) << "seed " << seed << " did not repeat";
            bodies.insert(body);
        }
    }
    EXPECT_EQ(bodies.size(), kMessages.size()) << "some message is never chosen";
}

TEST_F(NotificationManagerTest, AuthoredFaultsScheduleNothingWithOneWarningButStillCancel) {
    struct Case {
        const char* name;
        double hours;
        std::vector<std::string> messages;
        const char* warning;
    };
    // Not a number needs its own case: comparing it with zero is false in both directions, so a
    // test for zero or less would let it through, while a test for above zero stops it.
    const Case cases[] = {
        {"no messages", 24, {}, "has no messages"},
        {"zero hours", 0, kMessages, "is not above zero hours"},
        {"negative hours", -3, kMessages, "is not above zero hours"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), kMessages,
         "is not above zero hours"},
    };
    FirstStart(Platform::Native::kPermissionAllow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Puts one valid reminder in the file before each faulty start. Without it, the empty
            // list at the end would not show that anything was cancelled.
            Game earlier(folder_.Path());
            earlier.AddManager();
            earlier.Frames(6);
            ASSERT_EQ(earlier.Notifications().Scheduled().size(), 1u);
        }
        // Started after the valid Game has gone, so that Game's success line does not count
        // against the zero below.
        LogCapture log;
        Game game(folder_.Path());
        game.AddManager(c.hours, c.messages);
        game.Frames(6);
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
        // This text begins both the success and the failure line, so zero means that no request
        // was made.
        EXPECT_EQ(log.CountAny("Request to schedule notification"), 0);
        EXPECT_TRUE(game.Notifications().Scheduled().empty());
    }
}

TEST_F(NotificationManagerTest, LaterCopyLeavesWithoutSchedulingAndTheFirstSurvivesSceneLoads) {
    FirstStart(Platform::Native::kPermissionAllow);
    Game game(folder_.Path());
    // Loading this scene adds another manager, as going back to a menu that contains one would.
    game.runtime.Scenes().Register("Menu", [](Engine::Runtime& runtime) {
        auto* copy =
            runtime.CreateObject("NotificationManager")->AddComponent<Vrenn_NotificationManager>();
        copy->Messages = kMessages;
    });
    Vrenn_NotificationManager* first = game.AddManager();
    game.Frames(6);
    ASSERT_TRUE(game.runtime.Scenes().Load("Menu"));
    game.Frames(6);
    // The second load tests the first manager against a scene change once more, and brings yet
    // another copy that has to leave.
    ASSERT_TRUE(game.runtime.Scenes().Load("Menu"));
    game.Frames(6);
    EXPECT_EQ(Vrenn_NotificationManager::Instance(), first);
    EXPECT_EQ(game.runtime.FindObjectsOfType<Vrenn_NotificationManager>().size(), 1u);
    // One from the first start and one from this Game's first manager; the two copies add none.
    EXPECT_EQ(log_.CountAny("Request to schedule notification finished successfully."), 2);
}

}  // namespace
