/*
 * Runs the HTTP client against a real server on loopback and checks what a request reports when it
 * ends: outcome, status, body and error text. A request starts with a call on the client and
 * normally ends while the test steps the runtime, so most tests step frames until `IsDone`.
 * Handlers run on the server's threads, and a gate lets a test hold a reply back until it chooses.
 * The form-encoding test stands apart and needs neither server nor runtime.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "tests/engine/net/TestServer.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::HttpOutcome;
using Engine::HttpRequest;
using namespace std::chrono_literals;

// Each test gets a fresh server, runtime and client, so limits changed in one test do not reach
// another. The server is declared before the runtime and is therefore destroyed after it, which
// means that the client goes while the server can still answer.
class Http : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& routes = server.Routes();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        routes.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the text contains a zero byte; without it the string
            // would end after four bytes instead of six.
            res.set_content(std::string("\x89PNG\0\xff", 6), "image/png");
        });
        routes.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2000, 'x'), "text/plain");
        });
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        routes.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            server.WaitAtGate();
            res.set_content("finally", "text/plain");
        });
        // Sends the headers, then nothing: only the stall rule can end it.
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink&) {
                server.WaitAtGate();
                // Ends the transfer once the gate opens or its wait runs out, so the handler does
                // not ask to be called again.
                return false;
            });
        });
        routes.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            // Written on a server thread. Tests read these strings only after the request has
            // finished, when the handler is through with them.
            receivedBody = req.body;
            receivedType = req.get_header_value("Content-Type");
            receivedSignature = req.get_param_value("Signature");
            res.set_content("ok", "text/plain");
        });
        server.Start();
    }

    // Steps frames (with a little real time between them) until the request is done.
    int StepUntilDone(const HttpRequest& request) {
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            runtime.Step(1.0f / 60.0f);
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }

    // Also returns when the deadline passes with the request unfinished, so callers must check the
    // outcome before they trust the rest.
    std::shared_ptr<HttpRequest> GetAndWait(const std::string& path) {
        auto request = client.Get(server.Url(path));
        StepUntilDone(*request);
        return request;
    }

    EngineTest::TestServer server;
    Engine::Runtime runtime;
    Engine::HttpClient& client = runtime.Service<Engine::HttpClient>();
    std::string receivedBody, receivedType, receivedSignature;
};

TEST_F(Http, GetSucceedsWithTextBytesAndStatus) {
    auto request = GetAndWait("/hello");
    EXPECT_EQ(request->Outcome(), HttpOutcome::Success);
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "hello world");
    EXPECT_EQ(request->ErrorText(), "");
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(client.ActiveCount(), 0u);

    auto binary = GetAndWait("/binary");
    // Has to hold before the bytes are indexed, so it ends the test on failure. Bytes 4 and 5 show
    // that neither a zero nor a value above 127 was altered.
    ASSERT_EQ(binary->Bytes().size(), 6u);
    EXPECT_EQ(binary->Bytes()[4], 0x00);
    EXPECT_EQ(binary->Bytes()[5], 0xff);
}

TEST_F(Http, PostSendsFieldsInOrderAndEscaped) {
    // The signature holds characters with a meaning of their own in a form (&, =, +, %) and a
    // letter outside ASCII.
    auto request = client.Post(server.Url("/form"), {{"ProjectId", "12"},
                                                     {"Signature", "a b&c=d+e/é%"},
                                                     {"Version", "1.0.3"},
                                                     {"Platform", "Google"},
                                                     {"Empty", ""}});
    StepUntilDone(*request);
    ASSERT_EQ(request->Outcome(), HttpOutcome::Success) << request->ErrorText();
    EXPECT_EQ(request->Text(), "ok");
    // A space becomes %20 and not a plus sign, and é becomes %C3%A9, its two bytes in UTF-8. The
    // empty field is still sent, as a name with nothing after the equals sign.
    EXPECT_EQ(receivedBody,
              "ProjectId=12&Signature=a%20b%26c%3Dd%2Be%2F%C3%A9%25&Version=1.0.3&Platform=Google"
              "&Empty=");
    EXPECT_EQ(receivedType, "application/x-www-form-urlencoded");
    EXPECT_EQ(receivedSignature, "a b&c=d+e/é%") << "the server decodes what we encoded";
}

TEST_F(Http, PostBodySendsTheBytesAsTheyStandWithTheirType) {
    // Contains &, =, %, a space and a line break, which form encoding would change; a body sent as
    // it stands must keep them.
    const std::string document = "[{\"a\":\"x&y=z %\"},\n{}]";
    auto request = client.PostBody(server.Url("/form"), document, "application/json");
    StepUntilDone(*request);
    ASSERT_EQ(request->Outcome(), HttpOutcome::Success) << request->ErrorText();
    EXPECT_EQ(receivedBody, document);
    EXPECT_EQ(receivedType, "application/json");
}

TEST(FormEncoding, EscapesEverythingButUnreservedBytes) {
    EXPECT_EQ(Engine::EncodeForm({}), "");
    EXPECT_EQ(Engine::EncodeForm({{"k", "AZaz09-._~"}}), "k=AZaz09-._~");
    // Names are escaped like values, control bytes become two upper-case hex digits, and a field
    // with an empty name and value leaves a bare equals sign.
    EXPECT_EQ(Engine::EncodeForm({{"a b", "\r\n\x01\x7f"}, {"", ""}}), "a%20b=%0D%0A%01%7F&=");
}

TEST_F(Http, EachFailureHasItsOutcome) {
    // Low limits so that the failures come quickly: /big sends 2000 bytes against 1000 allowed,
    // and /stall is given up after about a second, long before the handler's own wait of 10 s
    // ends. The short error page of /fail stays below the limit.
    client.Settings().maxBodyBytes = 1000;
    client.Settings().stallSeconds = 1;

    auto failed = GetAndWait("/fail");
    EXPECT_EQ(failed->Outcome(), HttpOutcome::ProtocolError);
    EXPECT_EQ(failed->Status(), 500);
    EXPECT_EQ(failed->ErrorText(), "HTTP/1.1 500 Internal Server Error");
    // An error status does not discard the body, so callers can still read what the server said.
    EXPECT_EQ(failed->Text(), "server trouble");

    auto missing = GetAndWait("/nothing-here");
    EXPECT_EQ(missing->Outcome(), HttpOutcome::ProtocolError);
    EXPECT_EQ(missing->Status(), 404);

    auto big = GetAndWait("/big");
    EXPECT_EQ(big->Outcome(), HttpOutcome::DataProcessingError);
    EXPECT_EQ(big->ErrorText(), "The reply is larger than the limit of 1000 bytes");

    auto stalled = GetAndWait("/stall");
    EXPECT_EQ(stalled->Outcome(), HttpOutcome::ConnectionError);
    EXPECT_NE(stalled->ErrorText().find("too slow"), std::string::npos) << stalled->ErrorText();
}

TEST_F(Http, ServerDownIsAConnectionError) {
    const std::string url = server.Url("/hello");
    // The address stays well formed, but nothing listens on that port any more.
    server.Stop();
    auto request = client.Get(url);
    StepUntilDone(*request);
    EXPECT_EQ(request->Outcome(), HttpOutcome::ConnectionError);
    // No reply came, so there is no status to report and it stays at zero.
    EXPECT_EQ(request->Status(), 0);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(request->ErrorText().find("onnect"), std::string::npos) << request->ErrorText();
}

TEST_F(Http, FollowsRedirectsButOnlyToHttp) {
    auto moved = GetAndWait("/moved");
    EXPECT_EQ(moved->Outcome(), HttpOutcome::Success);
    EXPECT_EQ(moved->Text(), "hello world");

    // A file address given directly is refused too, and no content of the file may show up in the
    // text.
    auto local = client.Get("file:///etc/hostname");
    StepUntilDone(*local);
    EXPECT_EQ(local->Outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(local->Text(), "");
}

// The reply is held until many frames have run: polling must not wait for it.
TEST_F(Http, FramesKeepSteppingWhileAReplyIsPending) {
    auto request = client.Get(server.Url("/held"));
    // At least 120 ms of real time, enough for the request to reach the handler, and far less than
    // the 10 s after which the gate's wait would end by itself.
    for (int frame = 0; frame < 120; ++frame) {
        runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(request->Outcome(), HttpOutcome::InProgress);
    EXPECT_EQ(client.ActiveCount(), 1u);
    server.OpenGate();
    StepUntilDone(*request);
    EXPECT_EQ(request->Outcome(), HttpOutcome::Success);
    EXPECT_EQ(request->Text(), "finally");
}

// `result` stays empty until the routine has finished, so the test can also use it as a sign of
// completion.
struct Waiter : Engine::Component {
    std::string result;
};

// The request is taken by value, so the routine holds a share of it while suspended and the caller
// need not keep one. The waiter is only referred to and has to outlive the routine; here it is the
// component the routine runs on.
Engine::Routine AwaitRequest(Waiter& waiter, std::shared_ptr<HttpRequest> request) {
    auto done = co_await request;
    waiter.result = Engine::HttpOutcomeName(done->Outcome()) + std::string(":") + done->Text();
}

TEST_F(Http, RoutinesAwaitRequests) {
    auto* waiter = runtime.CreateObject("waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(AwaitRequest(*waiter, client.Get(server.Url("/held"))));
    // Runs the routine up to its wait. The gate is shut, so nothing may have been written yet.
    runtime.Advance(0.5f);
    EXPECT_EQ(waiter->result, "");
    server.OpenGate();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Waits for the routine's result and not for the request, since the routine may resume after
    // the request is done.
    while (waiter->result.empty() && std::chrono::steady_clock::now() < deadline) {
        runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(waiter->result, "Success:finally");
}

TEST_F(Http, AbortEndsAPendingRequest) {
    auto request = client.Get(server.Url("/held"));
    runtime.Advance(0.1f);
    request->Abort();
    // Checked with no frame in between: aborting takes effect within the call.
    EXPECT_EQ(request->Outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(request->ErrorText(), "The request was aborted");
    EXPECT_EQ(client.ActiveCount(), 0u);
    request->Abort();  // already done: nothing happens
    EXPECT_EQ(request->ErrorText(), "The request was aborted");
}

TEST_F(Http, ShuttingDownEndsPendingRequests) {
    std::shared_ptr<HttpRequest> request;
    {
        // This runtime ends with the block while its request is still held at the gate. The shared
        // pointer outside keeps the request alive, and it must have been given a final outcome by
        // then.
        Engine::Runtime shortLived;
        request = shortLived.Service<Engine::HttpClient>().Get(server.Url("/held"));
        shortLived.Advance(0.1f);
    }
    EXPECT_EQ(request->Outcome(), HttpOutcome::ConnectionError);
    request->Abort();  // the client is gone; must not touch it
}

TEST_F(Http, DownloadWritesTheCacheFileAtomically) {
    TestSupport::TempFolder cache;
    const auto file = cache / "12" / "icon.png";
    // The folder has to exist before the download; the last case below shows that a missing one
    // makes it fail.
    ASSERT_TRUE(Engine::Files::CreateDirectories(file.parent_path()));

    auto ok = client.Download(server.Url("/binary"), file);
    StepUntilDone(*ok);
    EXPECT_EQ(ok->Outcome(), HttpOutcome::Success);
    EXPECT_EQ(Engine::Files::ReadAll(file, Engine::Files::kMegabyte),
              std::string("\x89PNG\0\xff", 6));

    // The error page is a complete reply, yet it must not replace the good file from before.
    auto failed = client.Download(server.Url("/fail"), file);
    StepUntilDone(*failed);
    EXPECT_EQ(failed->Outcome(), HttpOutcome::ProtocolError);
    EXPECT_EQ(Engine::Files::ReadAll(file, Engine::Files::kMegabyte),
              std::string("\x89PNG\0\xff", 6))
        << "kept";

    // A limit of its own, below the client's: the file stays as it was.
    auto tooLarge = client.Download(server.Url("/big"), file, 1999);
    StepUntilDone(*tooLarge);
    EXPECT_EQ(tooLarge->Outcome(), HttpOutcome::DataProcessingError);
    EXPECT_EQ(tooLarge->ErrorText(), "The reply is larger than the limit of 1999 bytes");
    EXPECT_EQ(Engine::Files::ReadAll(file, Engine::Files::kMegabyte),
              std::string("\x89PNG\0\xff", 6));
    auto fits = client.Download(server.Url("/big"), file, 2000);
    StepUntilDone(*fits);
    EXPECT_EQ(fits->Outcome(), HttpOutcome::Success);
    EXPECT_EQ(Engine::Files::ReadAll(file, Engine::Files::kMegabyte), std::string(2000, 'x'));

    Engine::LogCapture log;
    // The transfer works but the folder was never created, so the failure comes from writing the
    // file. It counts as a processing error, and the text names the path.
    auto unwritable = client.Download(server.Url("/hello"), cache / "missing" / "x.png");
    StepUntilDone(*unwritable);
    EXPECT_EQ(unwritable->Outcome(), HttpOutcome::DataProcessingError);
    EXPECT_NE(unwritable->ErrorText().find("missing/x.png"), std::string::npos);
}

}  // namespace
