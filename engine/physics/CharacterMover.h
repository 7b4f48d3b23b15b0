#pragma once
// A kinematic capsule for characters that code moves by a displacement at a time: each Move
// sweeps the capsule against the solid colliders near it and slides along what it hits
// instead of passing through it, first stepping out of anything that overlaps it. It keeps a
// centimetre from what it touches. The capsule stays upright whatever the object's rotation.
//
// The mover is a collider: queries find it, triggers see it and dynamic bodies bounce off it.
// Its enabled switch is the collider's: a switched-off mover leaves the world and refuses to
// move. Gravity is the caller's business: add it to the displacement.
#include "engine/physics/Collider.h"

namespace Engine {

class CharacterMover : public Collider {
  public:
    CharacterMover();
    CharacterMover(const CharacterMover&) = default;
    ~CharacterMover() override;

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // Full height, caps included.
    float Height() const { return height_; }
    void SetHeight(float height);

    // Moves by `displacement` (world axes) with collisions.
    void Move(const Vector3& displacement);
    // What the last Move achieved, per second of the frame it ran in.
    const Vector3& Velocity() const { return velocity_; }

    ColliderDimensions Dimensions(const Vector3& scale) const override;

  protected:
    bool StaysUpright() const override { return true; }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 velocity_;
};

}  // namespace Engine
