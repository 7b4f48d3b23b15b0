#pragma once
// Application services: what the game is (product name, version, build number, set by
// content), how it runs (target frame rate, quality level) and what it may ask of the system
// (quit, open a web address).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace Engine {

struct ProductInfo {
    std::string productName = "Superhero";
    std::string version = "1.0";
    std::string buildNumber = "1";
};

// How OpenUrl reaches the outside world.
enum class UrlOpening {
    LogOnly,        // headless runs, tests and servers: the address is logged and recorded
    SystemBrowser,  // desktop: handed to xdg-open, which starts the user's browser
};

class Application : public RuntimeService {
  public:
    explicit Application(Runtime& runtime);

    const ProductInfo& Product() const { return product_; }
    void SetProduct(ProductInfo product) { product_ = std::move(product); }
    const std::string& ProductName() const { return product_.productName; }
    const std::string& Version() const { return product_.version; }
    const std::string& BuildNumber() const { return product_.buildNumber; }

    // Frames per second the main loop aims for; -1 (the default) leaves it to the platform.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);

    // Quality levels by name, lowest first; content may replace the defaults.
    const std::vector<std::string>& QualityNames() const { return qualityNames_; }
    void SetQualityNames(std::vector<std::string> names);
    int QualityLevel() const { return qualityLevel_; }
    // Clamped into the known levels; raises QualityChanged when the level changes.
    void SetQualityLevel(int index);
    Event<int> QualityChanged;

    // Asks the main loop to end after this frame.
    void Quit();

    // Opens an http or https address (a store page); other schemes are refused, because the
    // addresses come from a server and must not start local programs or open local files.
    // False when refused or when the browser could not be started.
    bool OpenUrl(std::string_view url);
    void SetUrlOpening(UrlOpening opening) { urlOpening_ = opening; }
    // Every address handed to OpenUrl and accepted, oldest first (automation and tests).
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  private:
    Runtime& runtime_;
    ProductInfo product_;
    int targetFrameRate_ = -1;
    std::vector<std::string> qualityNames_;
    int qualityLevel_;
    UrlOpening urlOpening_ = UrlOpening::LogOnly;
    std::vector<std::string> openedUrls_;
};

}  // namespace Engine
