#pragma once
// A runtime with a data folder of its own, the project identity of the seeded demo project,
// the house-ad kinds switched on in the mediation settings, and a loopback server of our own
// whose replies and creative files each test sets (and can break) one by one.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/SharedUtils.h"
#include "tests/engine/net/TestServer.h"
#include "tests/src/shared/SharedDataSnapshot.h"
#include "tests/support/TempFolder.h"

namespace CrossPromoTest {

using ZelvoInteractive::Shared::AdTypes;
using ZelvoInteractive::ZelvoAds::ZelvoAds;

inline constexpr int kProjectId = 1001;
inline constexpr const char* kSignature = "a9f3c2e1d4b5";

// Every house-ad kind switched on.
inline constexpr const char* kAllKinds =
    R"({"enableIconAd": true, "enableBannerAd": true, "enableInterstitialAd": true,
        "enableIntersitialVideoAd": true, "enableVideoAd": true, "enableNativeAd": true,
        "enableNativeVideoAd": true})";

// A creative row of the ad-urls reply.
inline std::string Row(int project, int adType, const std::string& link) {
    return R"({"Name": "App )" + std::to_string(project) + R"(", "Project": )" +
           std::to_string(project) + R"(, "AdType": )" + std::to_string(adType) +
           R"(, "FileLink": ")" + link + R"(", "DownloadLink": "https://store.example/)" +
           std::to_string(project) + R"("})";
}

// How the fake server answers a creative file.
enum class FileMode { Whole, Missing, Truncated, Held };

// The product server's three exchanges and its creative files, as the test sets them. The
// base address reply defaults to the server's own address.
class FakePromoServer {
  public:
    FakePromoServer() {
        auto& routes = server_.Routes();
        // One request per connection: the client keeps no connection open that would hold
        // the server's stop for its keep-alive time.
        routes.set_keep_alive_max_count(1);
        routes.Post("/utilities/fetchBaseURLs.php", [this](const httplib::Request&,
                                                           httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_content(baseReply_.empty() ? server_.Url("/") : baseReply_, "text/plain");
        });
        routes.Post("/zelvoads/scripts/fetchcpproject.php",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        std::lock_guard lock(mutex_);
                        ++projectsRequests_;
                        projectsForm_ = req.body;
                        res.set_content(projectsReply_, "text/plain");
                    });
        routes.Post("/zelvoads/scripts/fetchcpadurl.php",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        std::lock_guard lock(mutex_);
                        adUrlsForm_ = req.body;
                        res.set_content(adUrlsReply_, "text/plain");
                    });
        routes.Get(
            R"(/zelvoads/ads/(.+))",
            [this](const httplib::Request& req, httplib::Response& res) { ServeFile(req, res); });
        server_.Start();
    }
    // Stopped before the members its handlers use go away.
    ~FakePromoServer() { server_.Stop(); }
    FakePromoServer(const FakePromoServer&) = delete;
    FakePromoServer& operator=(const FakePromoServer&) = delete;

    std::string Url(const std::string& path = "/") const { return server_.Url(path); }

    void SetBaseReply(std::string body) {
        Locked([&] { baseReply_ = std::move(body); });
    }
    void SetProjectsReply(std::string body) {
        Locked([&] { projectsReply_ = std::move(body); });
    }
    void SetAdUrlsReply(std::string body) {
        Locked([&] { adUrlsReply_ = std::move(body); });
    }
    void SetFile(const std::string& link, std::string bytes, FileMode mode = FileMode::Whole) {
        Locked([&] { files_[link] = {std::move(bytes), mode}; });
    }
    // Lets held files go.
    void Release() { server_.OpenGate(); }

    int FileRequests(const std::string& link) {
        std::lock_guard lock(mutex_);
        return requests_[link];
    }
    int AllFileRequests() {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [link, count] : requests_)
            total += count;
        return total;
    }
    int ProjectsRequests() {
        std::lock_guard lock(mutex_);
        return projectsRequests_;
    }
    std::string ProjectsForm() {
        std::lock_guard lock(mutex_);
        return projectsForm_;
    }
    std::string AdUrlsForm() {
        std::lock_guard lock(mutex_);
        return adUrlsForm_;
    }

  private:
    struct File {
        std::string bytes;
        FileMode mode = FileMode::Whole;
    };

    void Locked(const std::function<void()>& change) {
        std::lock_guard lock(mutex_);
        change();
    }

    void ServeFile(const httplib::Request& req, httplib::Response& res) {
        File file;
        {
            std::lock_guard lock(mutex_);
            const std::string link = req.matches[1];
            ++requests_[link];
            const auto it = files_.find(link);
            if (it == files_.end() || it->second.mode == FileMode::Missing) {
                res.status = 404;
                return;
            }
            file = it->second;
        }
        if (file.mode == FileMode::Held) server_.WaitAtGate();
        if (file.mode != FileMode::Truncated) {
            res.set_content(file.bytes, "application/octet-stream");
            return;
        }
        // Announces the whole length, sends half, and closes the connection.
        res.set_content_provider(
            file.bytes.size(), "application/octet-stream",
            [bytes = file.bytes](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write(bytes.data(), bytes.size() / 2);
                return true;
            });
    }

    EngineTest::TestServer server_;
    std::mutex mutex_;
    std::string baseReply_;
    std::string projectsReply_;
    std::string adUrlsReply_;
    std::string projectsForm_;
    int projectsRequests_ = 0;
    std::string adUrlsForm_;
    std::map<std::string, File> files_;
    std::map<std::string, int> requests_;
};

class ServiceFixture : public testing::Test {
  protected:
    ServiceFixture() {
        Engine::Files::SetDataDirectory(folder_.Path());
        using ZelvoInteractive::Shared::SharedUtils;
        SharedUtils::ProjectID = kProjectId;
        SharedUtils::Signature = kSignature;
        SharedUtils::EnableLogs = true;
    }

    // The mediation settings the service reads its kind switches from.
    void Author(const std::string& json) {
        runtime_.Resources().RegisterValue(ZelvoInteractive::Plexa::KeshSettings::kResourcePath,
                                           std::make_shared<Engine::TextResource>(json));
    }

    void UseServer(const std::string& baseUrl) {
        ZelvoInteractive::Shared::ServerAddresses::Current().productServer = baseUrl;
    }

    ZelvoAds* MakeService() {
        ZelvoAds* service = nullptr;
        runtime_.Construct(
            [&] { service = runtime_.CreateObject("Plexa")->AddComponent<ZelvoAds>(); });
        return service;
    }

    // Steps frames, with a little real time between them, until `done` or 20 s of real time.
    bool StepUntil(const std::function<bool()>& done) { return StepUntil(runtime_, done); }
    static bool StepUntil(Engine::Runtime& runtime, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            runtime.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Steps a few frames so that anything already answered lands.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime_.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::filesystem::path CachePath(const std::string& link) const {
        return folder_ / "house-ads" / link;
    }

    SharedTest::SharedDataSnapshot snapshot_;
    TestSupport::TempFolder folder_{"crosspromo-test"};
    Engine::Runtime runtime_;
};

}  // namespace CrossPromoTest
