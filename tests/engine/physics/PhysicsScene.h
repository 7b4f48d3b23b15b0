#pragma once
// Small builders for physics tests: static boxes, bodies and an event recorder.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace Engine::Testing {

inline SceneObject* StaticBox(Runtime& runtime, const Vector3& position, const Vector3& size,
                              int layer = 0, const char* name = "Box") {
    SceneObject* object = runtime.CreateObject(name);
    object->transform.SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<BoxCollider>(size);
    return object;
}

// A 20 x 1 x 20 m floor whose top is at y = 0.
inline SceneObject* Floor(Runtime& runtime) {
    return StaticBox(runtime, {0, -0.5f, 0}, {20, 1, 20}, 0, "Floor");
}

inline PhysicsBody* Ball(Runtime& runtime, const Vector3& position, float radius = 0.5f,
                         const char* name = "Ball") {
    SceneObject* object = runtime.CreateObject(name);
    object->transform.SetPosition(position);
    object->AddComponent<SphereCollider>(radius);
    return object->AddComponent<PhysicsBody>();
}

// Writes every contact and trigger call it gets as "<event> <own name> <other name>".
class EventLog : public Component {
  public:
    explicit EventLog(std::vector<std::string>* lines) : lines_(lines) {}
    void OnContactBegin(const Contact& contact) override {
        Write("contact-begin", contact.OtherObject());
        lastContact = contact;
    }
    void OnContactEnd(const Contact& contact) override {
        Write("contact-end", contact.OtherObject());
    }
    void OnTriggerBegin(Collider& other) override {
        Write("trigger-begin", other.GetSceneObject());
    }
    void OnTriggerEnd(Collider& other) override { Write("trigger-end", other.GetSceneObject()); }

    Contact lastContact;

  private:
    void Write(const char* what, const SceneObject& other) {
        lines_->push_back(std::string(what) + " " + Name() + " " + other.Name());
    }
    std::vector<std::string>* lines_;
};

}  // namespace Engine::Testing
