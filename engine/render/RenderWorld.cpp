#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

template <class T>
void Insert(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& ref : list) {
        if (ref.Get() == &item) return;
    }
    list.emplace_back(&item);
}

template <class T>
void Erase(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& ref) { return !ref || ref.Get() == &item; });
}

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> live;
    live.reserve(list.size());
    for (const Ref<T>& ref : list) {
        if (T* item = ref.Get()) live.push_back(item);
    }
    return live;
}

}  // namespace

void RenderWorld::Add(Renderer& renderer) {
    Insert(renderers_, renderer);
}
void RenderWorld::Remove(Renderer& renderer) {
    Erase(renderers_, renderer);
}
void RenderWorld::Add(Camera& camera) {
    Insert(cameras_, camera);
}
void RenderWorld::Remove(Camera& camera) {
    Erase(cameras_, camera);
}
void RenderWorld::Add(DirectionalLight& light) {
    Insert(lights_, light);
}
void RenderWorld::Remove(DirectionalLight& light) {
    Erase(lights_, light);
}

std::vector<Renderer*> RenderWorld::Renderers() const {
    return Live(renderers_);
}
std::vector<Camera*> RenderWorld::Cameras() const {
    return Live(cameras_);
}
std::vector<DirectionalLight*> RenderWorld::Lights() const {
    return Live(lights_);
}

}  // namespace Engine
