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
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"

namespace Engine {
namespace {

// Shadow map side in texels: 2048 keeps a 60 m shadow area at about 3 cm a texel.
constexpr int kShadowMapSize = 2048;

struct Plane {
    float a, b, c, d;
};

// The six planes bounding what a view-projection sees (Gribb and Hartmann), facing inwards.
std::array<Plane, 6> FrustumPlanes(const Matrix4& m) {
    std::array<Plane, 6> planes{};
    for (int i = 0; i < 3; ++i) {
        for (int sign = 0; sign < 2; ++sign) {
            const float s = sign == 0 ? 1.0f : -1.0f;
            planes[i * 2 + sign] = {m.At(3, 0) + s * m.At(i, 0), m.At(3, 1) + s * m.At(i, 1),
                                    m.At(3, 2) + s * m.At(i, 2), m.At(3, 3) + s * m.At(i, 3)};
        }
    }
    return planes;
}

// Whether a box (centre and half sizes, in world space) reaches inside every plane.
bool Visible(const std::array<Plane, 6>& planes, const Vector3& centre, const Vector3& half) {
    for (const Plane& p : planes) {
        const float reach =
            std::abs(p.a) * half.x + std::abs(p.b) * half.y + std::abs(p.c) * half.z;
        if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d < -reach) return false;
    }
    return true;
}

// The world box around a mesh's bounds under a pose.
void WorldBox(const Matrix4& model, const Bounds& bounds, Vector3& centre, Vector3& half) {
    centre = model.MultiplyPoint(bounds.Centre());
    const Vector3 e = bounds.Extents();
    float out[3];
    for (int row = 0; row < 3; ++row) {
        out[row] = std::abs(model.At(row, 0)) * e.x + std::abs(model.At(row, 1)) * e.y +
                   std::abs(model.At(row, 2)) * e.z;
    }
    half = {out[0], out[1], out[2]};
}

InstanceData MakeInstance(const Matrix4& model, const Material* material) {
    InstanceData data{};
    std::copy(model.m.begin(), model.m.end(), data.model);
    const Color color = material ? material->GetColor() : Color::White();
    const Color emission = material ? material->Emission() : Color::Black();
    data.color[0] = color.r;
    data.color[1] = color.g;
    data.color[2] = color.b;
    data.color[3] = color.a;
    data.emission[0] = emission.r;
    data.emission[1] = emission.g;
    data.emission[2] = emission.b;
    data.emission[3] = 0;
    return data;
}

Matrix4 PoseOf(const Transform& transform) {
    return Matrix4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
}

// The brightest enabled light, or null.
const DirectionalLight* SceneLight(const RenderWorld& world) {
    const DirectionalLight* best = nullptr;
    for (const DirectionalLight* light : world.Lights()) {
        if (light->IsActiveAndEnabled() && (!best || light->intensity > best->intensity))
            best = light;
    }
    return best;
}

// An orthographic view from the light over a square of the shadow distance, centred half that
// distance in front of the camera, where shadows matter most.
Matrix4 LightViewProjection(const DirectionalLight& light, const Camera& camera) {
    const float radius = std::max(light.shadowDistance, 1.0f) * 0.5f;
    const Transform& view = camera.GetTransform();
    const Vector3 centre = view.Position() + view.Forward() * radius;
    const Quaternion rotation = light.GetTransform().Rotation();
    const Vector3 direction = rotation * Vector3::Forward();
    const float depth = radius * 6;
    const Matrix4 lightView = Matrix4::View(centre - direction * (depth * 0.5f), rotation);
    return Matrix4::Orthographic(-radius, radius, -radius, radius, 0.0f, depth) * lightView;
}

}  // namespace

void SceneDrawer::BatchSet::Clear() {
    // Kinds stay (with their memory) from frame to frame; only empty ones are skipped.
    for (Batch& batch : batches)
        batch.instances.clear();
}

SceneDrawer::Batch& SceneDrawer::BatchSet::For(const std::shared_ptr<const Mesh>& mesh,
                                               const std::shared_ptr<const Texture>& texture) {
    for (Batch& batch : batches) {
        if (batch.mesh == mesh && batch.texture == texture) return batch;
    }
    batches.push_back({mesh, texture, {}, 0});
    return batches.back();
}

SceneDrawer::SceneDrawer() = default;

SceneDrawer::~SceneDrawer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (shadowFrameBuffer_) glDeleteFramebuffers(1, &shadowFrameBuffer_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
}

