/*
 * Builds the numbered level buttons, tracks the chosen level and leaves for the next or previous
 * scene. Wake hooks InitializeController to the game's initialization, and that builds the buttons
 * and picks the starting level. Choices go through SelectLevel, which stores the level in the game
 * manager, where other code can read it, and refreshes the info text and the buttons.
 * StartLoadNextScene is shared by both exit buttons, so one departure blocks the other.
 */
#include "src/kit/screens/Vrenn_LevelSelection.h"

#include <algorithm>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/interface/InterfaceRect.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/SceneFlow.h"
#include "src/monetisation/mediation/AdsManager.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::SoundType;
using Settings::VrennSettings;

namespace {

int32_t UnlockedLevel() {
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    // Without a save record just the first level counts as unlocked.
    return record ? record->Level : 1;
}

void SetLabelEnabled(Engine::Button& button, bool enabled) {
    if (auto* label = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true))
        label->SetEnabled(enabled);
}

}  // namespace

void Vrenn_LevelSelection::Wake() {
    GameManager& manager = GameManager::Instance();
    // Subscribed before InitializeGame is called, so that an event raised inside that call is not
    // missed.
    initializeId_ = manager.OnGameInitialized.Add(*this, [this] { InitializeController(); });
    manager.InitializeGame();
    Plexa::AdsManager::ShowAds(Shared::PlacementNames::LevelSelection);
}

void Vrenn_LevelSelection::Start() {
    PlayScreenMusic(SoundType::MenusMusic);
    Plexa::AdsManager::SceneLoadEvent("LevelSelection");
    WatchFailedSceneChanges();
}

void Vrenn_LevelSelection::InitializeController() {
    // Unsubscribes first, so a later initialization does not build the buttons a second time.
    GameManager::Instance().OnGameInitialized.Remove(initializeId_);
    if (HighlightState) HighlightState->SetActive(false);
    if (InfoPanel) InfoPanel->SetActive(EnableLevelInfo);
    BuildLevelButtons();
    // With locks on, the start is the furthest level that is both unlocked and playable: level 7
    // unlocked with 5 playable starts at 5, level 3 unlocked starts at 3. With locks off it is 1.
    const int32_t start = VrennSettings::GetLockLevels()
                              ? std::min(UnlockedLevel(), VrennSettings::GetPlayableLevels())
                              : 1;
    // Must come after the build, which leaves the last button's level selected.
    SelectLevel(start);
}

void Vrenn_LevelSelection::BuildLevelButtons() {
    LevelButtons.clear();
    if (!LevelsPanel) return;
    // Renamed in hierarchy order, so the list is already in the order of the names' numbers.
    int32_t number = 0;
    for (Engine::Button* button : LevelsPanel->GetComponentsInChildren<Engine::Button>(true)) {
        button->GetSceneObject().SetName(std::to_string(++number));
        LevelButtons.emplace_back(button);
    }
    // A second pass, because SelectLevel goes through the whole list and so needs it complete.
    for (size_t i = 0; i < LevelButtons.size(); ++i) {
        const auto L = static_cast<int32_t>(i + 1);
        Engine::Button& button = *LevelButtons[i];
        if (auto* label = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true)) {
            if (EnableDynamicLabels) label->SetText(std::to_string(L));
            label->SetEnabled(EnableDynamicLabels);
        }
        // Handlers are replaced, not added, so one click makes one selection. The reference is
        // tested in case the screen is gone by the time of the click.
        button.ReplaceClickHandlers([self = Engine::Ref<Vrenn_LevelSelection>(this), L] {
            if (!self) return;
            self->SelectLevel(L);
            PlayScreenSound(SoundType::ButtonPressed);
        });
        // Selecting the levels in turn sets up the button states: UpdateButtonStates enables an
        // unlocked button when another level is selected. With three unlocked buttons, the first
        // is enabled in passes 2 and 3.
        SelectLevel(L);
    }
}

