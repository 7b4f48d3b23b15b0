/*
 * Checks the text form of the notification schedule without a runtime or a file. Writing and
 * reading back must give an equal schedule, and input that breaks a rule must give a named problem
 * together with an empty schedule.
 */
#include <gtest/gtest.h>

#include "platform/native/NotificationSchedule.h"

namespace Platform::Native {
namespace {

TEST(NotificationSchedule, WhatIsWrittenReadsBackTheSame) {
    NotificationSchedule schedule;
    schedule.permission = AuthorizationStatus::Provisional;
    // The values are chosen to be awkward: quotes and a line break that need escaping, a due time
    // with a fraction, empty texts and a negative due time. The half-second interval is allowed
    // because that entry does not repeat.
    schedule.notifications = {{"notification-default", "Superhero", "Come back \"hero\"\n", 86400,
                               true, 1800000000.123456789},
                              {"once", "", "", 0.5, false, -1}};
    const ScheduleRead read = ParseSchedule(SerializeSchedule(schedule));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.schedule, schedule);
}

TEST(NotificationSchedule, ProblemsAreNamed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (const Case& c : {
             Case{"[]", "is not a JSON object"},
             Case{"{\"version\": 1, \"permission\": 9}", "not a known status"},
             Case{"{\"version\": 1, \"notifications\": [{\"identifier\": \"\", "
                  "\"intervalSeconds\": 90}]}",
                  "without an identifier"},
             Case{"{\"version\": 1, \"notifications\": [{\"identifier\": \"a\", "
                  "\"intervalSeconds\": 90}, {\"identifier\": \"a\", \"intervalSeconds\": 90}]}",
                  "appears twice"},
         }) {
        const ScheduleRead read = ParseSchedule(c.text);
        // Only part of the message is compared, so its wording around that part may change.
        EXPECT_NE(read.problem.find(c.problem), std::string::npos)
            << c.text << ": " << read.problem;
        // Nothing is kept from a rejected text: in the last case the first "a" is valid by itself,
        // yet it is dropped along with its duplicate.
        EXPECT_EQ(read.schedule, NotificationSchedule{}) << c.text;
    }
}

}  // namespace
}  // namespace Platform::Native
