/*
 * Maps each path to a factory, a finished resource or both; LoadAny runs the factory on first use
 * and shares its result afterwards.
 */
#include "engine/core/Resources.h"

#include "engine/log/Log.h"

namespace Engine {

// Replacing an entry also drops its cached resource; pointers handed out earlier keep the old one
// alive.
void ResourceRegistry::Register(std::string path, Factory factory) {
    entries_[std::move(path)] = Entry{std::move(factory), nullptr};
}

void ResourceRegistry::RegisterValue(std::string path, std::shared_ptr<Resource> resource) {
    entries_[std::move(path)] = Entry{nullptr, std::move(resource)};
}

bool ResourceRegistry::Has(std::string_view path) const {
    return entries_.contains(std::string(path));
}

std::shared_ptr<Resource> ResourceRegistry::LoadAny(std::string_view path) {
    auto it = entries_.find(std::string(path));
    if (it == entries_.end()) {
        Log::Warning("Resource not found: \"" + std::string(path) + "\"");
        return nullptr;
    }
    Entry& entry = it->second;
    // A null result is not remembered, so the next load runs the factory again.
    if (!entry.loaded && entry.factory) entry.loaded = entry.factory();
    return entry.loaded;
}

void ResourceRegistry::WarnWrongType(std::string_view path) const {
    Log::Warning("Resource \"" + std::string(path) + "\" is not of the requested type");
}

}  // namespace Engine
