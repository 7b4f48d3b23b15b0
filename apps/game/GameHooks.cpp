/*
 * Connects the generic runtime and the script runner to this game's own services. ConfigureGame
 * applies the options to a fresh runtime before the display starts and content is registered.
 * MakeHarnessHooks returns the functions through which script commands reach input, touch
 * controls, the ad clock, screenshots, the save record and the state dump. Hooks that can fail
 * return false and fill an error text, in the same way as SendKey.
 */
#include "apps/game/GameHooks.h"

#include <random>

#include "apps/game/NativeHarness.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/interface/PressButton.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/video/VideoPlayer.h"
#include "platform/adclock/AdKitClock.h"
#include "platform/admob/MobileAds.h"
#include "platform/camerarig/CameraDump.h"
#include "platform/ironsource/IronSourceAgent.h"
#include "platform/native/LocalNotifications.h"
#include "platform/touch/ControlsDump.h"
#include "platform/touch/TouchControls.h"
#include "src/game/gameplay/GameControllerStateDump.h"
#include "src/kit/screens/MenuStateDump.h"
#include "src/kit/screens/ScreensStateDump.h"
#include "src/kit/screens/SelectionStateDump.h"
#include "src/kit/session/SaveRecordEdit.h"
#include "src/kit/session/SessionStateDump.h"
#include "src/kit/session/level/LevelStateDump.h"
#include "src/monetisation/crosspromo/CrossPromoDump.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/monetisation/mediation/MediationSettingsDump.h"
#include "src/shared/ServerAddresses.h"

