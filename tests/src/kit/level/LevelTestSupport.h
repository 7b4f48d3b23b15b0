#pragma once
// Shared set-up of the level controller's tests: the kit's real audio controller and settings
// screen, a recorder of the ads facade's calls, and a small scene that holds one controller
// with its heroes, levels and interface objects, authored by each test before the controller
// wakes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/kit/KitAudio.h"
#include "content/kit/SettingsScreen.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "engine/log/Log.h"
#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/shared/EnumNames.h"
#include "src/shared/RuntimeScoped.h"
#include "src/shared/VrennSettings.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace LevelTest {

using namespace ZelvoInteractive::Ostrel;
using Controllers::GameManager;
using Controllers::LevelData;
using Controllers::ObjectRef;
using Controllers::SaveData;
using Controllers::Vrenn_GameController;
using Controllers::Vrenn_GameSettings;
using Controllers::Vrenn_SFXController;
using Engine::LogCapture;
using Engine::LogLevel;
using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;
using Generic::SoundType;
using ZelvoInteractive::Shared::PlacementNames;

// The ads facade's calls, each written down as "Call(argument)", and the one-shots the audio
// controller has played since the last Clear.
//
// Ads go to the real facade, whose own log lines are written down: a
// placement request for a placement the project settings lack (these scenes author none
// unless a test does) as "ShowAds(X)", and, once a test has started a mediation core
// (LevelAds.h), "ShowBanner(X)" and "ShowAdvertisement(X)", and the analytics back-end's
// lines as "LevelStartEvent(N)" and "SceneLoadEvent(Name)". Without a core the facade only
// warns that there is none, which is not written down.
class CallRecorder {
  public:
    CallRecorder() {
        sink_ = Engine::Log::AddSink([this](const Engine::LogEntry& entry) { OnLog(entry); });
    }
    ~CallRecorder() { Engine::Log::RemoveSink(sink_); }
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    // The facade's warnings in scenes without a started core or without placements.
    static bool IsAdsWarning(std::string_view line) {
        return line == "Ostrel: Plexa Instance Not Available !" ||
               line == "Ostrel: Plexa Instance Not Initialized !" ||
               !Between(line, "Ostrel: Placement not defined for ", " in VrennSettings !").empty();
    }

    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& made : calls)
            n += made == call ? 1 : 0;
        return n;
    }
    // The calls made since the last Clear, in order.
    std::vector<std::string> calls;
    void Clear() {
        calls.clear();
        for (SoundType sound : kOneShots)
            playedBefore_[sound] = PlayedInAll(sound);
    }

    // The one-shots of `sound` the audio controller has played since the last Clear.
    int Played(SoundType sound) const {
        const auto before = playedBefore_.find(sound);
        return PlayedInAll(sound) - (before == playedBefore_.end() ? 0 : before->second);
    }

  private:
    static constexpr SoundType kOneShots[] = {
        SoundType::GameSplash,    SoundType::LevelComplete, SoundType::LevelFailed,
        SoundType::ButtonPressed, SoundType::CountDown,     SoundType::VirtualItemPurchased};
    static int PlayedInAll(SoundType sound) {
        const Vrenn_SFXController* sfx = Vrenn_SFXController::Instance();
        return sfx ? sfx->OneShotsPlayed(sound) : 0;
    }
    void Record(const std::string& call, const std::string& argument = "") {
        calls.push_back(call + "(" + argument + ")");
    }
    // What stands between `prefix` and `suffix` in `line`; empty when the line is not one.
    static std::string_view Between(std::string_view line, std::string_view prefix,
                                    std::string_view suffix) {
        if (line.size() <= prefix.size() + suffix.size() || !line.starts_with(prefix) ||
            !line.ends_with(suffix))
            return {};
        return line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    }
    void OnLog(const Engine::LogEntry& entry) {
        static constexpr std::string_view kPlaced = "----------> Placement Name : ";
        const std::string_view line = entry.message;
        const std::pair<const char*, std::string_view> lines[] = {
            {"ShowAds", Between(line, "Ostrel: Placement not defined for ", " in VrennSettings !")},
            {"ShowBanner", Between(line, "Ostrel: Show Banner Called ", "")},
            {"ShowAdvertisement", Between(line, "Ostrel: Show Advertisement Called ", "")},
        };
        for (const auto& [call, rest] : lines) {
            if (rest.empty()) continue;
            const std::string_view placement =
                call == std::string_view("ShowAds") ? rest : Between(rest, kPlaced, "");
            if (!placement.empty()) Record(call, std::string(placement));
        }
        const std::pair<const char*, std::string_view> events[] = {
            {"LevelStartEvent",
             Between(line, "Coinvey: GameAnalytics: Level Start -> Level : ", "")},
            {"SceneLoadEvent",
             Between(line, "Coinvey: GameAnalytics: Scene Started -> Scene Name : ", "")},
        };
        for (const auto& [call, argument] : events)
            if (!argument.empty()) Record(call, std::string(argument));
    }
    int sink_ = 0;
    std::map<SoundType, int> playedBefore_;
};

