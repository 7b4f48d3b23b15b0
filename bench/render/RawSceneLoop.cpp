/*
 * Turns the current state of a runtime's scene into flat draw lists and replays them with direct
 * OpenGL calls. Build culls and groups the meshes, stores their instances in one array that the
 * lit and caster batches index into, and copies camera, light and fog values beside the uniform
 * locations. DrawFrame then uploads that array, fills the shadow map when shadows are on, and
 * draws the lit batches into an offscreen frame that ReadPixels returns. Later changes to the
 * scene don't reach the lists, so a changed scene needs a new Build. The runtime must outlive the
 * loop, whose destructor still uses its surface.
 */
#include "bench/render/RawSceneLoop.h"

#include <epoxy/gl.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/SceneView.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"

namespace Bench {

using Engine::Color;
using Engine::Vector3;

// The scene program's uniforms: where they are and what the frame sets them to.
struct RawSceneLoop::Uniforms {
    // Locations in the scene program. OpenGL gives -1 for a name the linked program doesn't use,
    // and setting a uniform at -1 is silently ignored, so none of them is checked.
    int viewProjection, lightViewProjection, cameraPosition, toLight, lightColor, ambient, fog,
        fogColor, fogRange, shadows, shadowStrength, shadowTexel, texture, shadowMap, hasTexture;
    // Belongs to the shadow program: locations are per program, so the one above can't serve for
    // both.
    int shadowLightViewProjection;
    Vector3 camera, toLightValue, lightColorValue;
    Color ambientValue, fogColorValue, clear;
    bool fogOn;
    float fogStart, fogEnd, strength;
};

namespace {

// Adds one instance to the batch of its mesh, making the batch on the mesh's first instance.
struct Lists {
    // Parallel to `instances`: the mesh at index i is drawn with the instances at index i.
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    std::vector<std::vector<Engine::InstanceData>> instances;

