// The renderers the world draws: those enabled on active objects, in the order they were
// enabled, through many switches on and off (which close the holes they leave).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace Engine {
namespace {

struct Scene {
    Scene() {
        for (int i = 0; i < 40; ++i) {
            renderers.push_back(runtime.CreateObject("r" + std::to_string(i))
                                    ->AddComponent<MeshRenderer>(material));
        }
    }
    std::vector<MeshRenderer*> Drawn() {
        std::vector<MeshRenderer*> drawn;
        for (Renderer* renderer : runtime.Service<RenderWorld>().Renderers())
            drawn.push_back(static_cast<MeshRenderer*>(renderer));
        return drawn;
    }
    Runtime runtime;
    std::shared_ptr<Material> material = std::make_shared<Material>("m", Color::White());
    std::vector<MeshRenderer*> renderers;
};

TEST(RenderWorld, KeepsTheOrderOfEnablingThroughManySwitches) {
    Scene scene;
    EXPECT_EQ(scene.Drawn(), scene.renderers);

    // Switching off three in four leaves holes enough to be closed; order stays.
    std::vector<MeshRenderer*> expected;
    for (size_t i = 0; i < scene.renderers.size(); ++i) {
        if (i % 4 == 0) {
            expected.push_back(scene.renderers[i]);
        } else {
            scene.renderers[i]->GetSceneObject().SetActive(false);
        }
    }
    EXPECT_EQ(scene.Drawn(), expected);

    // Back on, they go last, in the order they came back; one enabled twice is listed once.
    scene.renderers[7]->GetSceneObject().SetActive(true);
    scene.renderers[2]->SetEnabled(false);
    scene.renderers[2]->GetSceneObject().SetActive(true);
    scene.renderers[2]->SetEnabled(true);
    scene.runtime.Service<RenderWorld>().Add(*scene.renderers[2]);
    expected.push_back(scene.renderers[7]);
    expected.push_back(scene.renderers[2]);
    EXPECT_EQ(scene.Drawn(), expected);
}

TEST(RenderWorld, DestroyedRenderersLeaveAndTheirPlacesCanBeTakenAgain) {
    Scene scene;
    for (size_t i = 0; i < scene.renderers.size(); i += 2)
        scene.runtime.DestroyNow(&scene.renderers[i]->GetSceneObject());
    std::vector<MeshRenderer*> expected;
    for (size_t i = 1; i < scene.renderers.size(); i += 2)
        expected.push_back(scene.renderers[i]);
    EXPECT_EQ(scene.Drawn(), expected);

    // New renderers may reuse the memory of destroyed ones; each is listed once, at the end.
    for (int i = 0; i < 20; ++i) {
        expected.push_back(
            scene.runtime.CreateObject("new")->AddComponent<MeshRenderer>(scene.material));
    }
    EXPECT_EQ(scene.Drawn(), expected);
}

TEST(RenderWorld, CopiesOfAListedRendererAreListedOnTheirOwn) {
    Scene scene;
    SceneObject& original = scene.renderers[0]->GetSceneObject();
    SceneObject* copy = scene.runtime.Instantiate(original);
    auto* copied = copy->GetComponent<MeshRenderer>();
    std::vector<MeshRenderer*> expected = scene.renderers;
    expected.push_back(copied);
    EXPECT_EQ(scene.Drawn(), expected);

    // Switching the copy off and on moves only the copy; the original keeps its place.
    copy->SetActive(false);
    expected.pop_back();
    EXPECT_EQ(scene.Drawn(), expected);
    copy->SetActive(true);
    original.SetActive(false);
    expected.erase(expected.begin());
    expected.push_back(copied);
    EXPECT_EQ(scene.Drawn(), expected);
}

}  // namespace
}  // namespace Engine
