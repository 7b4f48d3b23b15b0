#pragma once
// Resources registered by path: data assets, templates, clips. Content registers factories;
// a resource is made on its first load and shared after that.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class Runtime;
class SceneObject;

class Resource {
  public:
    virtual ~Resource() = default;
};

// Text data, such as a JSON settings asset.
class TextResource : public Resource {
  public:
    explicit TextResource(std::string text) : text(std::move(text)) {}
    std::string text;
};

// A template of scene objects, instantiated by building it afresh (Runtime::Instantiate).
class ObjectTemplate : public Resource {
  public:
    using Builder = std::function<SceneObject*(Runtime&, SceneObject* parent)>;
    explicit ObjectTemplate(Builder builder) : build(std::move(builder)) {}
    Builder build;
};

class ResourceRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Resource>()>;

    // Replaces any earlier registration of the path.
    void Register(std::string path, Factory factory);
    void RegisterValue(std::string path, std::shared_ptr<Resource> resource);
    bool Has(std::string_view path) const;

    // The resource at `path` as a T; null (with a warning) when the path is not registered,
    // and null (with a warning) when it holds another type.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        std::shared_ptr<Resource> resource = LoadAny(path);
        if (!resource) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(resource);
        if (!typed) WarnWrongType(path);
        return typed;
    }
    std::shared_ptr<Resource> LoadAny(std::string_view path);

  private:
    void WarnWrongType(std::string_view path) const;

    struct Entry {
        Factory factory;
        std::shared_ptr<Resource> loaded;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace Engine
