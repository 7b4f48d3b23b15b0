#pragma once
// The store as authored for this game: the persistent Vrenn_StoreManager with its panel, its
// item button template and its items. Every screen that offers the store builds it; the first
// one of the run is kept and later copies leave on their own.
#include "engine/core/Runtime.h"

namespace Content::Screens {

// Resource path of the item button template.
inline constexpr const char* kStoreButtonTemplate = "ZelvoInteractive/Ostrel/StoreButton";

// Builds the store's object (a canvas of its own above the screens) in the scene being built.
void BuildStore(Engine::Runtime& runtime);

// A button "OpenStore" under `parent` that opens the store without stopping time.
void AddOpenStoreButton(Engine::Runtime& runtime, Engine::SceneObject* parent,
                        Engine::Vector2 anchor, Engine::Vector2 position);

}  // namespace Content::Screens
