#pragma once
// Tweens: a value of a scene object moved from where it is to a target value over a duration.
//
//   Tween::Move(hero, TargetOffset(target), 0.65f);
//   Tween::Scale(sphere, {8, 8, 8}, 0.5f).OnComplete([this] { HideSphere(); });
//   Tween::Move(enemy, back, 0.3f).SetDelay(0.1f);
//   Tween::FadeAlpha(effect, material, 0, lifetime).SetEase(Ease::InExpo);
//   Tween::Fill(*FillerImage, 1, FillerTimer).OnComplete([this] { MeterFull(); });
//
// A tween belongs to its target object: it dies quietly with it (no completion call), and
// Tween::KillAll(object) ends every tween of the object. It reads its start value when its
// delay is over, runs on game time unless SetRealTime is asked for, uses kDefaultEase (out
// quad) unless told otherwise, and ends exactly at its target value, calling its completion
// handler once. Tweens go on while their object is inactive.
//
// A Tween is a handle: copying it refers to the same tween, and it may outlive the tween, in
// which case its calls do nothing. Bad input (a target value that is not a number) makes no
// tween and logs a warning; a negative duration or delay counts as 0.
#include <functional>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/interface/Picture.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "platform/tween/Ease.h"

namespace Platform {

struct TweenCore;

class Tween {
  public:
    Tween() = default;

    // ---- settings, to chain right after making the tween ----
    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; the start value is read when the wait is over.
    Tween& SetDelay(float seconds);
    // Real time: keeps its pace whatever the time scale (screens shown while paused).
    Tween& SetRealTime(bool realTime = true);
    Tween& OnComplete(std::function<void()> call);

    // Ends the tween; with `complete`, first puts the target at its end value and calls the
    // completion handler.
    void Kill(bool complete = false);
    // Neither completed nor killed, and its object still exists.
    bool IsActive() const;

    // ---- transform tweens ----
    // Position in the world, or relative to the parent.
    static Tween Move(Engine::SceneObject& target, const Engine::Vector3& to, float duration);
    static Tween MoveLocal(Engine::SceneObject& target, const Engine::Vector3& to, float duration);
    // Turns to a rotation given as Euler angles in degrees, the short way round; in the world,
    // or relative to the parent.
    static Tween Rotate(Engine::SceneObject& target, const Engine::Vector3& eulerAngles,
                        float duration);
    static Tween RotateLocal(Engine::SceneObject& target, const Engine::Vector3& eulerAngles,
                             float duration);
    // Turns to face a world point (as seen from where the object is when the tween starts).
    static Tween LookAt(Engine::SceneObject& target, const Engine::Vector3& point, float duration,
                        const Engine::Vector3& up = Engine::Vector3::Up());
    // Local scale.
    static Tween Scale(Engine::SceneObject& target, const Engine::Vector3& to, float duration);
    // Shakes the local position around where it is and ends back there: about `vibrato`
    // shakes per second, each up to `strength` away, each turning from the opposite of the
    // last by up to `randomness` degrees (0..180), shrinking to nothing when `fadeOut` is set.
    static Tween ShakePosition(Engine::SceneObject& target, float duration, float strength,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // ---- value tweens ----
    // The fill amount of a picture (a bar or a radial meter); the tween belongs to the
    // picture's object and dies with the picture.
    static Tween Fill(Engine::Picture& picture, float to, float duration);
    // The alpha of a material's main colour; the tween belongs to `owner`.
    static Tween FadeAlpha(Engine::SceneObject& owner, std::shared_ptr<Engine::Material> material,
                           float to, float duration);
    // Any float reached through a getter and a setter, such as the fill amount of a picture;
    // the tween belongs to `owner`, which must outlive whatever the two touch.
    static Tween To(Engine::SceneObject& owner, std::function<float()> get,
                    std::function<void(float)> set, float to, float duration);

    // Kills every tween of the object; returns how many.
    static int KillAll(Engine::SceneObject& target, bool complete = false);

  private:
    friend struct TweenFactory;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::weak_ptr<TweenCore> core_;
};

}  // namespace Platform
