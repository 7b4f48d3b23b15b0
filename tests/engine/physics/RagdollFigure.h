#pragma once
// A ten-bone figure (box pelvis and torso, capsule limbs), 1.45 m from its feet to its shoulders,
// standing on its root object's origin, and the ragdoll definition that goes with it. Shared by the
// ragdoll tests and the physics benchmark.
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace Engine::Testing {

// A bone object at `local` under `parent` with a limb of `length` hanging from its origin
// along `along` (a unit axis of the bone): a capsule of `radius`, or a box of `box` for the
// pelvis and torso.
inline SceneObject* Bone(Runtime& rt, SceneObject* parent, const char* name, const Vector3& local) {
    SceneObject* bone = rt.CreateObject(name, parent);
    bone->transform.SetLocalPosition(local);
    return bone;
}

inline SceneObject* BoxBone(Runtime& rt, SceneObject* parent, const char* name,
                            const Vector3& local, const Vector3& size, const Vector3& along) {
    SceneObject* bone = Bone(rt, parent, name, local);
    bone->AddComponent<BoxCollider>(size)->SetCenter(along *
                                                     (std::fabs(Vector3::Dot(size, along)) / 2));
    return bone;
}

// A capsule limb of `length` hanging straight down from the bone's origin.
inline SceneObject* Limb(Runtime& rt, SceneObject* parent, const char* name, const Vector3& local,
                         float radius, float length) {
    SceneObject* bone = Bone(rt, parent, name, local);
    auto* capsule = bone->AddComponent<CapsuleCollider>(radius, length);
    capsule->SetCenter({0, -length / 2, 0});
    return bone;
}

inline SceneObject* RagdollFigure(Runtime& rt, const Vector3& feet, const char* name = "Figure") {
    SceneObject* figure = rt.CreateObject(name);
    figure->transform.SetPosition(feet);
    SceneObject* pelvis = BoxBone(rt, figure, "Pelvis", {0, 1.0f, 0}, {0.3f, 0.2f, 0.2f}, {});
    SceneObject* torso =
        BoxBone(rt, pelvis, "Torso", {0, 0.1f, 0}, {0.35f, 0.5f, 0.2f}, Vector3::Up());
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        SceneObject* arm = Limb(rt, torso, left ? "UpperArmL" : "UpperArmR",
                                {side * 0.26f, 0.45f, 0}, 0.06f, 0.3f);
        Limb(rt, arm, left ? "ForearmL" : "ForearmR", {0, -0.3f, 0}, 0.05f, 0.3f);
        SceneObject* thigh =
            Limb(rt, pelvis, left ? "ThighL" : "ThighR", {side * 0.1f, -0.1f, 0}, 0.07f, 0.45f);
        Limb(rt, thigh, left ? "ShinL" : "ShinR", {0, -0.45f, 0}, 0.06f, 0.45f);
    }
    return figure;
}

inline RagdollDefinition RagdollFigureDefinition() {
    auto cone = [](const char* name, float mass, Vector3 axis, float swing, float twist) {
        RagdollBone bone{name, mass};
        bone.axis = axis;
        bone.swing = swing;
        bone.twist = twist;
        return bone;
    };
    // Angles of the own limb about +X: a knee bends the shin backwards (positive), an elbow
    // the forearm forwards (negative).
    auto hinge = [](const char* name, float mass, float minAngle, float maxAngle) {
        RagdollBone bone{name, mass, RagdollJointType::Hinge};
        bone.axis = Vector3::Right();
        bone.minAngle = minAngle;
        bone.maxAngle = maxAngle;
        return bone;
    };
    RagdollDefinition definition;
    definition.bones = {
        {"Pelvis", 10},
        cone("Torso", 15, Vector3::Up(), 30, 15),
        cone("UpperArmL", 2, Vector3::Down(), 60, 30),
        cone("UpperArmR", 2, Vector3::Down(), 60, 30),
        hinge("ForearmL", 1.5f, -120, 0),
        hinge("ForearmR", 1.5f, -120, 0),
        cone("ThighL", 6, Vector3::Down(), 40, 10),
        cone("ThighR", 6, Vector3::Down(), 40, 10),
        hinge("ShinL", 4, 0, 120),
        hinge("ShinR", 4, 0, 120),
    };
    return definition;
}

}  // namespace Engine::Testing
