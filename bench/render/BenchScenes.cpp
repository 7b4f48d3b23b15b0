/*
 * Sets up two scenes that draw offscreen at a fixed frame size: a city built object by object from
 * the shared city layout, and the GamePlay scene loaded through the content registry. Both openers
 * start rendering first, then fill the scene and run it for a moment, and hand the runtime to the
 * caller. On failure they return null and leave the reason in error. The interface can be switched
 * on and off afterwards on either runtime, as it works on whatever canvases it finds.
 */
#include "bench/render/BenchScenes.h"

#include <filesystem>

#include "bench/physics/CityLayout.h"
#include "content/gameplay-kit/InterfaceKit.h"
#include "content/registry/ContentRegistry.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/PressButton.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/RenderSystem.h"
#include "tests/support/TempFolder.h"

namespace Bench {
namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

// The runtime is handed out only once its render system has started; on failure it is destroyed
// here, and error is what StartOffscreen was given to fill.
std::unique_ptr<Engine::Runtime> StartDrawing(std::string& error) {
    auto runtime = std::make_unique<Engine::Runtime>();
    if (!runtime->Service<Engine::RenderSystem>().StartOffscreen(kFrameWidth, kFrameHeight, error))
        return nullptr;
    return runtime;
}

// Adds a mesh to draw and nothing else to the object. The material is shared, not made per object,
// so a change to it shows on every object given the same one.
void Solid(Engine::Runtime& runtime, const std::string& name, Engine::PrimitiveMesh mesh,
           const std::shared_ptr<Engine::Material>& material, const Vector3& position,
           const Vector3& scale) {
    SceneObject* object = runtime.CreateObject(name);
    object->transform.SetPosition(position);
    object->transform.SetLocalScale(scale);
    object->AddComponent<Engine::MeshRenderer>(material, mesh);
}

// A game's heads-up display: a timer, a score, a health bar, an objective line and the
// buttons of the touch controls, each with its label.
void BuildInterface(Engine::Runtime& runtime) {
    namespace Kit = Content::GamePlayKit;
    SceneObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    SceneObject* timer =
        Kit::PlacedObject(runtime, canvas, "Timer", {0.5f, 1}, {0, -60}, {300, 90});
    timer->AddComponent<Engine::Picture>()->SetColor({0.2f, 0.2f, 0.25f, 0.8f});
    Kit::AddText(*Kit::PlacedObject(runtime, timer, "TimerText", {0.5f, 0.5f}, {}, {300, 90}),
                 "01:30", 56);
    SceneObject* health =
        Kit::PlacedObject(runtime, canvas, "Health", {0, 1}, {260, -60}, {420, 40});
    auto* bar = health->AddComponent<Engine::Picture>();
    bar->SetColor({0.8f, 0.1f, 0.1f, 1});
    bar->SetFillAmount(0.7f);
    Kit::AddText(*Kit::PlacedObject(runtime, canvas, "Objective", {0, 1}, {420, -140}, {800, 60}),
                 "Reach the rooftop of the bank before the clock runs out", 36);
    Kit::AddText(*Kit::PlacedObject(runtime, canvas, "Score", {1, 1}, {-200, -60}, {360, 60}),
                 "Coins 1250  Gems 12", 36);
    const char* labels[] = {"Punch", "Kick", "Jump", "Fly", "Laser", "Shield", "Sword", "Pause"};
    for (int i = 0; i < 8; ++i) {
        // The remainder picks the column and the whole-number quotient the row, giving two rows of
        // four. "Shield", at index 5, gets column 1 and row 1, so its position is -370, 220. The
        // callbacks are empty: pressing a button does nothing.
        const float column = static_cast<float>(i % 4);
        const float row = static_cast<float>(i / 4);
        Kit::AddButton(runtime, canvas, labels[i], labels[i], {1, 0},
                       {-150 - 220 * column, 100 + 120 * row}, [] {});
    }
}

}  // namespace

