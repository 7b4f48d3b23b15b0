// What the scene looks like through a camera: coverage, occlusion, fading, shadows, camera
// choice, culling and instancing, and that a frame comes out the same every time.
#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "tests/engine/render/gl/RenderFixture.h"

namespace Engine::Testing {
namespace {

TEST_F(RenderTest, ABoxInFrontOfTheCameraCoversTheCentreAndNotTheCorners) {
    AddCamera();
    AddShape(PrimitiveMesh::Cube, Color::Red(), {0, 0, 5});
    // Unlit apart from the ambient light, the box shows its colour times the ambient.
    const Image frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    const Rgb centre = PixelAt(frame, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 60) << centre;
    EXPECT_LT(centre.g, 10) << centre;
    EXPECT_LT(centre.b, 10) << centre;
    for (auto [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_TRUE(PixelAt(frame, x, y).Near(kSky)) << x << "," << y << PixelAt(frame, x, y);
    }
}

// Every built-in shape shows its outside to the camera: lit from behind the camera, its
// centre is bright. (Seen from inside, through a wrongly wound face, it would be in its own
// shade.)
TEST_F(RenderTest, EveryBuiltInShapeFacesOutwards) {
    AddCamera();
    runtime.CreateObject("Sun")->AddComponent<DirectionalLight>()->castsShadows = false;
    MeshRenderer* shape = AddShape(PrimitiveMesh::Cube, Color::White(), {0, 0, 4});
    for (PrimitiveMesh mesh : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                               PrimitiveMesh::Cylinder, PrimitiveMesh::Quad}) {
        shape->mesh = mesh;
        const Rgb centre = PixelAt(Frame(), kWidth / 2, kHeight / 2);
        EXPECT_GT(centre.Brightness(), 600) << static_cast<int>(mesh) << centre;
    }
    // The plane faces up: seen from above it is bright, from below it is not drawn.
    shape->mesh = PrimitiveMesh::Plane;
    shape->GetTransform().SetEulerAngles({-90, 0, 0});
    EXPECT_GT(PixelAt(Frame(), kWidth / 2, kHeight / 2).Brightness(), 600);
    shape->GetTransform().SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(kSky));
}

TEST_F(RenderTest, ABoxBehindAnotherIsHidden) {
    AddCamera();
    // Added first, so only the depth test can hide it.
    AddShape(PrimitiveMesh::Cube, Color::Red(), {0, 0, 10}, {3, 3, 3});
    AddShape(PrimitiveMesh::Cube, Color::Green(), {0, 0, 5});
    const Rgb centre = PixelAt(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.g, 60) << centre;
    EXPECT_LT(centre.r, 10) << centre;
}

TEST_F(RenderTest, FadingAMaterialShowsWhatLiesBehindIt) {
    AddCamera();
    MeshRenderer* box = AddShape(PrimitiveMesh::Cube, Color::Red(), {0, 0, 5});
    Material& material = *box->GetMaterial();

    material.SetColor({1, 0, 0, 0});
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(kSky));

    material.SetColor({1, 0, 0, 0.5f});
    const Rgb half = PixelAt(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_GT(half.r, 20) << half;
    EXPECT_GT(half.b, 60) << half;
    EXPECT_LT(half.b, static_cast<int>(kSky.b * 255) - 40) << half;
}

TEST_F(RenderTest, EmissionGlowsWithoutLight) {
    AddCamera();
    runtime.Service<RenderWorld>().Settings().ambientColor = Color::Black();
    MeshRenderer* box = AddShape(PrimitiveMesh::Sphere, Color::Black(), {0, 0, 5});
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(Color::Black()));
    box->GetMaterial()->SetEmission({0, 1, 0, 1});
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(Color::Green()));
}

