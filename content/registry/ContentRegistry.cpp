#include "content/registry/ContentRegistry.h"

#include <memory>
#include <vector>

#include "content/registry/EmbeddedAssets.h"
#include "engine/core/Runtime.h"

namespace Content {
namespace {
// A function-local list: static registrations in other files may run before this file's
// statics are initialised.
std::vector<Registration>& Registrations() {
    static std::vector<Registration> list;
    return list;
}
}  // namespace

AutoRegister::AutoRegister(Registration registration) {
    Registrations().push_back(registration);
}

void RegisterAll(Engine::Runtime& runtime) {
    ForEachEmbeddedAsset([&](const std::string& path, std::string text) {
        runtime.Resources().RegisterValue(path,
                                          std::make_shared<Engine::TextResource>(std::move(text)));
    });
    for (Registration registration : Registrations())
        registration(runtime);
}

}  // namespace Content