// One level's authored shape, for the fixture to build.
struct LevelShape {
    int32_t primaryHero = 0;
    int objectives = 1;
    bool timer = false;
    int32_t minutes = 0;
    int32_t seconds = 0;
    bool markers = true;
};

// The objects of the fixture scene that tests look at.
struct LevelScene {
    Vrenn_GameController* controller = nullptr;
    std::vector<Engine::SceneObject*> heroes;
    std::vector<Engine::InterfaceGroup*> controls;
};

// A fresh runtime (the game's process) with the shipped content, a fresh data directory, the
// kit's persistent audio controller and settings screen (as the splash scene leaves them) and
// the call recorder; Fresh() starts over, as a new launch of the game does.
class LevelFixture : public testing::Test {
  protected:
    LevelFixture() { Fresh(); }

    void Fresh() {
        runtimeHolder_.reset();
        data_.reset();
        data_ = std::make_unique<SessionTest::TempDataDirectory>();
        runtimeHolder_ = std::make_unique<Engine::Runtime>();
        Content::RegisterAll(*runtimeHolder_);
        Runtime().Construct([this] {
            Content::BuildSFXController(Runtime());
            Content::BuildGameSettings(Runtime());
        });
        recorder_ = std::make_unique<CallRecorder>();
        // No placements, so each placement request names itself in the facade's warning.
        ZelvoInteractive::Ostrel::Settings::VrennSettings::Instance().AdPlacement.clear();
        ZelvoInteractive::Ostrel::Settings::VrennSettings::Instance().EnableLogs = true;
    }

    Engine::Runtime& Runtime() { return *runtimeHolder_; }

    // Scenes without the audio controller or without the settings screen.
    void RemoveSoundController() { Runtime().DestroyNow(&Sound().GetSceneObject()); }
    void RemoveSettingsScreen() {
        Runtime().DestroyNow(&Vrenn_GameSettings::Instance()->GetSceneObject());
    }

    static Vrenn_SFXController& Sound() { return *Vrenn_SFXController::Instance(); }
    // The music loop the audio controller holds, playing or paused.
    static std::optional<SoundType> MusicLoop() { return Sound().PlayingMusicLoop(); }
    static bool MusicPaused() { return Sound().BGAudioSource->IsPaused(); }

    // Replaces the project settings asset for this runtime.
    void AuthorSettings(const std::string& json) {
        Runtime().Resources().RegisterValue(
            ZelvoInteractive::Ostrel::Settings::VrennSettings::kResourcePath,
            std::make_shared<Engine::TextResource>(json));
        // Read again from the new asset, with the log channel on so CallRecorder sees
        // the facade's lines.
        ZelvoInteractive::Shared::RuntimeScoped<
            ZelvoInteractive::Ostrel::Settings::VrennSettings>::Slot()
            .reset();
        ZelvoInteractive::Ostrel::Settings::VrennSettings::Instance().EnableLogs = true;
    }

    // The warnings and errors a capture holds, apart from the ads facade's: every ad call of
    // these core-less, placement-less scenes leaves one.
    static std::vector<std::string> Problems(const LogCapture& capture) {
        std::vector<std::string> found;
        for (const Engine::LogEntry& entry : capture.Entries())
            if (entry.level != LogLevel::Info && !CallRecorder::IsAdsWarning(entry.message))
                found.push_back(entry.message);
        return found;
    }

    GameManager& Manager() { return GameManager::Instance(); }

    // An object with a text, standing for a text field of the interface.
    Engine::Text* TextObject(const std::string& name) {
        return Runtime().CreateObject(name)->AddComponent<Engine::Text>();
    }