// A camera high above looking straight down at a box on a plane, lit from the +x side.
class ShadowTest : public RenderTest {
  protected:
    void BuildScene(bool shadows) {
        AddCamera({0, 20, 0}, {90, 0, 0});
        // Grey, so that lit ground stays below white.
        AddShape(PrimitiveMesh::Plane, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0}, {3, 1, 3});
        AddShape(PrimitiveMesh::Cube, {0.5f, 0.5f, 0.5f, 1}, {0, 1, 0}, {2, 2, 2});
        SceneObject* sun = runtime.CreateObject("Sun");
        // Pointing down and towards -x: the light comes from the +x side.
        sun->transform.SetRotation(Quaternion::LookRotation(Vector3{-1, -1, 0}.Normalized()));
        auto* light = sun->AddComponent<DirectionalLight>();
        light->castsShadows = shadows;
    }

    // The ground's brightness a little beyond the box on either side (screen x grows to +x).
    std::pair<int, int> GroundBesideBox() {
        const Image frame = Frame();
        const int leftOfBox = kWidth / 2 - 12;   // world x about -2.1 (away from the light)
        const int rightOfBox = kWidth / 2 + 12;  // world x about +2.1 (towards the light)
        return {PixelAt(frame, leftOfBox, kHeight / 2).Brightness(),
                PixelAt(frame, rightOfBox, kHeight / 2).Brightness()};
    }
};

TEST_F(ShadowTest, TheBoxDarkensTheGroundOnTheSideAwayFromTheLight) {
    BuildScene(true);
    const auto [away, towards] = GroundBesideBox();
    EXPECT_LT(away, towards - 100) << "away " << away << ", towards " << towards;
}

TEST_F(ShadowTest, WithoutShadowsBothSidesAreLitAlike) {
    BuildScene(false);
    const auto [away, towards] = GroundBesideBox();
    EXPECT_NEAR(away, towards, 6);
}

TEST_F(RenderTest, TheCameraWithTheHighestPriorityDrawsTheFrame) {
    AddShape(PrimitiveMesh::Cube, Color::Red(), {0, 0, 5});
    AddShape(PrimitiveMesh::Cube, Color::Green(), {0, 0, -5});
    Camera* forward = AddCamera();
    Camera* backward = AddCamera({}, {0, 180, 0});
    backward->priority = 1;
    EXPECT_GT(PixelAt(Frame(), kWidth / 2, kHeight / 2).g, 60);
    forward->priority = 2;
    EXPECT_GT(PixelAt(Frame(), kWidth / 2, kHeight / 2).r, 60);
    forward->SetEnabled(false);
    EXPECT_GT(PixelAt(Frame(), kWidth / 2, kHeight / 2).g, 60);
}

TEST_F(RenderTest, HiddenRenderersAndInactiveObjectsAreNotDrawn) {
    AddCamera();
    MeshRenderer* box = AddShape(PrimitiveMesh::Cube, Color::Red(), {0, 0, 5});
    box->SetEnabled(false);
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(kSky));
    box->SetEnabled(true);
    box->GetSceneObject().SetActive(false);
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(kSky));
    box->GetSceneObject().SetActive(true);
    EXPECT_FALSE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(kSky));
}

TEST_F(RenderTest, ObjectsSharingAMeshAreOneDrawCallAndThoseOutOfViewAreSkipped) {
    AddCamera();
    for (int i = 0; i < 10; ++i)
        AddShape(PrimitiveMesh::Cube, {0.1f * i, 0, 0, 1}, {i - 5.0f, 0, 12});
    AddShape(PrimitiveMesh::Cube, Color::Red(), {0, 0, -10});  // behind the camera
    Frame();
    const FrameStats& stats = Renderer().Stats();
    EXPECT_EQ(stats.visibleObjects, 10);
    EXPECT_EQ(stats.culledObjects, 1);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 10 * 12);
}

