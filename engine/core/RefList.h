#pragma once
// Registries that keep weak references to the components registered with them: each target is
// listed once, and a removal also drops the entries whose targets are gone, so a list never
// fills with dead references between the registrations that happen to clean it.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& target) {
    if (std::find(list.begin(), list.end(), &target) == list.end()) list.emplace_back(&target);
}

template <class T>
void RemoveAndPrune(std::vector<Ref<T>>& list, const T& target) {
    std::erase_if(list, [&](const Ref<T>& ref) { return !ref || ref == &target; });
}

}  // namespace Engine
