#include "src/kit/screens/Vrenn_LoadingScreen.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/session/GameManager.h"
#include "src/monetisation/mediation/AdsManager.h"
#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::Scenes;

namespace {

// Where a held background load stops until its activation is allowed.
constexpr float kLoadReady = 0.9f;
// The bar follows the smoothed progress up to here, then fills on its own.
constexpr float kFollowUpTo = 0.8f;
constexpr float kHandOverAt = 0.98f;

}  // namespace

void Vrenn_LoadingScreen::Start() {
    ShowIndicator();
    const Scenes target = GameManager::Instance().NextSceneToLoad;
    // An unknown name is refused with an error by the scene manager itself.
    Async = GetRuntime().Scenes().LoadAsync(Shared::NameOf(target));
    if (Async) {
        Async->allowActivation = false;
    } else if (FadeSystem* fade = FadeSystem::Instance(); fade && target != Scenes::MainMenu) {
        // (A main menu that could not load would fail again; the screen stays instead.)
        fade->LoadScene(Scenes::MainMenu);
    }
    Plexa::AdsManager::ShowMRECBanner();
}

void Vrenn_LoadingScreen::ShowIndicator() {
    if (LoadingBar) LoadingBar->SetActive(false);
    if (LoadingIcon) LoadingIcon->SetActive(false);
    SetFill(0);
    if (LoadingType == LoadingTypes::Icon) {
        if (LoadingIcon) LoadingIcon->SetActive(true);
    } else if (LoadingBar) {
        LoadingBar->SetActive(true);
    }
}

void Vrenn_LoadingScreen::SetFill(float amount) {
    // As the bar's picture holds it: clamped to its range.
    fill_ = std::clamp(amount, 0.0f, 1.0f);
    if (LoadingBarFill) LoadingBarFill->SetFillAmount(fill_);
}

void Vrenn_LoadingScreen::Update() {
    if (!Async || Async->IsDone()) return;
    const float dt = GetRuntime().GetTime().deltaTime;
    const float loaded = Async->Progress();
    progress += (loaded - progress) * std::clamp(dt, 0.0f, 1.0f);
    if (fill_ < kFollowUpTo) {
        SetFill(progress);
        return;
    }
    if (fill_ != 1.0f)
        SetFill(fill_ + (1.0f - fill_) * std::clamp(kFinalFillRate * dt, 0.0f, 1.0f));
    if (fill_ >= kHandOverAt && loaded >= kLoadReady && !LevelLoadComplete) {
        LevelLoadComplete = true;
        StartRoutine(HandOver());
    }
}

Engine::Routine Vrenn_LoadingScreen::HandOver() {
    co_await Engine::WaitSeconds(DelayTime);
    // The tutorial keeps the menu music; the city has its own.
    if (GameManager::Instance().NextSceneToLoad == Scenes::GamePlayScene)
        CrossFadeScreenMusic(Generic::SoundType::GamePlayMusic);
    if (FadeSystem* fade = FadeSystem::Instance()) fade->LoadSceneAsync(Async);
    Plexa::AdsManager::HideMRECBanner();
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