bool SceneDrawer::Initialise(std::string& error) {
    scene_ = ShaderProgram::Build("scene", Shaders::kSceneVertex, Shaders::kSceneFragment, error);
    if (!scene_) return false;
    shadow_ =
        ShaderProgram::Build("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment, error);
    if (!shadow_) return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFrameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map's frame buffer is refused by the OpenGL driver";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void SceneDrawer::Collect(const RenderWorld& world, const Matrix4& viewProjection,
                          const Matrix4* lightViewProjection, const Vector3& cameraPosition,
                          FrameStats& stats) {
    opaque_.Clear();
    transparentKinds_.Clear();
    shadowCasters_.Clear();
    transparent_.clear();
    const std::array<Plane, 6> view = FrustumPlanes(viewProjection);
    std::array<Plane, 6> light{};
    if (lightViewProjection) light = FrustumPlanes(*lightViewProjection);
    for (Renderer* renderer : world.Renderers()) {
        const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer);
        if (!meshRenderer || !meshRenderer->IsActiveAndEnabled()) continue;
        const Material* material = meshRenderer->SharedMaterial().get();
        const std::shared_ptr<Mesh>& mesh = meshRenderer->DrawnMesh();
        const Matrix4 model = PoseOf(meshRenderer->GetTransform());
        Vector3 centre, half;
        WorldBox(model, mesh->LocalBounds(), centre, half);
        const std::shared_ptr<const Texture> texture = material ? material->MainTexture() : nullptr;
        const InstanceData instance = MakeInstance(model, material);
        const bool transparent = material && material->IsTransparent();
        // A fully faded surface is not drawn at all, and casts no shadow either.
        const bool invisible = material && material->GetColor().a <= 0;
        if (lightViewProjection && meshRenderer->castsShadows && !invisible &&
            Visible(light, centre, half))
            shadowCasters_.For(mesh, nullptr).instances.push_back(instance);
        if (invisible || !Visible(view, centre, half)) {
            ++stats.culledObjects;
            continue;
        }
        ++stats.visibleObjects;
        if (!transparent) {
            opaque_.For(mesh, texture).instances.push_back(instance);
            continue;
        }
        Batch& kind = transparentKinds_.For(mesh, texture);
        const auto kindIndex = static_cast<size_t>(&kind - transparentKinds_.batches.data());
        transparent_.push_back(
            {Vector3::Distance(centre, cameraPosition), transparent_.size(), kindIndex, instance});
    }
    // Far to near, so nearer surfaces blend over farther ones; creation order breaks ties.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) {
                  return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
              });
}

void SceneDrawer::UploadInstances() {
    upload_.clear();
    for (BatchSet* set : {&opaque_, &shadowCasters_}) {
        for (Batch& batch : set->batches) {
            batch.firstInstance = upload_.size();
            upload_.insert(upload_.end(), batch.instances.begin(), batch.instances.end());
        }
    }
    for (Transparent& item : transparent_)
        upload_.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(InstanceData)),
                 upload_.data(), GL_STREAM_DRAW);
}

void SceneDrawer::DrawBatch(const Batch& batch, size_t firstInstance, size_t count, GpuCache& cache,
                            ShaderProgram* program, FrameStats& stats) {
    if (count == 0) return;
    const GpuMesh& gpu = cache.MeshOf(batch.mesh);
    if (gpu.indexCount == 0) return;
    glBindVertexArray(gpu.vertexArray);
    BindInstanceAttributes(instanceBuffer_, firstInstance);
    if (program) {
        const unsigned texture = cache.TextureOf(batch.texture);
        glUniform1i(program->Uniform("uHasTexture"), texture != 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(gpu.indexCount / 3) * static_cast<int64_t>(count);
}

void SceneDrawer::DrawShadowMap(const Matrix4& lightViewProjection, GpuCache& cache,
                                FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Shadows from surfaces facing away from the light avoid acne on lit faces.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadow_->Use();
    glUniformMatrix4fv(shadow_->Uniform("uLightViewProjection"), 1, GL_FALSE,
                       lightViewProjection.m.data());
    for (const Batch& batch : shadowCasters_.batches)
        DrawBatch(batch, batch.firstInstance, batch.instances.size(), cache, nullptr, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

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
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform1i(p.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);

    for (const Batch& batch : opaque_.batches)
        DrawBatch(batch, batch.firstInstance, batch.instances.size(), cache, &p, stats);

    if (transparent_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Neighbours in the sorted order that share a kind go in one call.
    const size_t base = upload_.size() - transparent_.size();
    for (size_t i = 0; i < transparent_.size();) {
        size_t end = i + 1;
        while (end < transparent_.size() && transparent_[end].kind == transparent_[i].kind)
            ++end;
        DrawBatch(transparentKinds_.batches[transparent_[i].kind], base + i, end - i, cache, &p,
                  stats);
        i = end;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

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
                const Vector3 r = right * (particle.size * 0.5f);
                const Vector3 u = up * (particle.size * 0.5f);
                const Vector3& p = particle.position;
                const Vector3 corners[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
                unlit.Quad(corners, {0, 1}, {1, 0}, tint * particle.color);
            }
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
            const size_t count = line->points.size();
            if (count < 2) continue;
            Color color = tint * line->color;
            const float glow = std::clamp(line->glow, 0.0f, 1.0f);
            color = {color.r * (1 + glow), color.g * (1 + glow), color.b * (1 + glow), color.a};
            std::vector<Vector3> points(line->points);
            if (!line->useWorldSpace) {
                for (Vector3& point : points)
                    point = line->GetTransform().TransformPoint(point);
            }
            for (size_t i = 0; i + 1 < count; ++i) {
                const Vector3 along = points[i + 1] - points[i];
                const Vector3 facing = eye - points[i];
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
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    const Matrix4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    const DirectionalLight* light = SceneLight(world);
    shadowsThisFrame_ = light && light->castsShadows && light->shadowStrength > 0;
    const Matrix4 lightViewProjection =
        shadowsThisFrame_ ? LightViewProjection(*light, camera) : Matrix4::Identity();
    Collect(world, viewProjection, shadowsThisFrame_ ? &lightViewProjection : nullptr,
            camera.GetTransform().Position(), stats);
    UploadInstances();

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
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawMeshes(camera, viewProjection, lightViewProjection, light, world, cache, stats);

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
    glDisable(GL_DEPTH_TEST);
}

}  // namespace Engine
