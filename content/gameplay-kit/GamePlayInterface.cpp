/*
 * Builds the gameplay canvas as one tree of objects and returns the references that the level
 * controller and the heroes need. BuildGamePlayInterface creates the canvas and runs the builders
 * in drawing order; they share it as parent, and several fill in parts of the same GamePlayUI as
 * they go. Hero control groups come back as a separate list, while the demo buttons and the
 * frame-rate overlay leave no reference behind. Clicks reach the controller or the demo through
 * closures that look their target up at the moment of the click, so the interface does not keep
 * either alive.
 */
#include "content/gameplay-kit/GamePlayInterface.h"

#include <utility>

#include "content/gameplay-kit/InterfaceKit.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "platform/framerate/FrameRateCounter.h"

namespace Content::GamePlayKit {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using ControllerRef = Ref<Vrenn_GameController>;
using Handler = void (Vrenn_GameController::*)();

// The darker tone is for the modal panels, the lighter one for small boxes over the running game.
constexpr Color kDim{0, 0, 0, 0.65f};
constexpr Color kShade{0, 0, 0, 0.35f};
// Anchors are fractions of the parent with y growing upwards, so this is the middle of the top
// edge.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTitle{0.5f, 0.8f};
constexpr Vector2 kButtonRow{0.5f, 0.25f};
constexpr float kButtonSpacing = 360;

// A click handler that calls the controller's handler while the controller lives.
std::function<void()> Calls(ControllerRef controller, Handler handler) {
    // The reference is captured by value and resolved on each click. Once the controller is gone,
    // the click does nothing.
    return [controller, handler] {
        if (Vrenn_GameController* live = controller.Get()) (live->*handler)();
    };
}

// A demo handler bound the same way.
template <class F>
std::function<void()> Demo(Ref<Vrenn_Demo> demo, F call) {
    // The closure holds its own copy of the call, which matters because BuildDemoControls passes
    // entries of a local array that ends with the function.
    return [demo, call] {
        if (Vrenn_Demo* live = demo.Get()) call(*live);
    };
}

Engine::Text* Title(Engine::Runtime& runtime, SceneObject* panel, std::string text) {
    SceneObject* title = PlacedObject(runtime, panel, "Title", kTitle, {0, 0}, {1200, 120});
    return AddText(*title, std::move(text), 72);
}

// The strings are plain pointers, meant for literals. Handlers are member functions without
// arguments or result; calls with arguments use Demo instead.
struct PanelButton {
    const char* name;
    const char* label;
    Handler handler;
};

// A row of buttons along the lower part of a panel, centred.
void ButtonRow(Engine::Runtime& runtime, SceneObject* panel, ControllerRef controller,
               std::initializer_list<PanelButton> buttons) {
    // Starts half the row's width left of centre: four buttons stand at -540, -180, 180 and 540,
    // and a single one at 0. The list must hold at least one button, because size() - 1 is
    // unsigned.
    float x = -kButtonSpacing * static_cast<float>(buttons.size() - 1) / 2;
    for (const PanelButton& button : buttons) {
        AddButton(runtime, panel, button.name, button.label, kButtonRow, {x, 0},
                  Calls(controller, button.handler));
        x += kButtonSpacing;
    }
}

void BuildHud(Engine::Runtime& runtime, SceneObject* canvas, ControllerRef controller,
              GamePlayUI& ui) {
    SceneObject* timer = PlacedObject(runtime, canvas, "GameTimer", kTop, {0, -60}, {300, 90});
    timer->AddComponent<Engine::Picture>()->SetColor(kShade);
    SceneObject* timerText = runtime.CreateObject("TimerText", timer);
    timerText->AddComponent<Engine::InterfaceRect>();
    // Shows zero time until the text is first set. The field refers to the text, while GameTimer
    // below refers to the whole box, so the timer can be hidden together with its shade.
    ui.TimerText = AddText(*timerText, "00:00", 56);
    ui.GameTimer = timer;

    // Anchored to the top left. The box is 860 wide around 460, so left-aligned text begins 30
    // units from the edge whatever its length.
    SceneObject* objective =
        PlacedObject(runtime, canvas, "ObjectiveText", {0, 1}, {460, -60}, {860, 90});
    ui.ObjectiveText = AddText(*objective, "", 40);
    ui.ObjectiveText->SetAlignment(Engine::TextAlignment::Left);

    // Pause and Settings share the top right anchor and stand 110 units apart, one above the
    // other.
    AddButton(runtime, canvas, "PauseGame", "Pause", {1, 1}, {-180, -60},
              Calls(controller, &Vrenn_GameController::PauseGame));
    AddButton(runtime, canvas, "OpenSettings", "Settings", {1, 1}, {-180, -170},
              Calls(controller, &Vrenn_GameController::OpenSettings));
}

// Each hero's on-screen controls, all in one place: only the controlled hero's group is
// visible and takes touches.
std::vector<Ref<Engine::InterfaceGroup>> BuildHeroControls(
    Engine::Runtime& runtime, SceneObject* canvas, const std::vector<std::string>& heroNames) {
    // Filled in the order of heroNames, one group per name, so an index into this list matches the
    // same index into the names.
    std::vector<Ref<Engine::InterfaceGroup>> groups;
    for (const std::string& hero : heroNames) {
        // Spaces are dropped for the object's name only: a hero called "Red Fox" gets
        // "RedFoxControls", while the label below keeps the full name.
        std::string name;
        for (char c : hero)
            if (c != ' ') name += c;
        SceneObject* controls =
            PlacedObject(runtime, canvas, name + "Controls", {0, 0}, {300, 180}, {500, 260});
        // All groups occupy the same rectangle, so a hero is switched by changing the groups and
        // not by moving anything.
        groups.emplace_back(controls->AddComponent<Engine::InterfaceGroup>());
        controls->AddComponent<Engine::Picture>()->SetColor(kShade);
        AddText(*controls, hero + " controls", 36);
    }
    return groups;
}

// Buttons that report progress by hand, as the game will once its missions run here.
void BuildDemoControls(Engine::Runtime& runtime, SceneObject* canvas, Ref<Vrenn_Demo> demo) {
    SceneObject* panel =
        PlacedObject(runtime, canvas, "DemoControls", {1, 0}, {-350, 330}, {700, 560});
    struct DemoButton {
        const char* name;
        const char* label;
        std::function<void(Vrenn_Demo&)> call;
    };
    // The loop below runs over exactly ten entries in two columns of five, so adding or removing
    // one means changing its bounds too. The lambdas capture nothing; the live demo is passed in
    // at the click.
    const DemoButton buttons[] = {
        {"ObjectiveComplete", "Objective done", [](Vrenn_Demo& d) { d.ObjectiveComplete(); }},
        {"GameLoose0", "Lose: time", [](Vrenn_Demo& d) { d.GameLoose(0); }},
        {"GameLoose1", "Lose: defeat", [](Vrenn_Demo& d) { d.GameLoose(1); }},
        {"TaskComplete", "Task done", [](Vrenn_Demo& d) { d.TaskComplete(); }},
        {"DayComplete", "Day done", [](Vrenn_Demo& d) { d.DayComplete(); }},
        {"PauseTimer", "Hold timer", [](Vrenn_Demo& d) { d.PauseTimer(); }},
        {"ResumeTimer", "Run timer", [](Vrenn_Demo& d) { d.ResumeTimer(); }},
        {"SwitchPlayer1", "Hero 1", [](Vrenn_Demo& d) { d.SwitchPlayer(1); }},
        {"SwitchPlayer2", "Hero 2", [](Vrenn_Demo& d) { d.SwitchPlayer(2); }},
        {"SwitchPlayer3", "Hero 3", [](Vrenn_Demo& d) { d.SwitchPlayer(3); }},
    };
    // Two columns of five, from the top.
    for (int i = 0; i < 10; ++i) {
        // The first five entries go left and the rest right, with rows from 220 down to -220.
        // Entry 7 is in the right column, row 2, at {170, 0}.
        const Vector2 position{i < 5 ? -170.0f : 170.0f,
                               220.0f - 110.0f * static_cast<float>(i % 5)};
        AddButton(runtime, panel, buttons[i].name, buttons[i].label, kCentre, position,
                  Demo(demo, buttons[i].call));
    }
}

void BuildEndPanels(Engine::Runtime& runtime, SceneObject* canvas, ControllerRef controller,
                    GamePlayUI& ui) {
    using C = Vrenn_GameController;
    // The three panels follow one pattern: panel, title, button row, then the reference stored for
    // the controller. Replay and Retry are different labels for the same LoadCurrentLevel.
    SceneObject* complete = ModalPanel(runtime, canvas, "LevelComplete", kDim);
    Title(runtime, complete, "Level Complete");
    ButtonRow(runtime, complete, controller,
              {{"LoadNextLevel", "Next", &C::LoadNextLevel},
               {"LoadCurrentLevel_Complete", "Replay", &C::LoadCurrentLevel},
               {"LoadPreviousLevel_Complete", "Menu", &C::LoadPreviousLevel}});
    ui.LevelComplete = complete;

    SceneObject* gameComplete = ModalPanel(runtime, canvas, "GameComplete", kDim);
    Title(runtime, gameComplete, "Game Complete");
    // There is no Next here, so the row has two buttons, at -180 and 180.
    ButtonRow(runtime, gameComplete, controller,
              {{"LoadCurrentLevel_GameComplete", "Replay", &C::LoadCurrentLevel},
               {"LoadPreviousLevel_GameComplete", "Menu", &C::LoadPreviousLevel}});
    ui.GameComplete = gameComplete;

    SceneObject* failed = ModalPanel(runtime, canvas, "LevelFailed", kDim);
    Title(runtime, failed, "Level Failed");
    ButtonRow(runtime, failed, controller,
              {{"LoadCurrentLevel_Failed", "Retry", &C::LoadCurrentLevel},
               {"LoadPreviousLevel_Failed", "Menu", &C::LoadPreviousLevel}});
    ui.LevelFailed = failed;
}

// Shown over the end panels without covering their buttons, and letting touches through.
void BuildRewardsAndReason(Engine::Runtime& runtime, SceneObject* canvas, GamePlayUI& ui) {
    SceneObject* rewards =
        PlacedObject(runtime, canvas, "RewardsPanel", {0.5f, 0.55f}, {0, 0}, {900, 300});
    rewards->AddComponent<Engine::Picture>()->SetColor(kShade);
    // The box is drawn over the end panels, so it must let touches pass to whatever lies below.
    rewards->GetComponent<Engine::Picture>()->SetCatchesPointer(false);
    for (int j = 0; j < kRewardTextCount; ++j) {
        // Lines hang from the panel's top at -60, -150 and -240. The third ends at -280 of 300, so
        // raising kRewardTextCount also needs a taller panel.
        SceneObject* line = PlacedObject(runtime, rewards, "RewardText" + std::to_string(j),
                                         {0.5f, 1}, {0, -60.0f - 90.0f * j}, {800, 80});
        // Appended in line order, so entry 0 is the top line.
        ui.RewardsText.emplace_back(AddText(*line, "", 48));
    }
    ui.RewardsPanel = rewards;

    // Shares its anchor with the rewards panel, so both appear in the same place. It has no
    // picture of its own, only the icon and the text.
    SceneObject* reason =
        PlacedObject(runtime, canvas, "ReasonPanel", {0.5f, 0.55f}, {0, 0}, {900, 200});
    SceneObject* icon =
        PlacedObject(runtime, reason, "ReasonIcon", {0, 0.5f}, {100, 0}, {150, 150});
    ui.ReasonIcon = icon->AddComponent<Engine::Picture>();
    ui.ReasonIcon->SetCatchesPointer(false);
    // The icon covers 25 to 175 from the panel's left edge and this text 190 to 890, so they do
    // not overlap.
    SceneObject* text =
        PlacedObject(runtime, reason, "ReasonText", {0.5f, 0.5f}, {90, 0}, {700, 150});
    ui.ReasonText = AddText(*text, "", 48);
    ui.ReasonPanel = reason;
}

void BuildPauseAndBriefing(Engine::Runtime& runtime, SceneObject* canvas, ControllerRef controller,
                           GamePlayUI& ui) {
    using C = Vrenn_GameController;
    // Restart and Menu use the same handlers as the end panels; Settings opens the same screen as
    // the HUD button.
    SceneObject* pause = ModalPanel(runtime, canvas, "PauseScreen", kDim);
    Title(runtime, pause, "Paused");
    ButtonRow(runtime, pause, controller,
              {{"ResumeGame", "Resume", &C::ResumeGame},
               {"LoadCurrentLevel_Pause", "Restart", &C::LoadCurrentLevel},
               {"LoadPreviousLevel_Pause", "Menu", &C::LoadPreviousLevel},
               {"OpenSettings_Pause", "Settings", &C::OpenSettings}});
    ui.PauseScreen = pause;

    SceneObject* brief = ModalPanel(runtime, canvas, "LevelBrief", kDim);
    Title(runtime, brief, "Briefing");
    // Left empty here and reached through BriefingText. It sits slightly above the centre, leaving
    // the lower part to the button row.
    SceneObject* text = PlacedObject(runtime, brief, "BriefingText", kCentre, {0, 60}, {1400, 300});
    ui.BriefingText = AddText(*text, "", 48);
    ButtonRow(runtime, brief, controller, {{"HideLevelBrief", "Go", &C::HideLevelBrief}});
    ui.LevelBrief = brief;
}

// The frame-rate overlay in the top-left corner; the level controller switches it on while
// testing and off in production.
void BuildFrameRateCounter(Engine::Runtime& runtime, SceneObject* canvas) {
    SceneObject* counter =
        PlacedObject(runtime, canvas, "FPSCounter", {0, 1}, {110, -30}, {200, 50});
    // Without this the overlay could take touches meant for what lies under the corner.
    AddText(*counter, "", 30)->SetCatchesPointer(false);
    counter->AddComponent<Platform::FrameRate::FrameRateCounter>();
}

}  // namespace

