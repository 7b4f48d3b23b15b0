#include "src/game/gameplay/Pooler.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "src/game/gameplay/RemoveFromScene.h"

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

Engine::Ref<Pooler> Pooler::instance;

namespace {

// Entry names are matched against these markers without regard to case.
bool ContainsLowerCase(std::string_view text, std::string_view marker) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(marker) != std::string::npos;
}

// The copies that count: the first maxToInstantiate, or fewer when some were never made (a
// notification entry without "Dialogs", a missing template).
size_t UsableCount(const PoolerObject& entry) {
    return std::min(static_cast<size_t>(std::max(entry.maxToInstantiate, 0)),
                    entry.objectsInPool.size());
}

}  // namespace

Pooler* Pooler::Instance() {
    if (!instance) {
        if (Engine::Runtime* runtime = Engine::Runtime::Current())
            instance = runtime->FindObjectOfType<Pooler>();
    }
    return instance.Get();
}

void Pooler::Wake() {
    if (!instance)
        instance = this;
    dialogContainer = GetRuntime().Find("Dialogs");
    parentContainer = &GetSceneObject();
    for (PoolerObject& entry : spawnedObjects)
        FillEntry(entry);
}

void Pooler::FillEntry(PoolerObject& entry) {
    SceneObject* container = parentContainer.Get();
    if (ContainsLowerCase(entry.name, "notification"))
        container = dialogContainer.Get();
    if (!container)
        return;  // a notification entry in a scene without "Dialogs" gets no copies
    const bool namedAfterTemplate = ContainsLowerCase(entry.name, "pallet");
    for (int i = 0; i < entry.maxToInstantiate; ++i) {
        std::string name = entry.name + std::to_string(i);
        if (namedAfterTemplate && entry.pObject)
            name = entry.pObject->Name();
        if (!MakeCopy(entry, *container, std::move(name)))
            return;
    }
}

SceneObject* Pooler::MakeCopy(PoolerObject& entry, SceneObject& container, std::string name) {
    SceneObject* original = entry.pObject.Get();
    if (!original) {
        Engine::Log::Error("Pooler: the entry \"" + entry.name +
                           "\" has no template to copy; it gets no more copies");
        return nullptr;
    }
    SceneObject* copy = GetRuntime().Instantiate(*original, &container);
    if (!copy)
        return nullptr;
    copy->SetName(std::move(name));
    copy->AddComponent<RemoveFromScene>()->SetMaxTime(entry.lifetime, entry.removeManual);
    copy->SetActive(false);
    entry.objectsInPool.emplace_back(copy);
    return copy;
}

bool Pooler::Grow(PoolerObject& entry) {
    SceneObject* container = parentContainer.Get();
    if (!container || !entry.pObject || entry.addMoreAmount <= 0) {
        Engine::Log::Warning("Pooler: the entry \"" + entry.name +
                             "\" is used up and cannot grow; nothing is handed out");
        return false;
    }
    const std::string templateName = entry.pObject->Name();
    for (int i = 0; i < entry.addMoreAmount; ++i) {
        if (!MakeCopy(entry, *container, templateName + std::to_string(entry.maxToInstantiate + i)))
            return false;
    }
    entry.maxToInstantiate += entry.addMoreAmount;
    return true;
}

int Pooler::FirstIdleCopy(const PoolerObject& entry) const {
    const size_t usable = UsableCount(entry);
    for (size_t i = 0; i < usable; ++i) {
        // The own switch, not the hierarchy: a copy handed out under an inactive parent is
        // still in use.
        const SceneObject* copy = entry.objectsInPool[i].Get();
        if (copy && !copy->ActiveSelf())
            return static_cast<int>(i);
    }
    return -1;
}

PoolerObject* Pooler::FindEntry(std::string_view name) {
    for (PoolerObject& entry : spawnedObjects) {
        if (entry.name == name)
            return &entry;
    }
    Engine::Log::Warning("Pooler: no entry is named \"" + std::string(name) + "\"");
    return nullptr;
}

SceneObject* Pooler::ReturnObject(std::string_view lType, const Vector3& spawnPos,
                                  SceneObject* parent, const Quaternion& spawnRot,
                                  bool localRotation) {
    PoolerObject* entry = FindEntry(lType);
    if (!entry)
        return nullptr;
    int index = FirstIdleCopy(*entry);
    if (index < 0 && entry->addMore && Grow(*entry))
        index = FirstIdleCopy(*entry);
    if (index < 0)
        return nullptr;
    entry->currentIndex = index;
    SceneObject* copy = entry->objectsInPool[index].Get();
    copy->SetActive(false);  // so that its enable handling runs afresh
    Place(*entry, *copy, spawnPos, parent, spawnRot, localRotation);
    copy->SetActive(true);
    return copy;
}

void Pooler::Place(const PoolerObject& entry, SceneObject& copy, const Vector3& spawnPos,
                   SceneObject* parent, const Quaternion& spawnRot, bool localRotation) const {
    // Attached first, keeping the world pose, so that a local rotation is relative to the
    // parent the copy is handed out under rather than to wherever it was before.
    if (parent)
        copy.SetParent(parent, true);
    copy.transform.SetPosition(spawnPos);
    if (entry.useOriginalRotation) {
        if (entry.pObject)
            copy.transform.SetRotation(entry.pObject->transform.Rotation());
    } else if (localRotation) {
        copy.transform.SetRotation(spawnRot);
    } else {
        copy.transform.SetLocalRotation(spawnRot);
    }
}

void Pooler::ReturnToParent(SceneObject* child) {
    if (!child) {
        Engine::Log::Warning("Pooler: nothing to put back");
        return;
    }
    child->SetParent(&GetSceneObject(), true);
    child->SetActive(false);
}

void Pooler::DisableAllInstanceOfObject(std::string_view obj) {
    PoolerObject* entry = FindEntry(obj);
    if (!entry)
        return;
    const size_t usable = UsableCount(*entry);
    for (size_t i = 0; i < usable; ++i) {
        if (SceneObject* copy = entry->objectsInPool[i].Get())
            copy->SetActive(false);
    }
    entry->currentIndex = 0;
}
