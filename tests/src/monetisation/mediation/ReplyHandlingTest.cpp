// Replies the product server never sends (garbage, half replies, stalls, HTTP errors), served
// by a loopback server of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/ServerAdIds.h"
#include "tests/engine/net/TestServer.h"
#include "tests/src/monetisation/mediation/ServerExchangeSupport.h"

namespace {

using namespace ZelvoInteractive;
using Plexa::KeshSettings;
using Plexa::ServerAdIdsOutcome;

// The values under test differ from the good replies below, so an assertion can tell authored from
// received: the timer is 25 and off here, while kGoodBanners brings 40. No Platform is given, and
// the form test shows that such a build reports itself as Google.
constexpr const char* kAuthored = R"({"UserSignature": "a9f3c2e1d4b5",
    "MEDKEY_Google": "authored-key", "TimerValue": 25, "EnableTimer": false,
    "AdmobIDs_Google": {"AppID": "authored-app"}})";

// Tests put the wanted answer in body_ and status_, run an exchange, and read the posted form back
// from form_. The route handlers capture this and look at those fields when a request arrives, so
// one registration in SetUp() serves any number of replies within a test.
class ReplyHandlingTest : public MediationTest::ExchangeFixture {
  protected:
    void SetUp() override {
        Author(kAuthored);
        auto& routes = server_.Routes();
        // One request per connection, so stopping the server never waits on a kept-alive one.
        routes.set_keep_alive_max_count(1);
        routes.Post("/kesh/fetchServerAdIds.php",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        form_ = request.body;
                        response.status = status_;
                        response.set_content(body_, "text/plain");
                    });
        // Sends the headers, then nothing: only the client's stall rule can end it.
        routes.Post("/stall/kesh/fetchServerAdIds.php", [this](const httplib::Request&,
                                                               httplib::Response& response) {
            // The provider blocks at the gate before writing a byte to the sink, so the client has
            // headers and no body. Returning false afterwards abandons the response instead of
            // completing it, which keeps it from ever looking like a finished empty reply.
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink&) {
                server_.WaitAtGate();
                return false;
            });
        });
        // Starting comes last because the routes have to be in place before the server accepts a
        // connection.
        server_.Start();
    }

    // Both fields are set before the request is posted, since the handler reads them while
    // ExchangeWith() is stepping frames. The default of 200 is written too, so an error status
    // from an earlier call does not carry over.
    Plexa::ServerAdIdsResult Reply(std::string body, int status = 200) {
        body_ = std::move(body);
        status_ = status;
        // The path of the base address picks the route: "/" leads to the handler that answers from
        // body_, "/stall/" to the one that never sends a body.
        return ExchangeWith(server_.Url("/"));
    }

    EngineTest::TestServer server_;
    std::string body_;
    int status_ = 200;
    std::string form_;
};

constexpr const char* kGoodBanners =
    R"({"Data":[{"Platform":"Google","BannerSize":3,"BannerPosition":1,"AdTimer":40}]})";
constexpr const char* kGoodIds =
    R"({"Data":[{"Platform":"Google","Network":"ISKey","AdKey":"server-key"}]})";

// The table also pins the order of the checks. A capitalised failure word is looked for in the
// whole text before any line is parsed: "Sync Failed" followed by a good identifier line is a
// FailureReply, not Unreadable, and so are two well-formed lines whose AdKey is "Invalid".
TEST_F(ReplyHandlingTest, FailuresChangeNothing) {
    struct Case {
        const char* name;
        std::string body;
        ServerAdIdsOutcome outcome;
        const char* message;  // null: any text
    } cases[] = {
        {"refusal", "Project not found: Invalid ProjectId", ServerAdIdsOutcome::FailureReply,
         "Project not found: Invalid ProjectId"},
        {"failed", std::string("Sync Failed\n") + kGoodIds, ServerAdIdsOutcome::FailureReply,
         nullptr},
        {"failure word inside the rows",
         std::string(kGoodBanners) + "\n" +
             R"({"Data":[{"Platform":"Google","Network":"ISKey","AdKey":"Invalid"}]})",
         ServerAdIdsOutcome::FailureReply, nullptr},
        {"no data", "No Data", ServerAdIdsOutcome::NoData,
         "Mediation data is not available on the server for this project!"},
        {"empty", "", ServerAdIdsOutcome::Unreadable,
         "The mediation data reply cannot be read: it has fewer than two lines; the "
         "identifiers are left as they were"},
        {"one line", kGoodBanners, ServerAdIdsOutcome::Unreadable, nullptr},
        {"garbage", "<html><body>502 Bad Gateway</body></html>\n<p>",
         ServerAdIdsOutcome::Unreadable, nullptr},
        {"first line not a list", std::string("{\"Rows\":[]}\n") + kGoodIds,
         ServerAdIdsOutcome::Unreadable,
         "The mediation data reply cannot be read: its first line is not a \"Data\" list of "
         "banner rows; the identifiers are left as they were"},
        {"second line garbage", std::string(kGoodBanners) + "\nnot json",
         ServerAdIdsOutcome::Unreadable,
         "The mediation data reply cannot be read: its second line is not a \"Data\" list of "
         "identifier rows; the identifiers are left as they were"},
        {"lines swapped the wrong way round", std::string(kGoodBanners) + "\n{\"Data\":7}",
         ServerAdIdsOutcome::Unreadable, nullptr},
    };
    // All cases run against the same settings object, so the snapshot is retaken per case; a
    // change made by one reply is then reported under that case's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Snapshot();
        const Plexa::ServerAdIdsResult result = Reply(c.body);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.message) {
            EXPECT_EQ(result.message, c.message);
        }
        // A failure reply is handed back whole, line breaks included. This covers the rows with a
        // null message: "Sync Failed" must come back together with the identifier line after it.
        if (c.outcome == ServerAdIdsOutcome::FailureReply) {
            EXPECT_EQ(result.message, c.body);
        }
        EXPECT_EQ(Snapshot(), before);
    }
}

