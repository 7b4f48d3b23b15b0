/*
 * Checks each easing curve against one table: where it starts, where it ends, its value at half
 * time and that it never falls on the way. A new curve needs a row in the table to be covered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace Platform {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // Tells the curves apart, since they share their ends. In quad gives 0.5 squared, 0.25; in
    // expo gives 2 to the power of -5, 1/32.
    float atHalf;
};

// GoogleTest finds this by argument type and prints the name when a case fails.
void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << c.name;
}

class Eases : public testing::TestWithParam<EaseCase> {};

TEST_P(Eases, RunFromZeroToOneThroughTheirShape) {
    const EaseCase& c = GetParam();
    // Compared exactly: the bare exponential formula would give 1/1024 here, not zero.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
        const float value = Evaluate(c.ease, i / 100.0f);
        EXPECT_GE(value, previous) << i;
        previous = value;
    }
    // Progress outside 0..1 is clamped.
    EXPECT_EQ(Evaluate(c.ease, -1.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 2.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(All, Eases,
                         testing::Values(EaseCase{Ease::Linear, "linear", 0.5f},
                                         EaseCase{Ease::InQuad, "in quad", 0.25f},
                                         EaseCase{Ease::OutQuad, "out quad", 0.75f},
                                         EaseCase{Ease::InOutQuad, "in-out quad", 0.5f},
                                         EaseCase{Ease::InExpo, "in expo", 1.0f / 32},
                                         EaseCase{Ease::OutExpo, "out expo", 1.0f - 1.0f / 32}));

TEST(Ease, DefaultIsOutQuadAndNotANumberCountsAsTheEnd) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_EQ(Evaluate(Ease::InExpo, NAN), 1.0f);
}

}  // namespace
}  // namespace Platform