    // A level: its root, a primary spawn point inside a holder of its own, objectives (with a
    // marker each when asked) and the count-down.
    LevelData MakeLevel(const std::string& name, const LevelShape& shape) {
        LevelData level;
        Engine::SceneObject* root = Runtime().CreateObject(name);
        level.LevelObject = root;
        level.LevelBrief = name + " brief";
        Engine::SceneObject* holder = Runtime().CreateObject("SpawnPoints", root);
        Engine::SceneObject* spawn = Runtime().CreateObject("PrimarySpawn", holder);
        spawn->transform.SetPosition({10, 0, static_cast<float>(levelsMade_++)});
        spawn->transform.SetEulerAngles({0, 90, 0});
        level.PrimaryPlayer = {shape.primaryHero, spawn};
        for (int j = 0; j < shape.objectives; ++j) {
            Controllers::ObjectivesInfo objective;
            objective.Instruction = name + " objective " + std::to_string(j + 1);
            if (shape.markers)
                objective.ObjectiveMarker =
                    Runtime().CreateObject("Marker" + std::to_string(j + 1), root);
            level.Objectives.push_back(std::move(objective));
        }
        level.EnableTimer = shape.timer;
        level.Minutes = shape.minutes;
        level.Seconds = shape.seconds;
        return level;
    }

    // Builds the scene and wakes the controller, which runs the start-up handshake at once.
    // `author` fills in what the test needs on top of the defaults: three heroes, the given
    // levels and every interface reference.
    LevelScene Build(std::vector<LevelShape> shapes,
                     const std::function<void(Vrenn_GameController&)>& author = {}) {
        LevelScene scene;
        Runtime().Construct([&] {
            Engine::SceneObject* holder = Runtime().CreateObject("GameController");
            holder->SetTag("GameController");
            scene.controller = holder->AddComponent<Vrenn_GameController>();
            Vrenn_GameController& c = *scene.controller;
            for (int i = 0; i < 3; ++i) {
                Engine::SceneObject* hero = Runtime().CreateObject("Hero" + std::to_string(i + 1));
                auto* group = Runtime()
                                  .CreateObject("Controls" + std::to_string(i + 1))
                                  ->AddComponent<Engine::InterfaceGroup>();
                c.Players.push_back({hero, group});
                scene.heroes.push_back(hero);
                scene.controls.push_back(group);
            }
            for (size_t i = 0; i < shapes.size(); ++i)
                c.Levels.push_back(MakeLevel("Level" + std::to_string(i + 1), shapes[i]));
            AuthorInterface(c);
            if (author) author(c);
        });
        return scene;
    }

    void AuthorInterface(Vrenn_GameController& c) {
        auto& ui = c.Interface;
        ui.PauseScreen = Runtime().CreateObject("PauseScreen");
        ui.LevelBrief = Runtime().CreateObject("LevelBrief");
        ui.LevelComplete = Runtime().CreateObject("LevelComplete");
        ui.LevelFailed = Runtime().CreateObject("LevelFailed");
        ui.GameComplete = Runtime().CreateObject("GameComplete");
        ui.RewardsPanel = Runtime().CreateObject("RewardsPanel");
        for (int j = 0; j < 3; ++j)
            ui.RewardsText.emplace_back(TextObject("RewardText" + std::to_string(j)));
        ui.ReasonPanel = Runtime().CreateObject("ReasonPanel");
        ui.ReasonIcon = Runtime().CreateObject("ReasonIcon")->AddComponent<Engine::Picture>();
        ui.ReasonText = TextObject("ReasonText");
        ui.GameTimer = Runtime().CreateObject("GameTimer");
        ui.TimerText = TextObject("TimerText");
        ui.BriefingText = TextObject("BriefingText");
        ui.ObjectiveText = TextObject("ObjectiveText");
    }

    // Steps frames until the condition holds; fails the test after `seconds` of real time.
    bool StepUntil(const std::function<bool()>& condition, float seconds = 300) {
        const float frame = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += frame) {
            if (condition()) return true;
            Runtime().Step(frame);
        }
        return condition();
    }

    static bool Active(const ObjectRef& object) { return object && object->ActiveSelf(); }

    CallRecorder& Recorder() { return *recorder_; }

  private:
    SessionTest::SharedDataSnapshot snapshot_;
    std::unique_ptr<SessionTest::TempDataDirectory> data_;
    std::unique_ptr<Engine::Runtime> runtimeHolder_;
    std::unique_ptr<CallRecorder> recorder_;
    int levelsMade_ = 0;
};

}  // namespace LevelTest