// The body would be applied if it came with 200, so the status alone must decide the outcome
// before the text is looked at.
TEST_F(ReplyHandlingTest, HttpErrorGivesTheStatusLineAndChangesNothing) {
    const std::string before = Snapshot();
    const Plexa::ServerAdIdsResult result = Reply(std::string(kGoodBanners) + "\n" + kGoodIds, 500);
    EXPECT_EQ(result.outcome, ServerAdIdsOutcome::RequestFailed);
    EXPECT_NE(result.message.find("500"), std::string::npos) << result.message;
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ReplyHandlingTest, StalledReplyEndsAsARequestFailureAndChangesNothing) {
    // Set before the request is posted. One second keeps the stall well inside the 30 seconds
    // ExchangeWith() waits, after which its own IsDone() check would fail the test.
    client_.Settings().stallSeconds = 1;
    const std::string before = Snapshot();
    const Plexa::ServerAdIdsResult result = ExchangeWith(server_.Url("/stall/"));
    EXPECT_EQ(result.outcome, ServerAdIdsOutcome::RequestFailed);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(Snapshot(), before);
}

// The key contains both words in small letters, and the reply is still applied and the key stored
// unchanged. Compare the "Invalid" key in FailuresChangeNothing, which turns the whole reply into
// a failure.
TEST_F(ReplyHandlingTest, FailureWordsCountOnlyWithTheirCapitals) {
    // "failed" and "invalid" in small letters are data here, unlike the kit's error test.
    const Plexa::ServerAdIdsResult result =
        Reply(std::string(kGoodBanners) + "\n" +
              R"({"Data":[{"Platform":"Google","Network":"ISKey","AdKey":"failed-invalid-key"}]})");
    ASSERT_EQ(result.outcome, ServerAdIdsOutcome::Applied) << result.message;
    EXPECT_EQ(KeshSettings::GetMediationKey(), "failed-invalid-key");
    EXPECT_FLOAT_EQ(KeshSettings::GetAdTimer(), 40.0f);
    // The row's size 3 reads back as BANNER, and its AdTimer of 40 has replaced the authored 25.
    EXPECT_EQ(KeshSettings::Instance().BannerSize, Plexa::BannerSizes::BANNER);
}

// Matching is exact, so "google" and "iskey" count as unknown. The usable FBAppId and ISKey rows
// stand after the skipped ones, which shows that a skipped row does not end the reading. The reply
// also ends its first line with a carriage return and closes with a newline, and neither may make
// it unreadable.
TEST_F(ReplyHandlingTest, UnknownPlatformsAndNetworksAreSkipped) {
    const Plexa::ServerAdIdsResult result =
        Reply(R"({"Data":[{"Platform":"Windows","BannerSize":1,"BannerPosition":1,"AdTimer":99},)"
              R"({"Platform":"google","BannerSize":1,"BannerPosition":1,"AdTimer":98}]})"
              "\r\n"
              R"({"Data":[{"Platform":"Google","Network":"iskey","AdKey":"lower"},)"
              R"({"Platform":"Windows","Network":"ISKey","AdKey":"windows"},)"
              R"({"Platform":"Google","Network":"Unknown","AdKey":"x"},)"
              R"({"Platform":"Google","Network":"FBAppId","AdKey":"fb"},)"
              R"({"Platform":"Google","Network":"ISKey","AdKey":"good"}]})"
              "\n");
    ASSERT_EQ(result.outcome, ServerAdIdsOutcome::Applied) << result.message;
    const KeshSettings& s = KeshSettings::Instance();
    EXPECT_EQ(s.MEDKEY_Google, "good");
    EXPECT_EQ(s.Google_IDs.FBAppId, "fb");
    EXPECT_EQ(s.MEDKEY_Apple, "");
    // Rows of unknown platforms neither fill a row nor turn pacing on.
    EXPECT_FALSE(KeshSettings::IsAdTimerEnabled());
    EXPECT_FLOAT_EQ(KeshSettings::GetAdTimer(), 25.0f);
}

TEST_F(ReplyHandlingTest, FormReachesTheServerInItsOrder) {
    // The reply does not matter here and its result is dropped; the handler has stored the request
    // body in form_ by the time Reply() returns.
    Reply("No Data");
    // Comparing the raw body pins the field order as well as the values. The signature comes from
    // kAuthored, the project number from the ExchangeFixture constructor.
    EXPECT_EQ(form_, "Signature=a9f3c2e1d4b5&ProjectId=1001&Platform=Google");
}

}  // namespace