namespace Game {
namespace {

// The name is looked up before any input is sent, so an unknown key changes nothing. The last
// branch takes every action other than "down" and "up" as a tap; the script parser has by then
// refused all words but those three.
bool SendKey(Engine::Runtime& runtime, const std::string& name, const std::string& action,
             std::string& error) {
    std::optional<Engine::Key> key = Engine::KeyFromName(name);
    if (!key) {
        error = "there is no key named \"" + name + "\"";
        return false;
    }
    Engine::Input& input = runtime.Service<Engine::Input>();
    if (action == "down") {
        input.InjectKeyDown(*key);
    } else if (action == "up") {
        input.InjectKeyUp(*key);
    } else {
        input.InjectKeyTap(*key);
    }
    return true;
}

}  // namespace

#ifndef SUPERHERO_VERSION
#define SUPERHERO_VERSION "0.0.0"
#define SUPERHERO_BUILD_NUMBER 0
#endif

Engine::ProductInfo GameProduct() {
    return {"Superhero", SUPERHERO_VERSION, std::to_string(SUPERHERO_BUILD_NUMBER)};
}

// The order around this call matters. The cache folder is read here, so a chosen data directory
// must be set beforehand. StartDisplay must come afterwards, or the headless defaults below would
// undo its choices for videos and web addresses.
void ConfigureGame(Engine::Runtime& runtime, const GameOptions& options) {
    runtime.Service<Engine::Application>().SetProduct(GameProduct());
    // Until the display starts, as in a headless run: no screen to play videos on (they run
    // their clock from the file's length) and no user to send to a browser (addresses are
    // logged). StartDisplay switches to decoding videos when frames are drawn, and to the
    // system browser when a player sits at a window.
    runtime.Service<Engine::VideoSystem>().SetBackend(Engine::VideoBackend::ClockOnly);
    runtime.Service<Engine::Application>().SetUrlOpening(Engine::UrlOpening::LogOnly);
    // The city's navigation mesh is baked once per content and kept between runs.
    runtime.Service<Engine::NavigationMesh>().cacheFolder =
        Engine::Files::CacheDirectory() / "navigation";
    // Without the option the address is left as it stands. The server and the region service are
    // set independently, so a run can redirect one and keep the other.
    if (options.serverUrl) {
        Engine::Log::Info("Product server: " + *options.serverUrl);
        ZelvoInteractive::Shared::ServerAddresses::Current().productServer = *options.serverUrl;
    }
    if (options.regionServiceUrl) {
        ZelvoInteractive::Shared::ServerAddresses::Current().regionService =
            *options.regionServiceUrl;
    }
    // The mediation core adds the house-ads service to its object when it starts.
    ZelvoInteractive::ZelvoAds::ZelvoAds::RegisterWithMediation();
    // Reminders that came due while the game was closed show on the first frame.
    runtime.Service<Platform::Native::LocalNotifications>().BeginDelivery();
    // Without the option neither ad service is touched and both keep their own defaults.
    if (options.adsFill) {
        // The two services take different types: this one gets the chosen fill itself, AdMob only
        // a yes or no. None becomes false there, and every other value becomes true.
        runtime.Service<Platform::IronSource::IronSourceAgent>().SetFill(*options.adsFill);
        // AdMob fills everything unless nothing fills at all.
        runtime.Service<Platform::AdMob::MobileAds>().SetFill(*options.adsFill !=
                                                              Platform::IronSource::AdFill::None);
    }
    // Logged, so that any run can be repeated with --seed.
    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    // Set before RunGame registers content and loads the first scene, so random draws made there
    // already follow the seed. A given seed of 0 is used like any other, because the test is
    // whether the option is present, not its value. The random device is asked only when no seed
    // was given.
    runtime.Service<Engine::RandomSource>().SetSeed(seed);
    Engine::Log::Info("Random seed: " + std::to_string(seed));
}

// None of the lambdas captures anything: each is handed the runtime when it is called. The
// returned hooks therefore hold no reference to a runtime and do not depend on how long one lives.
HarnessHooks MakeHarnessHooks() {
    HarnessHooks hooks;
    // The same routing as a pointer: a covered or disabled button is not clicked.
    hooks.press = [](Engine::Runtime& runtime, const std::string& name, std::string& error) {
        // On failure the reason is left in `error` by the button code and passed on unchanged.
        return Engine::PressButtonByName(runtime, name, error);
    };
    hooks.pressDialog = PressDialogButton;
    hooks.key = SendKey;
    hooks.hold = [](Engine::Runtime& runtime, const std::string& name,
                    std::optional<std::pair<float, float>> axes, std::string& error) {
        // No axes and axes of 0, 0 are different requests: the first passes an empty reading, the
        // second a real reading at the centre. Testing the numbers instead of the optional would
        // merge the two.
        std::optional<Engine::Vector2> reading;
        if (axes) reading = Engine::Vector2{axes->first, axes->second};
        return runtime.Service<Platform::Touch::TouchControls>().BeginAutomatedHold(name, reading,
                                                                                    error);
    };
    hooks.release = [](Engine::Runtime& runtime) {
        // Takes no name, so it can only end the automated hold as such, not pick one control among
        // several.
        runtime.Service<Platform::Touch::TouchControls>().EndAutomatedHold();
    };
    hooks.advanceWallClock = [](Engine::Runtime& runtime, double seconds) {
        // Only the ad kits' clock is moved. No frame is stepped here, so a jump of an hour costs
        // no more than one of a second.
        runtime.Service<Platform::AdKitClock>().Advance(seconds);
    };
    hooks.screenshot = [](Engine::Runtime& runtime, const std::string& file, std::string& error) {
        return runtime.Service<Engine::RenderSystem>().SaveScreenshot(file, error);
    };
    hooks.saveSet = [](Engine::Runtime&, const std::string& member, const std::string& value,
                       std::string& error) {
        // The save record is reached without the runtime, which is why that parameter has no name.
        // The value arrives as the raw JSON text from the script line, so malformed JSON first
        // comes to light here and not in the parser.
        return ZelvoInteractive::Ostrel::Controllers::SetSaveRecordMember(member, value, error);
    };
    // ordered_json keeps keys in the order they are first assigned, so the order of these lines is
    // the order in the printed state. Anything that compares dumps as text would notice if they
    // were moved. Assigning a key that already exists replaces its value and keeps its place.
    hooks.addState = [](Engine::Runtime& runtime, nlohmann::ordered_json& state) {
        state["gameManager"] = ZelvoInteractive::Ostrel::Controllers::DumpGameManagerState();
        state["save"] = ZelvoInteractive::Ostrel::Controllers::DumpSaveState();
        state["mediationSettings"] = ZelvoInteractive::Plexa::DumpMediationSettings();
        state["level"] = ZelvoInteractive::Ostrel::Controllers::DumpLevelState();
        state["selection"] = ZelvoInteractive::Ostrel::Controllers::DumpSelectionState();
        state["loading"] = ZelvoInteractive::Ostrel::Controllers::DumpLoadingState();
        state["store"] = ZelvoInteractive::Ostrel::Controllers::DumpStoreState();
        state["ads"] = ZelvoInteractive::Plexa::DumpAdsState();
        state["crossPromo"] = ZelvoInteractive::ZelvoAds::DumpCrossPromoState();
        state["houseAds"] = ZelvoInteractive::ZelvoAds::DumpHouseAds();
        state["analytics"] = ZelvoInteractive::Plexa::DumpAnalyticsState();
        state["audio"] = ZelvoInteractive::Ostrel::Controllers::DumpAudioState();
        state["settings"] = ZelvoInteractive::Ostrel::Controllers::DumpSettingsState();
        state["projectData"] = ZelvoInteractive::Ostrel::Controllers::DumpProjectDataState();
        // From here on most sections need the runtime passed in; the ones above are read without
        // it.
        state["menu"] = ZelvoInteractive::Ostrel::Controllers::DumpMenuState(runtime);
        state["tutorial"] = ZelvoInteractive::Ostrel::Controllers::DumpTutorialState(runtime);
        // Unlike its neighbours this gets the whole state object, so it picks its own keys. A key
        // assigned after it under the same name would overwrite what it wrote.
        AddNativeState(runtime, state);
        state["controls"] = Platform::Touch::DumpControls(runtime);
        state["camera"] = Platform::CameraRig::DumpCamera(runtime);
        state["gameController"] = DumpGameControllerState();
    };
    return hooks;
}

}  // namespace Game