    // Meshes are matched by pointer, so two meshes with equal contents still get a batch each.
    // Adding A, B, A leaves the meshes {A, B} with 2 and 1 instances, in order of first
    // appearance.
    void Add(const std::shared_ptr<Engine::Mesh>& mesh, const Engine::InstanceData& instance) {
        size_t i = 0;
        while (i < meshes.size() && meshes[i] != mesh)
            ++i;
        if (i == meshes.size()) {
            meshes.push_back(mesh);
            instances.emplace_back();
        }
        instances[i].push_back(instance);
    }
};

}  // namespace

std::unique_ptr<RawSceneLoop> RawSceneLoop::Build(Engine::Runtime& runtime, std::string& error) {
    auto& renderer = runtime.Service<Engine::RenderSystem>();
    const Engine::Camera* camera = Engine::ActiveCamera(runtime);
    if (!renderer.Surface() || !camera) {
        error = "the raw loop needs a scene with a camera, drawing";
        return nullptr;
    }
    // The buffers, textures and programs made below belong to whichever context is current, so
    // this comes before all of them.
    renderer.Surface()->MakeCurrent();
    std::unique_ptr<RawSceneLoop> loop(new RawSceneLoop);
    // Set before the first early return, because the destructor reaches the surface through it
    // even for a half-built loop.
    loop->runtime_ = &runtime;
    const Engine::Vector2 size = renderer.Surface()->Size();
    if (!loop->CreateTargets(static_cast<int>(size.x), static_cast<int>(size.y), error))
        return nullptr;
    loop->scene_ = Engine::ShaderProgram::Build("raw scene", Engine::Shaders::kSceneVertex,
                                                Engine::Shaders::kSceneFragment, error);
    loop->shadow_ = Engine::ShaderProgram::Build("raw shadow", Engine::Shaders::kShadowVertex,
                                                 Engine::Shaders::kShadowFragment, error);
    if (!loop->scene_ || !loop->shadow_) return nullptr;

    const Engine::RenderWorld& world = runtime.Service<Engine::RenderWorld>();
    const Engine::DirectionalLight* light = Engine::SceneLight(world);
    // When this is false no casters are gathered, and the frame skips the shadow pass.
    loop->shadows_ = light && light->castsShadows && light->shadowStrength > 0;
    const float aspect = size.x / size.y;
    loop->viewProjection_ = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    // The identity is only a filler: without shadows, the frustum made from it is never asked
    // about a mesh.
    loop->lightViewProjection_ = loop->shadows_ ? Engine::ShadowViewProjection(*light, *camera)
                                                : Engine::Matrix4::Identity();
    const Engine::Frustum view(loop->viewProjection_);
    const Engine::Frustum lightView(loop->lightViewProjection_);
    Lists lit, casters;
    for (Engine::Renderer* drawn : world.Renderers()) {
        if (!drawn->IsActiveAndEnabled()) continue;
        const auto* mesh = dynamic_cast<const Engine::MeshRenderer*>(drawn);
        const Engine::Material* material = drawn->SharedMaterial().get();
        // Checked before culling, so an unsupported renderer fails the build even when it is out
        // of view; an inactive one was already passed over. A mesh without a material is accepted.
        if (!mesh || (material && (material->IsTransparent() || material->MainTexture()))) {
            error = "the raw loop draws opaque, untextured meshes only; \"" +
                    drawn->GetSceneObject().Name() + "\" is something else";
            return nullptr;
        }
        if (material && material->GetColor().a <= 0) continue;
        const Engine::Matrix4 model = Engine::ModelMatrix(mesh->GetTransform());
        Vector3 centre, half;
        Engine::WorldBox(model, mesh->DrawnMesh()->LocalBounds(), centre, half);
        const Engine::InstanceData instance = Engine::MakeInstance(model, material);
        // Casters are tested against the light's frustum, not the camera's, since a mesh out of
        // view can still throw a shadow into it. A mesh that passes both tests is stored twice,
        // once in each list.
        if (loop->shadows_ && mesh->castsShadows && lightView.Reaches(centre, half))
            casters.Add(mesh->DrawnMesh(), instance);
        if (view.Reaches(centre, half)) lit.Add(mesh->DrawnMesh(), instance);
    }
    // Uploaded as ours are: the lit batches first, then the shadow casters.
    for (auto [lists, batches] : {std::pair{&lit, &loop->lit_}, {&casters, &loop->casters_}}) {
        for (size_t i = 0; i < lists->meshes.size(); ++i) {
            const Engine::GpuMesh& gpu = loop->meshes_.MeshOf(lists->meshes[i]);
            // The array's size before the insert is the index of the batch's first instance, so
            // the batch must be recorded first. Batches of 3, 5 and 2 instances start at 0, 3 and
            // 8.
            batches->push_back({gpu.vertexArray, gpu.indexCount, loop->instances_.size(),
                                lists->instances[i].size()});
            loop->instances_.insert(loop->instances_.end(), lists->instances[i].begin(),
                                    lists->instances[i].end());
        }
    }

    auto u = std::make_unique<Uniforms>();
    const unsigned p = loop->scene_->Id();
    u->viewProjection = glGetUniformLocation(p, "uViewProjection");
    u->lightViewProjection = glGetUniformLocation(p, "uLightViewProjection");
    u->cameraPosition = glGetUniformLocation(p, "uCameraPosition");
    u->toLight = glGetUniformLocation(p, "uToLight");
    u->lightColor = glGetUniformLocation(p, "uLightColor");
    u->ambient = glGetUniformLocation(p, "uAmbient");
    u->fog = glGetUniformLocation(p, "uFog");
    u->fogColor = glGetUniformLocation(p, "uFogColor");
    u->fogRange = glGetUniformLocation(p, "uFogRange");
    u->shadows = glGetUniformLocation(p, "uShadows");
    u->shadowStrength = glGetUniformLocation(p, "uShadowStrength");
    u->shadowTexel = glGetUniformLocation(p, "uShadowTexel");
    u->texture = glGetUniformLocation(p, "uTexture");
    u->shadowMap = glGetUniformLocation(p, "uShadowMap");
    u->hasTexture = glGetUniformLocation(p, "uHasTexture");
    u->shadowLightViewProjection =
        glGetUniformLocation(loop->shadow_->Id(), "uLightViewProjection");
    const Engine::RenderSettings& settings = world.Settings();
    u->camera = camera->GetTransform().Position();
    // The shader wants the direction towards the light, hence the minus. Without a light it points
    // up, and the black colour at zero intensity below makes the light's contribution nothing.
    u->toLightValue =
        light ? -(light->GetTransform().Rotation() * Vector3::Forward()) : Vector3::Up();
    const Color lightColor = light ? light->color : Color::Black();
    const float intensity = light ? light->intensity : 0.0f;
    u->lightColorValue = {lightColor.r * intensity, lightColor.g * intensity,
                          lightColor.b * intensity};
    u->ambientValue = settings.ambientColor;
    u->fogOn = settings.fog;
    u->fogColorValue = settings.fogColor;
    u->fogStart = settings.fogStart;
    u->fogEnd = settings.fogEnd;
    u->strength = light ? light->shadowStrength : 0.0f;
    u->clear = camera->clearColor;
    loop->uniforms_ = std::move(u);
    return loop;
}

bool RawSceneLoop::CreateTargets(int width, int height, std::string& error) {
    glGenBuffers(1, &instanceBuffer_);
    // Made even when the scene has no shadows, because the lit pass binds the map either way.
    const bool shadowMade = Engine::CreateShadowMap(shadowFrameBuffer_, shadowMap_);
    if (!frame_.Resize(width, height) || !shadowMade) {
        error = "the driver refuses the raw loop's frame buffers";
        return false;
    }
    return true;
}

RawSceneLoop::~RawSceneLoop() {
    runtime_->Service<Engine::RenderSystem>().Surface()->MakeCurrent();
    // Deleting the name 0 does nothing in OpenGL, so this also suits a loop whose build stopped
    // before these were made.
    glDeleteFramebuffers(1, &shadowFrameBuffer_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void RawSceneLoop::DrawBatches(const std::vector<Batch>& batches) const {
    for (const Batch& batch : batches) {
        glBindVertexArray(batch.vertexArray);
        // glVertexAttribPointer records the buffer bound at the moment of the call, and binding a
        // vertex array doesn't restore that binding.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The attributes are pointed at the batch's own part of the shared buffer, so instance 0
        // of the draw is `first` in the array. Attributes 3 to 8 take four floats each: number 5
        // (i = 2) starts 32 bytes into the instance.
        const size_t base = batch.first * sizeof(Engine::InstanceData);
        for (GLuint i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Engine::InstanceData),
                                  reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
            // Steps the attribute once per instance rather than once per vertex.
            glVertexAttribDivisor(3 + i, 1);
        }
        // Tells the lit pass by the identity of its list, so callers must pass the member itself,
        // not a copy. During the caster pass the shadow program is in use, and this location would
        // not belong to it.
        if (uniforms_ && batches.data() == lit_.data()) {
            glUniform1i(uniforms_->hasTexture, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
    }
}

void RawSceneLoop::DrawFrame() {
    runtime_->Service<Engine::RenderSystem>().Surface()->MakeCurrent();
    const Uniforms& u = *uniforms_;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // One upload serves both passes, as casters and lit instances share the buffer.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(instances_.size() * sizeof(Engine::InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
    // Needed for the shadow pass too: with the depth test off, OpenGL writes no depth either.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (shadows_) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
        glViewport(0, 0, Engine::kShadowMapSize, Engine::kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the casters' depth away from the light, more on steep slopes, so that lit
        // surfaces don't shadow themselves. It is switched off after the pass to leave the scene's
        // own depths unshifted.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadow_->Id());
        glUniformMatrix4fv(u.shadowLightViewProjection, 1, GL_FALSE, lightViewProjection_.m.data());
        DrawBatches(casters_);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.Id());
    glViewport(0, 0, frame_.Width(), frame_.Height());
    glClearColor(u.clear.r, u.clear.g, u.clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    // Front faces are wound clockwise here, the opposite of OpenGL's default; without this line
    // the culling would drop the wrong side.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glUseProgram(scene_->Id());
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection_.m.data());
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, lightViewProjection_.m.data());
    glUniform3f(u.cameraPosition, u.camera.x, u.camera.y, u.camera.z);
    glUniform3f(u.toLight, u.toLightValue.x, u.toLightValue.y, u.toLightValue.z);
    glUniform3f(u.lightColor, u.lightColorValue.x, u.lightColorValue.y, u.lightColorValue.z);
    glUniform3f(u.ambient, u.ambientValue.r, u.ambientValue.g, u.ambientValue.b);
    glUniform1i(u.fog, u.fogOn);
    glUniform3f(u.fogColor, u.fogColorValue.r, u.fogColorValue.g, u.fogColorValue.b);
    glUniform2f(u.fogRange, u.fogStart, u.fogEnd);
    glUniform1i(u.shadows, shadows_);
    glUniform1f(u.shadowStrength, u.strength);
    glUniform2f(u.shadowTexel, 1.0f / Engine::kShadowMapSize, 1.0f / Engine::kShadowMapSize);
    // Samplers take the number of a texture unit, not a texture's name; 1 matches the unit the
    // shadow map is bound to just below.
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    DrawBatches(lit_);
    // The context is shared with the runtime's renderer, so these don't stay on behind the frame.
    // The next shadow pass also starts with culling off.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFinish();
}

Engine::Image RawSceneLoop::ReadPixels() const {
    runtime_->Service<Engine::RenderSystem>().Surface()->MakeCurrent();
    return frame_.ReadPixels();
}

int RawSceneLoop::DrawCalls() const {
    // One call per batch; with shadows off `casters_` is empty, so the sum holds in both cases.
    return static_cast<int>(lit_.size() + casters_.size());
}

long long RawSceneLoop::Triangles() const {
    // A mesh that is both lit and casting counts twice, as it is drawn twice: 36 indices and 10
    // instances make 12 * 10 = 120 triangles per pass, 240 in all. The factors are widened before
    // multiplying so that large scenes don't overflow an int.
    long long triangles = 0;
    for (const auto* batches : {&lit_, &casters_}) {
        for (const Batch& batch : *batches)
            triangles +=
                static_cast<long long>(batch.indexCount / 3) * static_cast<long long>(batch.count);
    }
    return triangles;
}

}  // namespace Bench
