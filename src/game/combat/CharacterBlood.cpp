/*
 * Switches a set of materials between an opaque grey look and a see-through red one, then fades
 * the red out. Start applies the grey look and hides the effect object; a press in Update applies
 * the red one, shows the effect and sets startFade, which lets the alpha countdown run from that
 * same frame on.
 */
#include "src/game/combat/CharacterBlood.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace {

constexpr Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Engine::Color kRed{1, 0, 0, 1};
// The blend factors of the renderer's material properties: one/zero, source alpha/one minus
// source alpha.
constexpr float kBlendOne = 1, kBlendZero = 0, kBlendSrcAlpha = 5, kBlendOneMinusSrcAlpha = 10;
constexpr int kShaderQueue = -1;
constexpr int kTransparentQueue = 3000;
constexpr float kFadeMode = 2;
constexpr float kGlossiness = 0.141f;
constexpr float kFadeStep = 0.1f;

}  // namespace

// Overwrites the materials' authored colours and removes their main texture, so the grey look does
// not depend on how they were set up.
void CharacterBlood::Opaque(Engine::Material& material) {
    material.SetOverrideTag("RenderType", "");
    material.SetFloat("_SrcBlend", kBlendOne);
    material.SetFloat("_DstBlend", kBlendZero);
    material.SetFloat("_ZWrite", 1);
    material.DisableKeyword("_ALPHATEST_ON");
    material.DisableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetRenderQueue(kShaderQueue);
    material.SetColor(kGrey);
    material.SetColor("_SpecColor", kGrey);
    material.SetFloat("_Glossiness", kGlossiness);
    material.SetMainTexture(nullptr);
}

void CharacterBlood::Fading(Engine::Material& material) {
    // These factors make alpha visible: at alpha 0.3 the result is 30% red and 70% of what was
    // drawn behind.
    material.SetFloat("_SrcBlend", kBlendSrcAlpha);
    material.SetFloat("_DstBlend", kBlendOneMinusSrcAlpha);
    material.EnableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    // No depth is written, so a surface that is fading does not hide what is drawn behind it
    // later.
    material.SetFloat("_ZWrite", 0);
    material.DisableKeyword("_ALPHATEST_ON");
    material.SetRenderQueue(kTransparentQueue);
    material.SetFloat("_Mode", kFadeMode);
    material.SetColor(kRed);
    material.SetColor("_SpecColor", kRed);
}

void CharacterBlood::Start() {
    for (const auto& material : mat) {
        if (material) Opaque(*material);
    }
    if (bloodFX) bloodFX->SetActive(false);
}

void CharacterBlood::Update() {
    if (GetRuntime().Service<Engine::Input>().GetButtonDown("Fire1")) {
        for (const auto& material : mat) {
            if (material) Fading(*material);
        }
        if (bloodFX) bloodFX->SetActive(true);
        startFade = true;
    }
    if (!startFade) return;
    for (const auto& material : mat) {
        if (!material) continue;
        Engine::Color color = material->GetColor();
        // The step is per frame, not per second, so the fade's length follows the frame rate. The
        // frame of the press already goes from 1 to 0.9, and a new press starts again from 1.
        if (color.a >= 0) color.a -= kFadeStep;
        material->SetColor(color);
    }
}