// The controller and the demo are only captured for later clicks and not called here, so they need
// not be set up yet. The caller assigns the returned references to the controller.
GamePlayInterface BuildGamePlayInterface(Engine::Runtime& runtime, ControllerRef controller,
                                         Ref<Vrenn_Demo> demo,
                                         const std::vector<std::string>& heroNames) {
    GamePlayInterface built;
    // Created without a parent, so the canvas is the root of this interface and everything below
    // hangs from it.
    SceneObject* canvas = runtime.CreateObject("GamePlayUI");
    canvas->AddComponent<Engine::Canvas>();
    // Later in the tree is drawn on top: the HUD lies beneath every panel, and the briefing
    // and pause screen above the end panels.
    BuildHud(runtime, canvas, controller, built.references);
    BuildFrameRateCounter(runtime, canvas);
    // Kept apart from the other references because the caller passes this list on when it builds
    // the heroes.
    built.heroControls = BuildHeroControls(runtime, canvas, heroNames);
    BuildDemoControls(runtime, canvas, demo);
    BuildEndPanels(runtime, canvas, controller, built.references);
    // Has to follow the end panels, or their dimmed background would cover the rewards and the
    // reason.
    BuildRewardsAndReason(runtime, canvas, built.references);
    BuildPauseAndBriefing(runtime, canvas, controller, built.references);
    return built;
}

}  // namespace Content::GamePlayKit
