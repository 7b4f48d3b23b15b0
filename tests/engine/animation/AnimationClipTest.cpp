/*
 * Plays clips through ClipPlayback in chosen steps and checks which events and clip ends each step
 * passes, and in what order. Play writes the two callbacks of Advance down as one string per step,
 * which the table of cases compares with what it expects. The tests after the table call Advance
 * directly, to look at the time, the stop signal and the limit on short loops. The last one checks
 * how AnimationClip repairs bad data when it is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayback.h"
#include "engine/log/Log.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace Engine {
namespace {

using Testing::Clip;

// Plays `clip` in the given steps and returns what each step passed, as "name" for events and
// "|" for clip ends, one string per step.
std::vector<std::string> Play(const std::shared_ptr<const AnimationClip>& clip,
                              const std::vector<double>& steps) {
    // One playback serves all steps, so the play head carries over and the steps add up: 0.4, 0.2
    // and 0.6 end at 1.2 seconds.
    ClipPlayback playback(clip);
    std::vector<std::string> seen;
    for (double step : steps) {
        std::string passed;
        playback.Advance(
            step,
            [&](const AnimationEvent& event) {
                passed += event.name;
                // True lets the step go on. False would stop it and hide the later events and the
                // end from the result.
                return true;
            },
            [&] {
                passed += "|";
                return true;
            });
        // Steps that pass nothing add an empty string, which keeps each result at the index of its
        // step.
        seen.push_back(passed);
    }
    return seen;
}

// One row of the table. `expected` needs one string for each entry of `steps`, or the vectors
// differ in size and the case fails.
struct PlaybackCase {
    const char* label;
    float length;
    bool loop;
    std::vector<AnimationEvent> events;
    std::vector<double> steps;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PlaybackCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const PlaybackCase& c, std::ostream* out) {
    *out << c.label;
}

class ClipPlaybackCases : public testing::TestWithParam<PlaybackCase> {};

TEST_P(ClipPlaybackCases, PassesEventsAndEndsInOrder) {
    const PlaybackCase& c = GetParam();
    EXPECT_EQ(Play(Clip("clip", c.length, c.loop, c.events), c.steps), c.expected) << c.label;
}

// A step includes its end point but not its start, except that time 0 belongs to the first step.
// With length 0.5 and an event at 0.25, a step of 1.3 passes 0.25, 0.5, 0.75, 1.0 and 1.25, which
// gives "a|a|a". In the loop without events the steps add up to 0.4, 0.8, 1.2, 2.0, 2.0, 4.5 and
// 5.0. The end at 2.0 is reported by the step that lands on it and not again by the empty step
// after it.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipPlaybackCases,
    testing::Values(PlaybackCase{"an event fires when the play head passes its time, once",
                                 1.0f,
                                 false,
                                 {{0.5f, "a"}},
                                 {0.4, 0.2, 0.6, 1.0},
                                 {"", "a", "|", ""}},
                    PlaybackCase{"an event at 0 fires on the first step, even an empty one",
                                 1.0f,
                                 false,
                                 {{0.0f, "a"}},
                                 {0.0, 0.5},
                                 {"a", ""}},
                    PlaybackCase{"an event at the end fires before the clip's end",
                                 1.0f,
                                 false,
                                 {{1.0f, "a"}},
                                 {1.0, 1.0},
                                 {"a|", ""}},
                    PlaybackCase{"a step that lands exactly on an event fires it once",
                                 1.0f,
                                 false,
                                 {{0.5f, "a"}},
                                 {0.5, 0.25},
                                 {"a", ""}},
                    PlaybackCase{"events of one step fire in time order",
                                 1.0f,
                                 false,
                                 {{0.6f, "b"}, {0.2f, "a"}},
                                 {1.5},
                                 {"ab|"}},
                    PlaybackCase{"a loop fires its events and its end every cycle",
                                 1.0f,
                                 true,
                                 {{0.5f, "a"}},
                                 {0.6, 1.0, 1.0},
                                 {"a", "|a", "|a"}},
                    PlaybackCase{"a loop passing several cycles in one step fires each",
                                 0.5f,
                                 true,
                                 {{0.25f, "a"}},
                                 {1.3},
                                 {"a|a|a"}},
                    PlaybackCase{"a loop fires an event at 0 again after each end",
                                 1.0f,
                                 true,
                                 {{0.0f, "s"}},
                                 {0.5, 0.5, 0.5},
                                 {"s", "|s", ""}},
                    PlaybackCase{"a loop without events reports each end once, in its step",
                                 1.0f,
                                 true,
                                 {},
                                 {0.4, 0.4, 0.4, 0.8, 0.0, 2.5, 0.5},
                                 {"", "", "|", "|", "", "||", "|"}},
                    PlaybackCase{"a clip without events that does not loop ends once",
                                 1.0f,
                                 false,
                                 {},
                                 {0.5, 0.5, 0.5, 3.0},
                                 {"", "|", "", ""}},
                    PlaybackCase{
                        "a clip of no length fires its events and its end on the first step",
                        0.0f,
                        false,
                        {{0.0f, "a"}},
                        {0.0, 1.0},
                        {"a|", ""}}));

TEST(ClipPlayback, ReportsTimeInLengthsAndHoldsAClipThatDoesNotLoop) {
    ClipPlayback playback(Clip("clip", 2.0f));
    auto none = [](const AnimationEvent&) { return true; };
    auto end = [] { return true; };
    EXPECT_DOUBLE_EQ(playback.NormalizedTime(), 0.0);
    playback.Advance(1.0, none, end);
    // One second of a clip of two seconds is half a length.
    EXPECT_DOUBLE_EQ(playback.NormalizedTime(), 0.5);
    EXPECT_FALSE(playback.Finished());
    playback.Advance(2.0, none, end);
    // The time goes on counting past the end: 3 seconds over a length of 2 gives 1.5, not 1.
    EXPECT_DOUBLE_EQ(playback.NormalizedTime(), 1.5);
    EXPECT_TRUE(playback.Finished());
}

// Over many frames of a length that does not divide the clip's, each end of a loop comes in
// the step whose play passes it, and only there.
TEST(ClipPlayback, ALoopWithoutEventsEndsInTheStepThatCrossesEachCycle) {
    // Against a length of 0.37 the first two steps take many frames per cycle, while 0.9 crosses
    // two or three ends at once.
    for (double step : {1.0 / 60, 0.0173, 0.9}) {
        SCOPED_TRACE(step);
        ClipPlayback playback(Clip("clip", 0.37f, true));
        int total = 0;
        for (int i = 0; i < 600; ++i) {
            // The whole part of the normalized time is the number of finished cycles, so its
            // growth over a step is the number of ends that step must report.
            const double before = std::floor(playback.NormalizedTime());
            int ends = 0;
            playback.Advance(
                step, [](const AnimationEvent&) { return true; },
                [&] {
                    ++ends;
                    return true;
                });
            EXPECT_EQ(ends, std::floor(playback.NormalizedTime()) - before) << "step " << i;
            total += ends;
        }
        // Catches an end that was lost or doubled across the whole run.
        EXPECT_EQ(total, static_cast<int>(std::floor(playback.NormalizedTime())));
    }
}

TEST(ClipPlayback, ACallThatReturnsFalseStopsTheStep) {
    // The step of 1.0 covers both events and the end, so "b" and the end stay away just because
    // the first handler returned false.
    ClipPlayback playback(Clip("clip", 1.0f, false, {{0.1f, "a"}, {0.2f, "b"}}));
    std::string seen;
    bool ended = false;
    playback.Advance(
        1.0,
        [&](const AnimationEvent& event) {
            seen += event.name;
            return false;
        },
        [&] {
            ended = true;
            return true;
        });
    EXPECT_EQ(seen, "a");
    EXPECT_FALSE(ended);
}

TEST(ClipPlayback, AVeryShortLoopFiresABoundedNumberOfCyclesPerStep) {
    // A step of 10 seconds holds 10000 cycles of this clip. The bound keeps one long frame from
    // calling handlers thousands of times.
    ClipPlayback playback(Clip("clip", 0.001f, true, {{0.0f, "a"}}));
    int events = 0;
    playback.Advance(
        10.0,
        [&](const AnimationEvent&) {
            ++events;
            return true;
        },
        [] { return true; });
    EXPECT_GT(events, 0);
    EXPECT_LE(events, 100);
}

TEST(AnimationClip, RepairsBadDataWithAWarning) {
    // Must exist before the clips, so that the warnings raised while they are built are caught.
    LogCapture log;
    // The length becomes 0 and the loop is dropped, since a loop of no length would have no end.
    // "late" at 0.5 then lies past the end and moves to 0, and the event without a name is
    // removed.
    AnimationClip negative("neg", -1.0f, true, {{0.5f, "late"}, {0.0f, ""}});
    EXPECT_EQ(negative.Length(), 0.0f);
    EXPECT_FALSE(negative.Loop());
    // An assertion that ends the test, because the next check reads element 0.
    ASSERT_EQ(negative.Events().size(), 1u);
    EXPECT_EQ(negative.Events()[0].time, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"neg\" has an invalid length"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has an event without a name"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"late\" of clip \"neg\" lies outside"));

    AnimationClip beyond("beyond", 1.0f, false, {{2.0f, "end"}});
    // An event past the end moves to the end, here from 2 to 1, and keeps its place in the clip.
    EXPECT_EQ(beyond.Events()[0].time, 1.0f);
}

}  // namespace
}  // namespace Engine
