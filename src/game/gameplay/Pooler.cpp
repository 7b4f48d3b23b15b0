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

// A copy that can be handed out: still there, and switched off itself. The own switch, not
// the hierarchy: a copy handed out under a parent that is switched off is still in use.
bool IsIdle(const PoolerObject& entry, size_t index) {
    const SceneObject* copy = entry.objectsInPool[index].Get();
    return copy && !copy->ActiveSelf();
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
    if (!instance) instance = this;
    dialogContainer = GetRuntime().Find("Dialogs");
    parentContainer = &GetSceneObject();
    for (size_t i = 0; i < spawnedObjects.size(); ++i)
        FillEntry(i);
}

// ---- making copies ------------------------------------------------------------------------

void Pooler::FillEntry(size_t entryIndex) {
    const PoolerObject& entry = spawnedObjects[entryIndex];
    SceneObject* container = parentContainer.Get();
    if (ContainsLowerCase(entry.name, "notification")) container = dialogContainer.Get();
    if (!container) return;  // a notification entry in a scene without "Dialogs" gets no copies
    const bool namedAfterTemplate = ContainsLowerCase(entry.name, "pallet");
    for (int i = 0; i < entry.maxToInstantiate; ++i) {
        std::string name = entry.name + std::to_string(i);
        if (namedAfterTemplate && entry.pObject) name = entry.pObject->Name();
        if (!MakeCopy(entryIndex, *container, std::move(name))) return;
    }
}

bool Pooler::Grow(size_t entryIndex) {
    PoolerObject& entry = spawnedObjects[entryIndex];
    SceneObject* container = parentContainer.Get();
    if (!container || !entry.pObject || entry.addMoreAmount <= 0) {
        Engine::Log::Warning("Pooler: the entry \"" + entry.name +
                             "\" is used up and cannot grow; nothing is handed out");
        return false;
    }
    const std::string templateName = entry.pObject->Name();
    for (int i = 0; i < entry.addMoreAmount; ++i) {
        if (!MakeCopy(entryIndex, *container,
                      templateName + std::to_string(entry.maxToInstantiate + i)))
            return false;
    }
    entry.maxToInstantiate += entry.addMoreAmount;
    return true;
}

SceneObject* Pooler::MakeCopy(size_t entryIndex, SceneObject& container, std::string name) {
    PoolerObject& entry = spawnedObjects[entryIndex];
    SceneObject* original = entry.pObject.Get();
    if (!original) {
        Engine::Log::Error("Pooler: the entry \"" + entry.name +
                           "\" has no template to copy; it gets no more copies");
        return nullptr;
    }
    SceneObject* copy = GetRuntime().Instantiate(*original, &container);
    if (!copy) return nullptr;
    copy->SetName(std::move(name));
    auto* remover = copy->AddComponent<RemoveFromScene>();
    remover->SetMaxTime(entry.lifetime, entry.removeManual);
    copy->SetActive(false);
    const int copyIndex = static_cast<int>(entry.objectsInPool.size());
    entry.objectsInPool.emplace_back(copy);
    entry.idleHints.Insert(static_cast<size_t>(copyIndex));
    remover->onDisabled = [pool = Engine::Ref<Pooler>(this), entryIndex, copyIndex] {
        if (Pooler* owner = pool.Get()) owner->NoteIdle(entryIndex, copyIndex);
    };
    return copy;
}

// ---- finding an idle copy -----------------------------------------------------------------

void Pooler::NoteIdle(size_t entryIndex, int copyIndex) {
    if (entryIndex >= spawnedObjects.size()) return;
    spawnedObjects[entryIndex].idleHints.Insert(static_cast<size_t>(copyIndex));
}