TEST_F(RenderTest, AMeshFromVertexArraysIsDrawn) {
    AddCamera();
    // One big triangle across the view, 5 m ahead.
    auto mesh =
        std::make_shared<Mesh>("Triangle", std::vector<Vector3>{{-4, -4, 5}, {0, 4, 5}, {4, -4, 5}},
                               std::vector<uint32_t>{0, 1, 2});
    SceneObject* object = runtime.CreateObject("Triangle");
    object->AddComponent<MeshRenderer>(std::make_shared<Material>("T", Color::Green()), mesh);
    const Image frame = Frame();
    EXPECT_GT(PixelAt(frame, kWidth / 2, kHeight / 2).g, 60);
    EXPECT_TRUE(PixelAt(frame, 2, kHeight - 3).Near(kSky));
}

TEST_F(RenderTest, FogFadesFarObjectsToTheFogColour) {
    AddCamera();
    RenderSettings& settings = runtime.Service<RenderWorld>().Settings();
    settings.fog = true;
    settings.fogColor = {1, 1, 0, 1};
    settings.fogStart = 1;
    settings.fogEnd = 20;
    AddShape(PrimitiveMesh::Cube, Color::Red(), {0, 0, 40}, {10, 10, 1});
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(settings.fogColor));
}

TEST_F(RenderTest, ALineIsDrawnAcrossItsPointsAndHiddenLikeAnyRenderer) {
    AddCamera();
    auto* line = runtime.CreateObject("Beam")->AddComponent<LineRenderer>(
        std::make_shared<Material>("Beam", Color::White()));
    line->points = {{-5, 0, 5}, {5, 0, 5}};
    line->width = 0.4f;
    line->color = Color::Green();
    const Image frame = Frame();
    EXPECT_TRUE(PixelAt(frame, kWidth / 2, kHeight / 2).Near(Color::Green()));
    EXPECT_TRUE(PixelAt(frame, 5, kHeight / 2).Near(Color::Green()));
    EXPECT_TRUE(PixelAt(frame, kWidth / 2, kHeight / 2 + 20).Near(kSky));
    line->SetEnabled(false);
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(kSky));
}

TEST_F(RenderTest, ParticlesAreCameraFacingSquaresTintedByTheirMaterial) {
    AddCamera({}, {0, 30, 0});  // turned: the squares still face the camera
    SceneObject* sparks = runtime.CreateObject("Sparks");
    sparks->transform.SetPosition(Quaternion::Euler(0, 30, 0) * Vector3{0, 0, 5});
    auto* effect = sparks->AddComponent<ParticleEffect>();
    effect->burstCount = 1;
    effect->startSpeed = 0;
    effect->startSize = 1.5f;
    effect->startLifetime = 100;
    effect->startColor = Color::Red();
    // It played on being added, with the default settings: start again with these.
    effect->Stop();
    effect->Clear();
    effect->Play();
    auto* renderer =
        sparks->AddComponent<ParticleRenderer>(std::make_shared<Material>("Spark", Color::White()));
    Frame();
    ASSERT_EQ(effect->ParticleCount(), 1u);
    const Image frame = Frame();
    EXPECT_TRUE(PixelAt(frame, kWidth / 2, kHeight / 2).Near(Color::Red()));
    EXPECT_TRUE(PixelAt(frame, 2, 2).Near(kSky));
    // Fading the material fades every particle.
    renderer->GetMaterial()->SetColor({1, 1, 1, 0});
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(kSky));
}

TEST_F(RenderTest, ASecondRenderOfTheSameFrameIsByteIdentical) {
    AddCamera({0, 3, -6}, {20, 0, 0});
    AddShape(PrimitiveMesh::Plane, Color::White(), {});
    AddShape(PrimitiveMesh::Capsule, {0.9f, 0.3f, 0.2f, 1}, {0, 1, 0});
    AddShape(PrimitiveMesh::Sphere, {0.2f, 0.8f, 0.3f, 0.6f}, {1.5f, 1, -1});
    runtime.CreateObject("Sun")->AddComponent<DirectionalLight>()->GetTransform().SetEulerAngles(
        {50, -30, 0});
    const Image first = Frame();
    const Image second = Frame();
    ASSERT_FALSE(first.Empty());
    EXPECT_TRUE(first.pixels == second.pixels);
}

}  // namespace
}  // namespace Engine::Testing
