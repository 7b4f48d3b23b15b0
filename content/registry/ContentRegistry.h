#pragma once
// Authored content (scenes, templates, assets) registers itself into a runtime.
//
// Each content file declares a static registration:
//     static Content::AutoRegister registration(&RegisterMyScene);
// and the game and tests call Content::RegisterAll(runtime) once per runtime. Embedded JSON
// assets are registered first, so builders may read them.
namespace Engine {
class Runtime;
}

namespace Content {

using Registration = void (*)(Engine::Runtime&);

struct AutoRegister {
    explicit AutoRegister(Registration registration);
};

void RegisterAll(Engine::Runtime& runtime);

}  // namespace Content