int Pooler::TakeIdleCopy(PoolerObject& entry) {
    RecheckParked(entry);
    const size_t usable = UsableCount(entry);
    for (int index = entry.idleHints.TakeFirst(); index >= 0; index = entry.idleHints.TakeFirst()) {
        if (static_cast<size_t>(index) >= usable) continue;
        if (IsIdle(entry, index)) return index;
        const SceneObject* copy = entry.objectsInPool[index].Get();
        if (copy && !copy->ActiveInHierarchy()) Park(entry, index);
    }
    // Out of hints: a copy whose RemoveFromScene was disabled or removed by other code can go
    // idle unheard, so look at every copy before calling the entry used up.
    return FirstIdleCopy(entry);
}

int Pooler::FirstIdleCopy(const PoolerObject& entry) const {
    const size_t usable = UsableCount(entry);
    for (size_t i = 0; i < usable; ++i) {
        if (IsIdle(entry, i)) return static_cast<int>(i);
    }
    return -1;
}

void Pooler::Park(PoolerObject& entry, int copyIndex) {
    if (std::find(entry.parked.begin(), entry.parked.end(), copyIndex) == entry.parked.end())
        entry.parked.push_back(copyIndex);
}

void Pooler::RecheckParked(PoolerObject& entry) {
    std::erase_if(entry.parked, [&](int index) {
        const SceneObject* copy = entry.objectsInPool[index].Get();
        if (copy && !copy->ActiveSelf()) entry.idleHints.Insert(static_cast<size_t>(index));
        // Once back in an active hierarchy, its RemoveFromScene hears of it again.
        return !copy || !copy->ActiveSelf() || copy->ActiveInHierarchy();
    });
}

PoolerObject* Pooler::FindEntry(std::string_view name) {
    for (PoolerObject& entry : spawnedObjects) {
        if (entry.name == name) return &entry;
    }
    Engine::Log::Warning("Pooler: no entry is named \"" + std::string(name) + "\"");
    return nullptr;
}

// ---- handing out and putting back ---------------------------------------------------------

SceneObject* Pooler::ReturnObject(std::string_view lType, const Vector3& spawnPos,
                                  SceneObject* parent, const Quaternion& spawnRot,
                                  bool localRotation) {
    PoolerObject* entry = FindEntry(lType);
    if (!entry) return nullptr;
    const size_t entryIndex = static_cast<size_t>(entry - spawnedObjects.data());
    int index = TakeIdleCopy(*entry);
    if (index < 0 && entry->addMore && Grow(entryIndex)) index = TakeIdleCopy(*entry);
    if (index < 0) return nullptr;
    entry->currentIndex = index;
    // Idle means switched off itself, so switching it on runs its enable handling afresh.
    SceneObject* copy = entry->objectsInPool[index].Get();
    Place(*entry, *copy, spawnPos, parent, spawnRot, localRotation);
    copy->SetActive(true);
    if (!copy->ActiveInHierarchy()) Park(*entry, index);
    return copy;
}

void Pooler::Place(const PoolerObject& entry, SceneObject& copy, const Vector3& spawnPos,
                   SceneObject* parent, const Quaternion& spawnRot, bool localRotation) const {
    // Attached first, keeping the world pose, so that a local rotation is relative to the
    // parent the copy is handed out under rather than to wherever it was before.
    if (parent) copy.SetParent(parent, true);
    if (!entry.useOriginalRotation && localRotation) {
        copy.transform.SetPositionAndRotation(spawnPos, spawnRot);  // one walk up the parents
        return;
    }
    copy.transform.SetPosition(spawnPos);
    if (!entry.useOriginalRotation) {
        copy.transform.SetLocalRotation(spawnRot);
    } else if (entry.pObject) {
        copy.transform.SetRotation(entry.pObject->transform.Rotation());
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
    if (!entry) return;
    const size_t usable = UsableCount(*entry);
    for (size_t i = 0; i < usable; ++i) {
        if (SceneObject* copy = entry->objectsInPool[i].Get()) copy->SetActive(false);
    }
    entry->currentIndex = 0;
}
