/*
 * Reads live objects into JSON for the audio controller, the settings screen and the project
 * settings. The three dump functions are independent of one another and can be called in whatever
 * order suits. A missing optional value is mostly written as null rather than left out, so the
 * keys stay the same and absent can be told from zero.
 */
#include "src/kit/screens/ScreensStateDump.h"

#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_Initializer.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/shared/EnumNames.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {
namespace {

// Null covers two cases: the controller has no mixer, or the mixer does not answer for this
// parameter. The number is the mixer's own reading, not a slider position.
nlohmann::ordered_json MixerValue(const Vrenn_SFXController& sfx, const char* parameter) {
    float decibels = 0;
    if (!sfx.SoundMixer || !sfx.SoundMixer->GetFloat(parameter, decibels)) return nullptr;
    return decibels;
}

// The number is wrapped in a JSON value because a bare number and nullptr have no common type for
// the conditional.
nlohmann::ordered_json SliderValue(const Engine::Ref<Engine::Slider>& slider) {
    return slider ? nlohmann::ordered_json(slider->Value()) : nullptr;
}

}  // namespace

nlohmann::ordered_json DumpAudioState() {
    const Vrenn_SFXController* sfx = Vrenn_SFXController::Instance();
    if (!sfx) return nullptr;
    nlohmann::ordered_json state;
    const auto loop = sfx->PlayingMusicLoop();
    state["musicLoop"] = loop ? nlohmann::ordered_json(Shared::NameOf(*loop)) : nullptr;
    const Engine::AudioSource* music = sfx->BGAudioSource.Get();
    // Without a music source this is false, not null; the null in "musicSourceVolume" tells the
    // two cases apart.
    state["paused"] = music && music->IsPaused();
    state["musicSourceVolume"] = music ? nlohmann::ordered_json(music->Volume()) : nullptr;
    state["Initialized"] = sfx->Initialized;
    state["MusicVolume"] = MixerValue(*sfx, "MusicVolume");
    state["SFXVolume"] = MixerValue(*sfx, "SFXVolume");
    // Asked for once, so that kind and fraction come from the same answer.
    const auto fade = sfx->RunningFade();
    if (fade) {
        // A list of pairs that each start with a string becomes a JSON object: a fade-in at a
        // quarter gives {"kind": "In", "fraction": 0.25}.
        state["fade"] = {{"kind", fade->kind == Vrenn_SFXController::FadeType::In ? "In" : "Out"},
                         {"fraction", fade->fraction}};
    } else {
        state["fade"] = nullptr;
    }
    return state;
}

nlohmann::ordered_json DumpSettingsState() {
    const Vrenn_GameSettings* settings = Vrenn_GameSettings::Instance();
    if (!settings) return nullptr;
    nlohmann::ordered_json state;
    state["open"] = settings->IsOpen();
    state["MusicSlider"] = SliderValue(settings->MusicSlider);
    state["SFXSlider"] = SliderValue(settings->SFXSlider);
    state["SensitivitySlider"] = SliderValue(settings->SensitivitySlider);
    const Engine::Dropdown* list = settings->GraphicsDropdown.Get();
    // Index 0 is a real choice in the list, so a missing list has to be null.
    state["GraphicsDropdown"] = list ? nlohmann::ordered_json(list->Value()) : nullptr;
    return state;
}

nlohmann::ordered_json DumpProjectDataState() {
    nlohmann::ordered_json state;
    if (const Vrenn_Initializer* initializer = Vrenn_Initializer::Instance()) {
        state["initializer"] = {{"projectRecordAttempts", initializer->projectRecordAttempts},
                                {"projectRecordFetched", initializer->projectRecordFetched},
                                {"placementsFetched", initializer->placementsFetched}};
    } else {
        state["initializer"] = nullptr;
    }
    const Settings::VrennSettings& settings = Settings::VrennSettings::Instance();
    state["EnableAdvertisements"] = settings.EnableAdvertisements;
    state["EnableTestAds"] = settings.EnableTestAds;
    state["EnableCrossPromo"] = settings.EnableCrossPromo;
    state["EnableLogs"] = settings.EnableLogs;
    state["CampaignType"] = Shared::NameOf(settings.CampaignType);
    state["ReceiveUniversalAds"] = Shared::NameOf(settings.ReceiveUniversalAds);
    // Made an array explicitly: a default JSON value is null, and an empty placement list should
    // read as [].
    nlohmann::ordered_json placements = nlohmann::ordered_json::array();
    for (const Settings::AdPlacements& placement : settings.AdPlacement) {
        placements.push_back({{"PlacementName", Shared::NameOf(placement.PlacementName)},
                              {"PlacementType", Shared::NameOf(placement.PlacementType)},
                              {"Use", placement.Use}});
    }
    state["AdPlacement"] = std::move(placements);
    return state;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