// Does not test the lock itself; UpdateButtonStates makes locked buttons non-interactable instead.
void Vrenn_LevelSelection::SelectLevel(int32_t L) {
    GameManager::Instance().CurrentLevel = L;
    if (EnableLevelInfo) ShowLevelInfo(L);
    UpdateButtonStates(L);
}

void Vrenn_LevelSelection::ShowLevelInfo(int32_t L) {
    // The max keeps a negative level count from turning into a huge unsigned size.
    if (LevelInfo.size() < static_cast<size_t>(std::max(VrennSettings::GetPlayableLevels(), 0))) {
        Shared::SharedUtils::ShowMessage_Vrenn(
            "LevelInfo text string must be equal to the number of levels defined.");
        return;
    }
    // There can be more buttons than texts: with 5 texts, 5 playable levels and 8 buttons, levels
    // 6 to 8 leave the shown text alone.
    if (InfoText && L >= 1 && static_cast<size_t>(L) <= LevelInfo.size())
        InfoText->SetText(LevelInfo[static_cast<size_t>(L - 1)]);
}

// Takes an index from 0, while the limits count levels from 1. With level 3 unlocked and 5
// playable, indices 0 to 2 are open and 3 onwards are locked; with locks off, 0 to 4 are open. The
// signed 64-bit index keeps the comparisons with the signed limits free of unsigned wrapping.
bool Vrenn_LevelSelection::IsLocked(size_t i) const {
    const auto index = static_cast<int64_t>(i);
    return (VrennSettings::GetLockLevels() && index >= UnlockedLevel()) ||
           index >= VrennSettings::GetPlayableLevels();
}

void Vrenn_LevelSelection::UpdateButtonStates(int32_t L) {
    for (size_t i = 0; i < LevelButtons.size(); ++i) {
        if (!LevelButtons[i]) continue;
        Engine::Button& button = *LevelButtons[i];
        // Tested before the selection, so a locked level does not receive the highlight even when
        // it is the selected one.
        if (IsLocked(i)) {
            button.SetInteractable(false);
            SetLabelEnabled(button, false);
        } else if (static_cast<int32_t>(i + 1) == L) {
            // The selected button gets the highlight and keeps whatever interactable state it had.
            MoveHighlight(button);
        } else {
            button.SetInteractable(true);
        }
    }
}

void Vrenn_LevelSelection::MoveHighlight(Engine::Button& button) {
    if (!HighlightState) return;
    HighlightState->SetActive(true);
    // One highlight object serves the whole screen and is moved under the selected button.
    HighlightState->SetParent(&button.GetSceneObject(), false);
    if (auto* rect = HighlightState->GetComponent<Engine::InterfaceRect>()) {
        // Stretches the highlight over its new parent; an offset of 10 makes it reach 10 units
        // past each edge.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsets({-HighlightOffset, -HighlightOffset}, {HighlightOffset, HighlightOffset});
    }
}

void Vrenn_LevelSelection::NextButton() {
    if (StartLoadNextScene) return;
    // Set before the scene change starts, so a second press during the change does nothing.
    StartLoadNextScene = true;
    // The starting scene is recorded on the way forward; BackButton leaves it untouched.
    GameManager::Instance().SessionStartScene = CurrentScene;
    PlayScreenSound(SoundType::ButtonPressed);
    LeaveForScene(NextScene, EnableLoadingScreen);
}

void Vrenn_LevelSelection::BackButton() {
    if (StartLoadNextScene) return;
    PlayScreenSound(SoundType::ButtonPressed);
    StartLoadNextScene = true;
    // Going back skips the loading screen, whatever EnableLoadingScreen says.
    LeaveForScene(PreviousScene, false);
}

// A target that is not a scene of the game leaves the player here, behind the fader clearing
// again; the buttons work again so they can choose once more.
void Vrenn_LevelSelection::WatchFailedSceneChanges() {
    if (FadeSystem* fade = FadeSystem::Instance())
        fade->ReopenOnFailedChange(*this, StartLoadNextScene);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
