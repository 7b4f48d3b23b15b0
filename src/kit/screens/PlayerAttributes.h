#pragma once
// The authored heroes of the hero selection screen and the interface it shows them in.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Button.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "src/shared/ItemPurchaseTypes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

struct PlayerAttributes {
    std::string PlayerName;
    // The hero's display model in the scene.
    Engine::Ref<Engine::SceneObject> PlayerObject;
    // Shown while the hero is locked: how to unlock it.
    std::string PlayerInfo;
    // 0 to 100, one per attribute bar.
    std::vector<int32_t> Attributes;
    // None: free; LevelBased: unlocked by level; VirtualItem: bought with coins.
    Generic::ItemPurchaseTypes PurchaseType = Generic::ItemPurchaseTypes::None;
    // Coins (VirtualItem).
    int32_t VirtualItemPrice = 0;
    // The lowest SaveData::Level that unlocks the hero (LevelBased).
    int32_t LevelRequired = 0;
};

// The kit's own name for the record, underscore included.
struct Selection_UI {  // NOLINT(readability-identifier-naming)
    Engine::Ref<Engine::Text> PlayerName;
    Engine::Ref<Engine::Text> PlayerInfoText;
    Engine::Ref<Engine::SceneObject> PlayerInfoObject;
    Engine::Ref<Engine::Text> CoinsAmount;
    Engine::Ref<Engine::Button> PurchaseButton_Virtual;
    Engine::Ref<Engine::Text> PurchaseAmount_Virtual;
    std::vector<Engine::Ref<Engine::Picture>> AtrributeFillBars;
    Engine::Ref<Engine::Button> PlayLevel;
    Engine::Ref<Engine::Button> NextPlayer;
    Engine::Ref<Engine::Button> PreviousPlayer;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
