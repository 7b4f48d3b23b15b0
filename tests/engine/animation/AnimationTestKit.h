#pragma once
// Small helpers shared by the animation tests: clips, and a component that records the clip
// events it is bound to.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Runtime.h"

namespace Engine::Testing {

inline std::shared_ptr<const AnimationClip> Clip(std::string name, float length, bool loop = false,
                                                 std::vector<AnimationEvent> events = {}) {
    return std::make_shared<const AnimationClip>(std::move(name), length, loop, std::move(events));
}

// Binds itself to named events of the animator or clip player on its object and writes down
// each call with the game time it came at.
class EventRecorder : public Component {
  public:
    explicit EventRecorder(std::vector<std::string> names) : names_(std::move(names)) {}

    void Wake() override {
        for (const std::string& name : names_) {
            auto note = [this, name] { calls.push_back({name, GetRuntime().GetTime().time}); };
            if (auto* animator = GetComponent<Animator>()) animator->BindEvent(name, this, note);
            if (auto* player = GetComponent<ClipPlayer>()) player->BindEvent(name, this, note);
        }
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls)
            n += call.name == name ? 1 : 0;
        return n;
    }

    struct Call {
        std::string name;
        double gameTime;
    };
    std::vector<Call> calls;

  private:
    std::vector<std::string> names_;
};

// One object with an animator for `controller` and a recorder of the named events.
struct AnimatorRig {
    Runtime runtime;
    SceneObject* object;
    Animator* animator;
    EventRecorder* recorder;

    AnimatorRig(std::shared_ptr<const AnimatorController> controller, std::string objectName,
                std::vector<std::string> events)
        : object(runtime.CreateObject(std::move(objectName))) {
        animator = object->AddComponent<Animator>(std::move(controller));
        recorder = object->AddComponent<EventRecorder>(std::move(events));
    }
};

}  // namespace Engine::Testing
