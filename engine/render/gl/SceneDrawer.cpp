/*
 * Turns the renderers of a world into instanced draw calls for one camera. Draw runs the frame:
 * Collect sorts mesh instances into opaque, transparent and shadow-casting lists, UploadInstances
 * packs these into one buffer, DrawShadowMap and DrawMeshes read ranges of that buffer, and
 * CollectEffects adds particles and lines last. The lists and the offsets into the buffer are
 * shared members, so the order of these steps matters. Initialise must have succeeded before the
 * first Draw, since the programs are dereferenced without a check.
 */
#include "engine/render/gl/SceneDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/SceneView.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"

namespace Engine {

void SceneDrawer::BatchSet::Clear() {
    // Kinds stay (with their memory) from frame to frame; only empty ones are skipped.
    for (Batch& batch : batches)
        batch.instances.clear();
}

// Finds the batch by a linear search on pointer identity, so two equal but separate meshes get two
// batches. The reference lasts until the next call that adds a batch, because push_back may move
// the vector's contents.
SceneDrawer::Batch& SceneDrawer::BatchSet::For(const std::shared_ptr<const Mesh>& mesh,
                                               const std::shared_ptr<const Texture>& texture) {
    for (Batch& batch : batches) {
        if (batch.mesh == mesh && batch.texture == texture) return batch;
    }
    batches.push_back({mesh, texture, {}, 0});
    return batches.back();
}

SceneDrawer::SceneDrawer() = default;

// A name of 0 means Initialise did not get far enough to make that object. The OpenGL context must
// still be current here.
SceneDrawer::~SceneDrawer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (shadowFrameBuffer_) glDeleteFramebuffers(1, &shadowFrameBuffer_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
}

// Stops at the first failure and leaves what was already made to the destructor. CreateShadowMap
// ends with frame buffer 0 bound, so a caller with another target must bind it again.
bool SceneDrawer::Initialise(std::string& error) {
    scene_ = ShaderProgram::Build("scene", Shaders::kSceneVertex, Shaders::kSceneFragment, error);
    if (!scene_) return false;
    shadow_ =
        ShaderProgram::Build("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment, error);
    if (!shadow_) return false;
    glGenBuffers(1, &instanceBuffer_);
    if (!CreateShadowMap(shadowFrameBuffer_, shadowMap_)) {
        error = "the shadow map's frame buffer is refused by the OpenGL driver";
        return false;
    }
    return true;
}

// Fills the lists in one pass over the renderers. A null lightViewProjection means a frame without
// shadows, and then no casters are gathered.
void SceneDrawer::Collect(const RenderWorld& world, const Matrix4& viewProjection,
                          const Matrix4* lightViewProjection, const Vector3& cameraPosition,
                          FrameStats& stats) {
    opaque_.Clear();
    transparentKinds_.Clear();
    shadowCasters_.Clear();
    transparent_.clear();
    const Frustum view(viewProjection);
    // The identity frustum is never tested: the caster condition below checks the pointer first.
    const Frustum light(lightViewProjection ? *lightViewProjection : Matrix4::Identity());
    for (Renderer* renderer : world.Renderers()) {
        const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer);
        if (!meshRenderer || !meshRenderer->IsActiveAndEnabled()) continue;
        const Material* material = meshRenderer->SharedMaterial().get();
        const std::shared_ptr<Mesh>& mesh = meshRenderer->DrawnMesh();
        const Matrix4 model = ModelMatrix(meshRenderer->GetTransform());
        Vector3 centre, half;
        WorldBox(model, mesh->LocalBounds(), centre, half);
        const std::shared_ptr<const Texture> texture = material ? material->MainTexture() : nullptr;
        const InstanceData instance = MakeInstance(model, material);
        const bool transparent = material && material->IsTransparent();
        // A fully faded surface is not drawn at all, and casts no shadow either.
        const bool invisible = material && material->GetColor().a <= 0;
        // Casters are tested against the light's view and before the camera test, because an
        // object outside the picture can still throw its shadow into it. Transparent casters are
        // included, and the depth pass does not weaken their shadows.
        if (lightViewProjection && meshRenderer->castsShadows && !invisible &&
            light.Reaches(centre, half))
            shadowCasters_.For(mesh, nullptr).instances.push_back(instance);
        // Fully faded objects count as culled too.
        if (invisible || !view.Reaches(centre, half)) {
            ++stats.culledObjects;
            continue;
        }
        ++stats.visibleObjects;
        if (!transparent) {
            opaque_.For(mesh, texture).instances.push_back(instance);
            continue;
        }
        Batch& kind = transparentKinds_.For(mesh, texture);
        // An index is kept rather than a pointer, since a later For may reallocate the batches.
        // The instance goes into transparent_, not the batch, as the draw order depends on
        // distance and not on kind.
        const auto kindIndex = static_cast<size_t>(&kind - transparentKinds_.batches.data());
        // The distance is measured to the centre of the world box, and the list's size before the
        // push serves as the creation order.
        transparent_.push_back(
            {Vector3::Distance(centre, cameraPosition), transparent_.size(), kindIndex, instance});
    }
    // Far to near, so nearer surfaces blend over farther ones; creation order breaks ties.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) {
                  return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
              });
}

