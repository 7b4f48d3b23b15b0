#pragma once
// A blood flash on a character's materials: they start opaque and grey; the engine's "Fire1"
// button turns them to fading red with the blood effect shown, and their alpha then runs
// down by a tenth every frame.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

class CharacterBlood : public Engine::Component {
  public:
    std::vector<std::shared_ptr<Engine::Material>> mat;
    Engine::Ref<Engine::SceneObject> bloodFX;
    bool startFade = false;

    void Start() override;
    void Update() override;

  private:
    static void Opaque(Engine::Material& material);
    static void Fading(Engine::Material& material);
};
