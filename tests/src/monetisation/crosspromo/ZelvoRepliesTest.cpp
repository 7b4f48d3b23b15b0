/*
 * Feeds raw reply bodies to three readers and checks how each tells usable data from error text
 * and malformed input. The readers cover the base address, the project list with its promo texts,
 * and the ad link rows. Each returns a struct with a verdict beside the parsed data, and the tests
 * check the verdict before relying on the data. No server or fixture is involved, and the calls do
 * not depend on each other.
 */
#include "src/monetisation/crosspromo/ZelvoReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZelvoInteractive::ZelvoAds;

TEST(ZelvoReplies, BaseAddressIsOneHttpAddress) {
    struct Case {
        const char* body;
        const char* address;  // null: refused
    };
    // Outer whitespace is trimmed and a missing final slash is added, so ".../promo" becomes
    // ".../promo/". Whitespace inside the address, an empty host or another scheme refuses the
    // whole body.
    const Case cases[] = {
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"https://cdn.example/promo", "https://cdn.example/promo/"},
        {"  https://cdn.example/\r\n", "https://cdn.example/"},
        {"Invalid signature", nullptr},
        {"<html><body>502 Bad Gateway</body></html>", nullptr},
        {"ftp://cdn.example/", nullptr},
        {"file:///etc/", nullptr},
        {"http://", nullptr},
        {"http:///etc/", nullptr},
        {"http://cdn.example/ two", nullptr},
        {"http://cdn.example/\nhttp://other.example/", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const BaseAddressReply reply = ReadBaseAddressReply(c.body);
        EXPECT_EQ(reply.valid, c.address != nullptr) << c.body;
        // A null address marks a refusal and must not reach the string comparison below.
        if (c.address) {
            EXPECT_EQ(reply.address, c.address) << c.body;
        }
    }
}

TEST(ZelvoReplies, ProjectsComeFromTheIdsOfLineOneInOrder) {
    // Line one gives the ids and line two the promo texts. The promos name 9 before 7, which shows
    // that the project order comes from line one alone.
    const ProjectsReply reply = ReadProjectsReply(
        R"({"Data":[{"Id":7},{"Id":9}]})"
        "\r\n"
        R"({"Data":[{"Project":9,"PromoMessage":"Nine!"},{"Project":7,"PromoMessage":"Seven"}]})");
    ASSERT_EQ(reply.outcome, ProjectsReplyOutcome::Projects) << reply.problem;
    EXPECT_EQ(reply.projects, (std::vector<int32_t>{7, 9}));
    ASSERT_EQ(reply.promos.size(), 2u);
    EXPECT_EQ(reply.promos[0].Project, 9);
    EXPECT_EQ(reply.promos[0].PromoMessage, "Nine!");
}

TEST(ZelvoReplies, ProjectsReplyOutcomes) {
    struct Case {
        const char* body;
        ProjectsReplyOutcome outcome;
    };
    // A readable first line does not rescue the reply: the second line can still make it an error
    // word or unreadable, and leaving it out is unreadable too. Two empty lists are a valid
    // answer.
    const Case cases[] = {
        {"Invalid signature", ProjectsReplyOutcome::ErrorWord},
        {"Project not found: Invalid ProjectId", ProjectsReplyOutcome::ErrorWord},
        {"{\"Data\":[{\"Id\":7}]}\nSorry, try later", ProjectsReplyOutcome::ErrorWord},
        {"{\"Data\":[]}\nNo Promo Message Synced", ProjectsReplyOutcome::NoPromoMessage},
        {"{\"Data\":[{\"Id\":7}]}", ProjectsReplyOutcome::Unreadable},
        {"[7, 9]\n{\"Data\":[]}", ProjectsReplyOutcome::Unreadable},
        {"{\"Data\":[{\"Id\":7}]}\nnot json", ProjectsReplyOutcome::Unreadable},
        {"{\"Data\":[]}\n{\"Data\":[]}", ProjectsReplyOutcome::Projects},
    };
    for (const Case& c : cases) {
        const ProjectsReply reply = ReadProjectsReply(c.body);
        EXPECT_EQ(reply.outcome, c.outcome) << c.body;
        if (c.outcome != ProjectsReplyOutcome::Projects) {
            // Holds even where line one parsed: the id 7 is not handed out with a failed outcome.
            EXPECT_TRUE(reply.projects.empty());
        }
    }
}

TEST(ZelvoReplies, AdUrlsReplyReadsRowsOrRefuses) {
    const AdUrlsReply rows =
        ReadAdUrlsReply(R"({"Data":[{"Name":"Sky","Project":7,"AdType":1,"FileLink":"7/icon.png",)"
                        R"("DownloadLink":"https://store.example/sky"}]})");
    ASSERT_EQ(rows.outcome, AdUrlsReplyOutcome::Rows);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].Name, "Sky");
    EXPECT_EQ(rows.rows[0].AdType, 1);
    EXPECT_EQ(rows.rows[0].FileLink, "7/icon.png");

    EXPECT_EQ(ReadAdUrlsReply("Invalid Count").outcome, AdUrlsReplyOutcome::ErrorWord);
    EXPECT_EQ(ReadAdUrlsReply("Signature mismatch").outcome, AdUrlsReplyOutcome::ErrorWord);
    // Well-formed JSON without "Data" is unreadable, and so is an empty body; neither passes as a
    // reply with zero rows.
    EXPECT_EQ(ReadAdUrlsReply("{\"Rows\":[]}").outcome, AdUrlsReplyOutcome::Unreadable);
    EXPECT_EQ(ReadAdUrlsReply("").outcome, AdUrlsReplyOutcome::Unreadable);
}

}  // namespace