// Lays out the buffer as opaque batches, shadow casters, then transparent items in sorted order,
// so it must run after Collect. With opaque batches of 3 and 2 and one caster batch of 4,
// firstInstance becomes 0, 3 and 5, and the transparent items start at 9.
void SceneDrawer::UploadInstances() {
    upload_.clear();
    for (BatchSet* set : {&opaque_, &shadowCasters_}) {
        for (Batch& batch : set->batches) {
            batch.firstInstance = upload_.size();
            upload_.insert(upload_.end(), batch.instances.begin(), batch.instances.end());
        }
    }
    // These stay last because DrawMeshes finds their start by subtracting their count from the
    // total.
    for (Transparent& item : transparent_)
        upload_.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole storage each frame, so the driver need not wait for draws that still read
    // the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(InstanceData)),
                 upload_.data(), GL_STREAM_DRAW);
}

// Draws count instances starting at firstInstance in the shared buffer. Both are passed in because
// a transparent kind has no instances of its own, just runs in the sorted list. A null program
// marks the shadow pass, which sets no texture.
void SceneDrawer::DrawBatch(const Batch& batch, size_t firstInstance, size_t count, GpuCache& cache,
                            ShaderProgram* program, FrameStats& stats) {
    // Kinds kept from earlier frames may have nothing to draw now.
    if (count == 0) return;
    const GpuMesh& gpu = cache.MeshOf(batch.mesh);
    if (gpu.indexCount == 0) return;
    glBindVertexArray(gpu.vertexArray);
    // OpenGL 3.3 has no instanced draw with a base instance, so the attributes are pointed at the
    // first instance before each draw.
    BindInstanceAttributes(instanceBuffer_, firstInstance);
    if (program) {
        // Name 0 stands for no texture and makes the shader use the instance colour alone.
        const unsigned texture = cache.TextureOf(batch.texture);
        glUniform1i(program->Uniform("uHasTexture"), texture != 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    // For example, 36 indices drawn for 10 instances count as 12 * 10 = 120 triangles.
    stats.triangles += static_cast<int64_t>(gpu.indexCount / 3) * static_cast<int64_t>(count);
}

// Leaves its own frame buffer and viewport set; Draw puts the caller's back afterwards. The clear
// needs depth writes enabled, which DrawMeshes and Draw restore after blending.
void SceneDrawer::DrawShadowMap(const Matrix4& lightViewProjection, GpuCache& cache,
                                FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Shadows from surfaces facing away from the light avoid acne on lit faces.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Positive values push the stored depth away from the light, and further on steep surfaces.
    // The scene shader adds its own bias on top.
    glPolygonOffset(1.5f, 2.0f);
    shadow_->Use();
    glUniformMatrix4fv(shadow_->Uniform("uLightViewProjection"), 1, GL_FALSE,
                       lightViewProjection.m.data());
    for (const Batch& batch : shadowCasters_.batches)
        DrawBatch(batch, batch.firstInstance, batch.instances.size(), cache, nullptr, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets the uniforms for the frame, then draws opaque meshes before transparent ones, so the depth
// buffer already hides what lies behind solid surfaces.
void SceneDrawer::DrawMeshes(const Camera& camera, const Matrix4& viewProjection,
                             const Matrix4& lightViewProjection, const DirectionalLight* light,
                             const RenderWorld& world, GpuCache& cache, FrameStats& stats) {
    ShaderProgram& p = *scene_;
    p.Use();
    const RenderSettings& settings = world.Settings();
    const Vector3 cameraPosition = camera.GetTransform().Position();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniformMatrix4fv(p.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       lightViewProjection.m.data());
    glUniform3f(p.Uniform("uCameraPosition"), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    // The light shines along its forward axis, so the shader gets the opposite direction. Without
    // a light the colour is black, which leaves ambient light and emission whatever the direction.
    const Vector3 toLight =
        light ? -(light->GetTransform().Rotation() * Vector3::Forward()) : Vector3::Up();
    const Color lightColor = light ? light->color : Color::Black();
    const float intensity = light ? light->intensity : 0.0f;
    glUniform3f(p.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(p.Uniform("uLightColor"), lightColor.r * intensity, lightColor.g * intensity,
                lightColor.b * intensity);
    glUniform3f(p.Uniform("uAmbient"), settings.ambientColor.r, settings.ambientColor.g,
                settings.ambientColor.b);
    glUniform1i(p.Uniform("uFog"), settings.fog);
    glUniform3f(p.Uniform("uFogColor"), settings.fogColor.r, settings.fogColor.g,
                settings.fogColor.b);
    glUniform2f(p.Uniform("uFogRange"), settings.fogStart, settings.fogEnd);
    glUniform1i(p.Uniform("uShadows"), shadowsThisFrame_);
    glUniform1f(p.Uniform("uShadowStrength"), light ? light->shadowStrength : 0.0f);
    glUniform2f(p.Uniform("uShadowTexel"), 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    // The two samplers have different types and must not share a unit: DrawBatch binds mesh
    // textures to unit 0, and the shadow map stays on unit 1.
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform1i(p.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);

    for (const Batch& batch : opaque_.batches)
        DrawBatch(batch, batch.firstInstance, batch.instances.size(), cache, &p, stats);

    if (transparent_.empty()) return;
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over a pixel of alpha 1 keeps it at 1: source
    // alpha 0.5 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against opaque depth but write none, so they do not
    // hide each other.
    glDepthMask(GL_FALSE);
    // Neighbours in the sorted order that share a kind go in one call.
    const size_t base = upload_.size() - transparent_.size();
    for (size_t i = 0; i < transparent_.size();) {
        size_t end = i + 1;
        // Kinds A A B A give three calls of 2, 1 and 1 instances. Joining the last A to the first
        // two would break the far-to-near order.
        while (end < transparent_.size() && transparent_[end].kind == transparent_[i].kind)
            ++end;
        DrawBatch(transparentKinds_.batches[transparent_[i].kind], base + i, end - i, cache, &p,
                  stats);
        i = end;
    }
    // Depth clears obey this mask, so leaving it off would make the next frame's clears do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Builds quads in world space for particles and lines, with the material's colour as a tint. The
// caller empties the batch first and draws it afterwards.
void SceneDrawer::CollectEffects(const RenderWorld& world, const Camera& camera, UnlitBatch& unlit,
                                 GpuCache& cache) {
    const Transform& view = camera.GetTransform();
    const Vector3 right = view.Right();
    const Vector3 up = view.Up();
    const Vector3 eye = view.Position();
    for (Renderer* renderer : world.Renderers()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const Material* material = renderer->SharedMaterial().get();
        const Color tint = material ? material->GetColor() : Color::White();
        const unsigned texture = material ? cache.TextureOf(material->MainTexture()) : 0;
        unlit.SetTexture(texture, texture ? UnlitMode::Image : UnlitMode::Color);
        if (dynamic_cast<const ParticleRenderer*>(renderer)) {
            const auto* effect = renderer->GetSceneObject().GetComponent<ParticleEffect>();
            if (!effect) continue;
            for (const Particle& particle : effect->Particles()) {
                // Half the size along the camera's own axes turns the quad towards the viewer: a
                // particle of size 2 reaches 1 to each side of its position.
                const Vector3 r = right * (particle.size * 0.5f);
                const Vector3 u = up * (particle.size * 0.5f);
                const Vector3& p = particle.position;
                const Vector3 corners[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
                // The v range is given reversed because images keep their rows from the top and
                // the unlit vertex stage, unlike the scene's, does not flip v.
                unlit.Quad(corners, {0, 1}, {1, 0}, tint * particle.color);
            }
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
            const size_t count = line->points.size();
            if (count < 2) continue;
            Color color = tint * line->color;
            const float glow = std::clamp(line->glow, 0.0f, 1.0f);
            // Glow brightens the colour and leaves alpha alone: 0.5 multiplies red, green and blue
            // by 1.5, and the clamp limits the factor to 2.
            color = {color.r * (1 + glow), color.g * (1 + glow), color.b * (1 + glow), color.a};
            // Works on a copy, so the renderer's own points stay in local space.
            std::vector<Vector3> points(line->points);
            if (!line->useWorldSpace) {
                for (Vector3& point : points)
                    point = line->GetTransform().TransformPoint(point);
            }
            // Each pair of neighbouring points gets its own quad, so three points make two.
            for (size_t i = 0; i + 1 < count; ++i) {
                const Vector3 along = points[i + 1] - points[i];
                const Vector3 facing = eye - points[i];
                // The cross product is perpendicular to both the segment and the direction to the
                // eye, which lays the strip's flat side towards the camera. Half the width goes to
                // each side.
                const Vector3 side =
                    Vector3::Cross(along, facing).Normalized() * (line->width * 0.5f);
                const Vector3 corners[4] = {points[i] - side, points[i + 1] - side,
                                            points[i + 1] + side, points[i] + side};
                unlit.Quad(corners, {0, 0}, {1, 1}, color);
            }
        }
    }
}

void SceneDrawer::Draw(const RenderWorld& world, const Camera& camera, int width, int height,
                       GpuCache& cache, UnlitBatch& unlit, ShaderProgram& unlitProgram,
                       FrameStats& stats) {
    // A height of 0 would divide by zero, so the aspect falls back to 1.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    const Matrix4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    const DirectionalLight* light = SceneLight(world);
    shadowsThisFrame_ = light && light->castsShadows && light->shadowStrength > 0;
    // With shadows off the matrix has no visible effect, as the fragment shader returns before it
    // reads the light position.
    const Matrix4 lightViewProjection =
        shadowsThisFrame_ ? ShadowViewProjection(*light, camera) : Matrix4::Identity();
    Collect(world, viewProjection, shadowsThisFrame_ ? &lightViewProjection : nullptr,
            camera.GetTransform().Position(), stats);
    UploadInstances();

    // Remembers the caller's frame buffer, which may not be the default one, because the shadow
    // pass binds another.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (shadowsThisFrame_) DrawShadowMap(lightViewProjection, cache, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    const Color& clear = camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Only front faces: a fading box shows its far side through its near one just once.
    glEnable(GL_CULL_FACE);
    // Clockwise triangles count as front faces, so meshes must be wound that way to be seen from
    // outside.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawMeshes(camera, viewProjection, lightViewProjection, light, world, cache, stats);

    // Particle and line quads must show whichever way they wind on screen, so culling goes off
    // before they are drawn.
    glDisable(GL_CULL_FACE);
    unlit.Clear();
    CollectEffects(world, camera, unlit, cache);
    if (!unlit.Empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        unlit.Draw(unlitProgram, viewProjection, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Culling, blending and the depth test are all off on return, and depth writes are on.
    glDisable(GL_DEPTH_TEST);
}

}  // namespace Engine