// Fails only when drawing cannot start; everything after that is built in memory from the layout.
std::unique_ptr<Engine::Runtime> OpenRenderCity(std::string& error) {
    std::unique_ptr<Engine::Runtime> runtime = StartDrawing(error);
    if (!runtime) return nullptr;
    Engine::Runtime& rt = *runtime;
    const CityLayout& city = City();
    Solid(rt, "Ground", Engine::PrimitiveMesh::Cube,
          std::make_shared<Engine::Material>("Ground", Color{0.3f, 0.32f, 0.3f, 1}),
          city.ground.center, city.ground.size);
    auto building = std::make_shared<Engine::Material>("Building", Color{0.6f, 0.6f, 0.65f, 1});
    for (const Building& b : city.buildings)
        Solid(rt, "Building", Engine::PrimitiveMesh::Cube, building, b.center, b.size);
    // One material serves all walkers, as one serves all buildings. The scale below doubles the
    // radius into a width and halves the height, which suits a capsule mesh one unit wide and two
    // high.
    auto walker = std::make_shared<Engine::Material>("Walker", Color{0.1f, 0.3f, 0.9f, 1});
    const float radius = CityLayout::kWalkerRadius;
    for (const Vector3& w : city.walkers)
        Solid(rt, "Walker", Engine::PrimitiveMesh::Capsule, walker, w,
              {radius * 2, CityLayout::kWalkerHeight * 0.5f, radius * 2});

    SceneObject* sun = rt.CreateObject("Sun");
    sun->transform.SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Engine::DirectionalLight>();
    // The shadow map covers the whole city from the camera below.
    light->shadowDistance = 2 * CityLayout::kExtent;
    // High above the centre, looking straight down: every building is in view, so the frame
    // draws the whole city.
    SceneObject* view = rt.CreateObject("Camera");
    view->transform.SetPosition({0, CityLayout::kExtent, 0});
    // The view runs along the vertical axis, so an up vector on that axis could not settle the
    // camera's roll; Forward lies across it and does.
    view->transform.LookAt({0, 0, 0}, Vector3::Forward());
    auto* camera = view->AddComponent<Engine::Camera>();
    // From a height of one extent, twice that distance reaches as far below the origin as the
    // camera stands above it, so the ground is not cut off.
    camera->farClip = 2 * CityLayout::kExtent;
    BuildInterface(rt);
    // The caller receives a scene that has already run one step of a sixtieth of a second.
    rt.Step(1.0f / 60);
    return runtime;
}

std::unique_ptr<Engine::Runtime> OpenGamePlay(std::string& error) {
    // The scene saves the player's progress; a folder of its own keeps the user's away.
    static const TestSupport::TempFolder data("bench-render");
    // This comes before the runtime exists and the scene loads, so that loading already uses this
    // folder. The folder is static because the returned runtime outlives this call; a second call
    // uses the same folder again.
    Engine::Files::SetDataDirectory(data.Path());
    std::unique_ptr<Engine::Runtime> runtime = StartDrawing(error);
    if (!runtime) return nullptr;
    // Registration has to come before the load, which asks for its scene by name.
    Content::RegisterAll(*runtime);
    if (!runtime->Scenes().LoadNow("GamePlay")) {
        // LoadNow is not given error, so the reason is written here.
        error = "the GamePlay scene does not load";
        return nullptr;
    }
    // The scene runs for half a second before the button is looked up by name and for another half
    // after the press, so the caller gets it with the press already acted on.
    runtime->Advance(0.5f);
    if (!Engine::PressButtonByName(*runtime, "HideLevelBrief", error)) return nullptr;
    runtime->Advance(0.5f);
    return runtime;
}

// Sets every canvas found to the same state and remembers nothing: showing again also enables one
// that was disabled before the interface was hidden.
void ShowInterface(Engine::Runtime& runtime, bool shown) {
    for (Engine::Canvas* canvas : runtime.FindObjectsOfType<Engine::Canvas>(true))
        canvas->SetEnabled(shown);
}

}  // namespace Bench
