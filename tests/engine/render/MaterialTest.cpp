/*
 * Checks what a material stores, and that renderers share one until asked for their own. The first
 * GetMaterial on a renderer copies the shared material and puts the copy in its place, so
 * SharedMaterial then returns the copy too. Changes meant for a single object therefore go through
 * GetMaterial.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

TEST(Material, KeepsNamedPropertiesKeywordsAndQueue) {
    Material material("Robot", Color::Red());
    EXPECT_EQ(material.GetColor(), Color::Red());
    EXPECT_FALSE(material.HasColor("_DyeColor"));
    // An unset colour reads as white and an unset float as 0, so it takes HasColor or HasFloat to
    // tell unset from set.
    EXPECT_EQ(material.GetColor("_DyeColor"), Color::White());
    material.SetColor("_DyeColor", Color::Green());
    material.SetFloat("_Glossiness", 0.25f);
    EXPECT_EQ(material.GetColor("_DyeColor"), Color::Green());
    EXPECT_TRUE(material.HasFloat("_Glossiness"));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);

    material.EnableKeyword("_EMISSION");
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    material.DisableKeyword("_EMISSION");
    material.DisableKeyword("_NEVER_ON");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));

    EXPECT_EQ(material.RenderQueue(), Material::kGeometryQueue);
    material.SetRenderQueue(Material::kTransparentQueue);
    EXPECT_EQ(material.RenderQueue(), 3000);
}

TEST(Renderer, OwnMaterialIsACopyMadeOnceThatLeavesTheSharedOneAlone) {
    Runtime runtime;
    auto shared = std::make_shared<Material>("Team", Color::White());
    auto* first = runtime.CreateObject("a")->AddComponent<MeshRenderer>(shared);
    auto* second = runtime.CreateObject("b")->AddComponent<MeshRenderer>(shared);

    std::shared_ptr<Material> own = first->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(first->GetMaterial(), own);
    EXPECT_EQ(first->SharedMaterial(), own);
    own->SetColor("_DyeColor", Color::Red());
    EXPECT_FALSE(shared->HasColor("_DyeColor"));
    EXPECT_EQ(second->SharedMaterial(), shared);

    // Setting a shared material ends the renderer's ownership. If the old ownership were
    // remembered, the next GetMaterial would hand out the shared one itself, and edits would reach
    // the other renderer too.
    first->SetSharedMaterial(shared);
    EXPECT_NE(first->GetMaterial(), shared);
}

TEST(Renderer, WithoutAMaterialThereIsNoneToCopy) {
    Runtime runtime;
    auto* renderer = runtime.CreateObject("a")->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->GetMaterial(), nullptr);
}

TEST(Renderer, CloneSharesTheMaterialUntilItAsksForItsOwn) {
    Runtime runtime;
    SceneObject* original = runtime.CreateObject("Robot");
    auto* renderer = original->AddComponent<MeshRenderer>(std::make_shared<Material>("Team"),
                                                          PrimitiveMesh::Capsule);
    std::shared_ptr<Material> own = renderer->GetMaterial();
    SceneObject* copy = runtime.Instantiate(*original);
    auto* copied = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->mesh, PrimitiveMesh::Capsule);
    EXPECT_EQ(copied->SharedMaterial(), own);
    // The original already owns its copy, but that ownership must not pass to the clone, or both
    // would edit one material.
    EXPECT_NE(copied->GetMaterial(), own);
    EXPECT_EQ(renderer->GetMaterial(), own);
}

}  // namespace
}  // namespace Engine
