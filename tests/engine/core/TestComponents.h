#pragma once
// Small components shared by the core tests: each records its lifecycle calls into a journal.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine::Testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
  public:
    explicit Recorder(Journal* journal, std::string label = "")
        : journal_(journal), label_(std::move(label)) {}
    void Wake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void PhysicsStep() override { Note("step"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

  private:
    void Note(const char* what) {
        journal_->push_back(label_.empty() ? what : label_ + ":" + what);
    }
    Journal* journal_;
    std::string label_;
};

// Keeps only the entries that start with a prefix, for tests about one object.
inline Journal Only(const Journal& journal, const std::string& prefix) {
    Journal kept;
    for (const auto& entry : journal) {
        if (entry.rfind(prefix, 0) == 0) kept.push_back(entry);
    }
    return kept;
}

}  // namespace Engine::Testing
