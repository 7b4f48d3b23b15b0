/*
 * Tests local notifications by playing several runs of the game against one schedule file. A Game
 * wraps a runtime, and building another on the same folder acts as a restart, so permission and
 * reminders have to survive through the file alone. Answers come through callbacks on a later
 * frame, which is why the helpers step frames before they return a result. Due times follow a wall
 * clock that the tests move by hand, separately from the frame time that drives the runtime. What
 * was shown is read from the captured log and from the toast object in the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialogs.h"
#include "platform/native/LocalNotifications.h"
#include "platform/native/NotificationToast.h"
#include "tests/support/TempFolder.h"

namespace Platform::Native {
namespace {

// In seconds, like the intervals, so due times can be written as sums such as kStart + kDay.
constexpr double kStart = 1'800'000'000;  // a fixed wall-clock moment
constexpr double kDay = 24 * 3600;

// One run of the game: a runtime whose notifications live in the test's folder and whose wall
// clock the test holds. A new Game on the same folder is the next start; like the game, it
// begins delivering reminders at once unless told otherwise.
struct Game {
    // The file and the clock are set before delivery begins; otherwise reminders would be looked
    // up in another place or judged against another time.
    explicit Game(const std::filesystem::path& folder, double now = kStart, bool deliver = true) {
        Notifications().SetScheduleFile(folder / kScheduleFileName);
        runtime.Service<Engine::WallClock>().Set(now);
        if (deliver) Notifications().BeginDelivery();
    }
    LocalNotifications& Notifications() { return runtime.Service<LocalNotifications>(); }
    Engine::WallClock& Clock() { return runtime.Service<Engine::WallClock>(); }
    void Frame() { runtime.Step(1.0f / 60); }

    // Requests permission and answers the panel with `button` (none: expect no panel).
    std::optional<AuthorizationStatus> Ask(const char* button) {
        // Stays empty if the callback never runs, which a caller can tell apart from a refusal.
        std::optional<AuthorizationStatus> answer;
        Notifications().RequestPermission(
            {},
            [&](AuthorizationStatus status, const LocalNotifications::Error&) { answer = status; });
        // The panel is looked for only after a frame has run since the request.
        Frame();
        const AlertDialog* panel = runtime.Service<AlertDialogs>().Open();
        if (button) {
            EXPECT_NE(panel, nullptr);
            if (panel) {
                EXPECT_EQ(panel->Title(), kPermissionTitle);
            }
            EXPECT_TRUE(runtime.Service<AlertDialogs>().Press(button));
        } else {
            EXPECT_EQ(panel, nullptr) << "the player was asked again";
        }
        // These frames let the answer arrive. The callback writes to a local variable, so it has
        // to run before this function returns.
        Frame();
        Frame();
        return answer;
    }

    // Returns an empty error when the reminder was accepted, so EXPECT_FALSE on the result means
    // success. The starting text "no answer" makes a callback that never ran count as a failure
    // instead of passing as accepted.
    LocalNotifications::Error ScheduleReminder(const std::string& identifier, double seconds,
                                               bool repeats = true) {
        LocalNotifications::Error result = "no answer";
        Notifications().Schedule(LocalNotifications::CreateNotification(
                                     identifier, "Superhero", "Come back!", {seconds, repeats}),
                                 [&](const LocalNotifications::Error& error) { result = error; });
        Frame();
        return result;
    }

    Engine::Runtime runtime;
};

// Each test gets a fresh fixture and so its own folder and log. All Game objects within one test
// share that folder, which is how a restart finds the earlier schedule.
class LocalNotificationsTest : public ::testing::Test {
  protected:
    TestSupport::TempFolder folder{"native-notifications"};
    Engine::LogCapture log;
};

TEST_F(LocalNotificationsTest, PermissionIsAskedOnceAndRememberedAcrossARestart) {
    {
        Game game(folder.Path());
        std::optional<NotificationSettings> settings;
        game.Notifications().GetSettings([&](NotificationSettings s) { settings = s; });
        EXPECT_FALSE(settings) << "answered inside the call";
        game.Frame();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->authorizationStatus, AuthorizationStatus::NotDetermined);
        EXPECT_EQ(game.Ask(kPermissionAllow), AuthorizationStatus::Authorized);
        // Passing null expects that no panel opens, yet the callback must still report the
        // remembered status.
        EXPECT_EQ(game.Ask(nullptr), AuthorizationStatus::Authorized);
    }
    // The first Game is destroyed at the end of the block above, so what this one knows can only
    // have come from the file.
    Game next(folder.Path());
    EXPECT_EQ(next.Notifications().Permission(), AuthorizationStatus::Authorized);
    EXPECT_EQ(next.Ask(nullptr), AuthorizationStatus::Authorized);
}

TEST_F(LocalNotificationsTest, AnAnswerNeverRunsInsideAnotherAnswer) {
    Game game(folder.Path());
    game.Ask(kPermissionAllow);
    // Depth is 1 while the outer answer runs and 0 otherwise. A nested answer records depth + 1,
    // which gives 1 when it runs by itself and 2 when it runs inside the outer one.
    int depth = 0;
    int deepest = 0;
    std::vector<std::string> order;
    game.Notifications().GetSettings([&](NotificationSettings) {
        ++depth;
        order.push_back("settings");
        // Asking again from inside an answer: the next answer waits for the next frame.
        game.Notifications().Schedule(
            LocalNotifications::CreateNotification("again", "t", "b", {3600, true}),
            [&](const LocalNotifications::Error&) {
                deepest = std::max(deepest, depth + 1);
                order.push_back("schedule");
            });
        game.Notifications().GetSettings([&](NotificationSettings) {
            deepest = std::max(deepest, depth + 1);
            order.push_back("settings again");
        });
        // Only "settings" may be in the list here; a callback run directly by Schedule or
        // GetSettings would have added a second entry.
        EXPECT_EQ(order.size(), 1u) << "an answer ran inside the call that asked for it";
        --depth;
    });
    game.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"settings"}));
    // Both requests made during the first frame are answered in this one, in the order in which
    // they were made.
    game.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"settings", "schedule", "settings again"}));
    EXPECT_EQ(deepest, 1);
}

TEST_F(LocalNotificationsTest, ARefusalIsRememberedAndSchedulingThenAnswersWithAnError) {
    {
        Game game(folder.Path());
        // Scheduling does not open the permission panel by itself; without a decision it fails,
        // and the error names the current status.
        EXPECT_EQ(game.ScheduleReminder("notification-default", kDay),
                  "Notifications are not allowed (permission status NotDetermined)");
        EXPECT_EQ(game.Ask(kPermissionRefuse), AuthorizationStatus::Denied);
    }
    Game next(folder.Path());
    EXPECT_EQ(next.Ask(nullptr), AuthorizationStatus::Denied);
    EXPECT_EQ(next.ScheduleReminder("notification-default", kDay),
              "Notifications are not allowed (permission status Denied)");
    // The refused reminder must not have been stored to wait for a later permission.
    EXPECT_TRUE(next.Notifications().Scheduled().empty());
}

TEST_F(LocalNotificationsTest, TriggersThatCouldNeverFireAreRefusedInTheCallback) {
    Game game(folder.Path());
    game.Ask(kPermissionAllow);
    // NaN compares false with everything, so a plain "less than the minimum" check would let it
    // through; infinity passes such a check as well.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        bool repeats;
        bool accepted;
    };
    // A repeating trigger needs at least 60 seconds, so 59.9 fails and 60 passes. A one-off only
    // has to lie ahead, so 5 passes while 0 and -5 fail. The two accepted cases come last so that
    // the check after the loop can see which one remained.
    for (const Case& c : std::vector<Case>{{nan, true, false},
                                           {inf, true, false},
                                           {-inf, false, false},
                                           {59.9, true, false},
                                           {0, false, false},
                                           {-5, false, false},
                                           {60, true, true},
                                           {5, false, true}}) {
        // All cases share the identifier "r", so the accepted 5 second one-off replaces the 60
        // second repeat and leaves a single entry.
        const LocalNotifications::Error error = game.ScheduleReminder("r", c.seconds, c.repeats);
        EXPECT_EQ(!error.has_value(), c.accepted) << c.seconds << " repeats " << c.repeats;
    }
    // Only the accepted ones ever got in, the last replacing the one before.
    ASSERT_EQ(game.Notifications().Scheduled().size(), 1u);
    EXPECT_EQ(game.Notifications().Scheduled()[0].intervalSeconds, 5);
}

TEST_F(LocalNotificationsTest, SchedulingAnIdentifierAgainReplacesItAndCancelAllClears) {
    Game game(folder.Path());
    game.Ask(kPermissionAllow);
    EXPECT_FALSE(game.ScheduleReminder("notification-default", kDay));
    EXPECT_FALSE(game.ScheduleReminder("other", 3600));
    // Moves the clock between the two calls, to show that the replacement counts from its own
    // moment and not from the first call.
    game.Clock().Advance(100);
    EXPECT_FALSE(game.ScheduleReminder("notification-default", 2 * kDay));
    const auto& scheduled = game.Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // The replaced entry moves to the end of the list, behind "other", instead of keeping its
    // first position.
    EXPECT_EQ(scheduled[1].identifier, "notification-default");
    // 100 seconds plus two days of 86400 gives 172900 seconds after the start.
    EXPECT_EQ(scheduled[1].nextDue, kStart + 100 + 2 * kDay);
    game.Notifications().CancelAll();
    EXPECT_TRUE(game.Notifications().Scheduled().empty());
    // The first Game is still alive here, so the cancel must have been written at once and not
    // when the runtime is torn down.
    Game next(folder.Path());
    EXPECT_TRUE(next.Notifications().Scheduled().empty()) << "the cancel was not saved";
}

TEST_F(LocalNotificationsTest, AScheduleSurvivesARestartWithItsIdentifierAndInterval) {
    {
        Game game(folder.Path());
        game.Ask(kPermissionAllow);
        EXPECT_FALSE(game.ScheduleReminder("notification-default", kDay));
    }
    // Restarts an hour later. The due time must stay at kStart + kDay; counting the interval anew
    // from the restart would give an hour more, and a player who starts the game often would never
    // be reminded.
    Game next(folder.Path(), kStart + 3600);
    const auto& scheduled = next.Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].identifier, "notification-default");
    EXPECT_EQ(scheduled[0].intervalSeconds, kDay);
    EXPECT_TRUE(scheduled[0].repeats);
    EXPECT_EQ(scheduled[0].nextDue, kStart + kDay);
    next.Frame();
    EXPECT_EQ(log.CountAny("Notification \"notification-default\""), 0) << "fired too early";
}

TEST_F(LocalNotificationsTest, ARepeatingReminderComesDueOnceEachIntervalOfALongRun) {
    Game game(folder.Path());
    game.Ask(kPermissionAllow);
    EXPECT_FALSE(game.ScheduleReminder("hourly", 3600));
    // One second short of the interval. The frames that follow do not move the wall clock; if they
    // did, the reminder would already be due.
    game.Clock().Advance(3599);
    game.runtime.Advance(1);
    EXPECT_EQ(log.CountAny("Notification \"hourly\": Superhero: Come back!"), 0);
    game.Clock().Advance(1);
    game.runtime.Advance(1);
    EXPECT_EQ(log.CountAny("Notification \"hourly\": Superhero: Come back!"), 1);
    EXPECT_NE(game.runtime.Find("NotificationToast"), nullptr);
    // The clock is now 7200 seconds past the start, exactly the second due time, so the next one
    // is at 10800.
    game.Clock().Advance(3600);
    game.runtime.Advance(10);
    EXPECT_EQ(log.CountAny("Notification \"hourly\": Superhero: Come back!"), 2);
    ASSERT_EQ(game.Notifications().Scheduled().size(), 1u);
    EXPECT_EQ(game.Notifications().Scheduled()[0].nextDue, kStart + 3 * 3600);
    // The toast leaves by itself, even with the game's time stopped.
    game.runtime.GetTime().timeScale = 0;
    game.runtime.Advance(kToastSeconds + 1);
    EXPECT_EQ(game.runtime.Find("NotificationToast"), nullptr);
}

TEST_F(LocalNotificationsTest, OneThatCameDueWhileClosedShowsOnceAtTheNextStart) {
    {
        Game game(folder.Path());
        game.Ask(kPermissionAllow);
        EXPECT_FALSE(game.ScheduleReminder("notification-default", kDay));
        EXPECT_FALSE(game.ScheduleReminder("once", 600, false));
    }
    // Two days later: the daily reminder was missed twice, yet it is shown once.
    Game next(folder.Path(), kStart + 2 * kDay);
    next.Frame();
    EXPECT_EQ(log.CountAny("Notification \"notification-default\""), 1);
    EXPECT_EQ(log.CountAny("Notification \"once\""), 1);
    const auto& scheduled = next.Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "a one-off reminder stayed after firing";
    EXPECT_EQ(scheduled[0].nextDue, kStart + 3 * kDay);
    // Further frames must not make up for the second missed showing.
    next.runtime.Advance(2);
    EXPECT_EQ(log.CountAny("Notification \"notification-default\""), 1);
}

TEST_F(LocalNotificationsTest, ARuntimeThatNeverUsesTheServiceNeitherReadsTheFileNorShowsAnything) {
    {
        Game game(folder.Path());
        game.Ask(kPermissionAllow);
        EXPECT_FALSE(game.ScheduleReminder("once", 600, false));
    }
    const std::filesystem::path file = folder.Path() / kScheduleFileName;
    // Keeps the exact bytes, so that even a rewrite with equivalent contents would be noticed
    // below.
    const auto before = Engine::Files::ReadAll(file, 1 << 20);
    ASSERT_TRUE(before);
    // A runtime has the service from its start, as every runtime does; a test that never asks
    // anything of it is left alone, although a reminder is due.
    Game other(folder.Path(), kStart + kDay, false);
    other.runtime.Advance(1);
    EXPECT_EQ(log.CountAny("Notification \"once\""), 0);
    EXPECT_EQ(other.runtime.Find("NotificationToast"), nullptr);
    EXPECT_EQ(Engine::Files::ReadAll(file, 1 << 20), before) << "the schedule was rewritten";
    // Once the game begins delivery, the reminder shows on the next frame and is used up.
    other.Notifications().BeginDelivery();
    other.Frame();
    EXPECT_EQ(log.CountAny("Notification \"once\""), 1);
    EXPECT_TRUE(other.Notifications().Scheduled().empty());
}

TEST_F(LocalNotificationsTest, ADamagedScheduleFileIsReplacedWithAnEmptyOne) {
    // Produces a valid file with a granted permission and one reminder; the damaged variants are
    // made from it, and it shows what is lost when a file is rejected.
    Game reference(folder.Path());
    reference.Ask(kPermissionAllow);
    EXPECT_FALSE(reference.ScheduleReminder("notification-default", kDay));
    const std::filesystem::path file = folder / kScheduleFileName;
    const std::string sound = *Engine::Files::ReadAll(file, kMaxScheduleBytes);
    std::string future = sound;
    // 12 is the length of the text being replaced. The search relies on the exact spacing the
    // serializer writes; if the text were absent, replace would throw.
    future.replace(future.find("\"version\": 1"), 12, "\"version\": 2");
    ASSERT_NE(future, sound);
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // The cases range from bytes that are no JSON to well-formed JSON with a wrong version or a
    // bad entry. The last one repeats every second, below the 60 second minimum, and that single
    // entry condemns the whole file.
    for (const Case& c :
         std::vector<Case>{{"garbage", "\x01\xfe not json at all", "is not a JSON object"},
                           {"truncated", sound.substr(0, sound.size() / 2), "is not a JSON object"},
                           {"future version", future, "of version 2"},
                           {"no version", "{\"notifications\": []}", "has no version"},
                           {"bad entry",
                            "{\"version\":1,\"notifications\":[{\"identifier\":\"x\","
                            "\"intervalSeconds\":1,\"repeats\":true,\"nextDue\":5}]}",
                            "at least 60 seconds"}}) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(file, c.bytes));
        // Clears the warnings of the previous case, so the count of 1 below belongs to this file
        // only.
        log.Clear();
        Game game(folder.Path());
        EXPECT_TRUE(game.Notifications().Scheduled().empty()) << c.name;
        // The permission is lost together with the reminders, so the player would be asked again.
        EXPECT_EQ(game.Notifications().Permission(), AuthorizationStatus::NotDetermined);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.problem), 1) << c.name;
        // The replacement is already on disk before the first frame, so the next start would not
        // warn again.
        EXPECT_EQ(*Engine::Files::ReadAll(file, kMaxScheduleBytes), SerializeSchedule({}))
            << c.name << ": the damaged file stayed";
        game.Frame();
    }
}

}  // namespace
}  // namespace Platform::Native
