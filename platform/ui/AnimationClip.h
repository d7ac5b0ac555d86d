#pragma once
// One animation: property tracks of keyframes, eased between keys with the tween easing table,
// and timed events. A clip is content: built once and shared by every copy of a template.
//
//   auto in = std::make_shared<AnimationClip>("In", 0.8f);
//   in->Track("Clouds/Left", AnimatedProperty::AnchoredPosition)
//       .Key(0.f, Vec2{-900, 0}).Key(0.6f, Vec2{0, 0}, tween::Ease::OutSine);
//   in->Event(0.6f, "CameraZoomIn");   // an operation of a component on the animator's object
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/tween/Ease.h"

namespace engine {

class GameObject;

enum class AnimatedProperty {
    LocalPosition,     // xyz
    AnchoredPosition,  // xy of the element's RectTransform
    LocalScale,        // xyz
    LocalEulerAngles,  // xyz degrees
    Alpha,             // x: the object's CanvasGroup alpha, else the alpha of its graphics
    Color,             // rgba of the object's graphics
    Active,            // x >= 0.5 shows the object
    Float,             // x through the track's setter
};

struct Keyframe {
    float time = 0.f;
    Vec4 value{0.f};
    tween::Ease ease = tween::Ease::Linear;  // the curve from the previous key to this one
};

struct AnimationTrack {
    std::string path;  // child path from the animator's object ("a/b"); empty: the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;                      // in time order
    std::function<void(GameObject&, float)> setter;  // for Float tracks

    AnimationTrack& Key(float time, float value, tween::Ease ease = tween::Ease::Linear);
    AnimationTrack& Key(float time, Vec2 value, tween::Ease ease = tween::Ease::Linear);
    AnimationTrack& Key(float time, Vec3 value, tween::Ease ease = tween::Ease::Linear);
    AnimationTrack& Key(float time, Vec4 value, tween::Ease ease = tween::Ease::Linear);

    // The value at a time: held before the first key and after the last.
    Vec4 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0.f;
    std::string operation;           // sent to the animator's object (SendMessage)
    std::function<void()> callback;  // or called directly
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, float duration = 0.f, bool loop = false);

    const std::string& name() const { return name_; }
    // The given length, or the last key or event time when none was given.
    float duration() const;
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    AnimationTrack& Track(std::string path, AnimatedProperty property);
    AnimationTrack& FloatTrack(std::string path, std::function<void(GameObject&, float)> setter);
    AnimationClip& Event(float time, std::string operation);
    AnimationClip& Event(float time, std::function<void()> callback);

    const std::deque<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float duration_;
    bool loop_;
    std::deque<AnimationTrack> tracks_;  // a deque keeps Track()'s references valid
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
