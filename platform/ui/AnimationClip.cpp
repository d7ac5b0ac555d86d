/*
 * Stores keyframes and timed events, and works out a track's value at a given time. Keys of every
 * width are widened to Vec4, so one sampling path serves all properties. Insertion keeps keys in
 * time order, which the binary search in Sample relies on. A clip holds no playback position; the
 * player passes the time in.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationTrack& AnimationTrack::Key(float time, Vec4 value, tween::Ease ease)
{
    Keyframe key{time, value, ease};
    // Finds the place after keys of equal time, so two keys at the same moment keep their call
    // order and make a jump.
    const auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, key);
    return *this;
}

AnimationTrack& AnimationTrack::Key(float time, float value, tween::Ease ease)
{
    return Key(time, Vec4{value, 0.f, 0.f, 0.f}, ease);
}

AnimationTrack& AnimationTrack::Key(float time, Vec2 value, tween::Ease ease) { return Key(time, Vec4{value, 0.f, 0.f}, ease); }

AnimationTrack& AnimationTrack::Key(float time, Vec3 value, tween::Ease ease) { return Key(time, Vec4{value, 0.f}, ease); }

Vec4 AnimationTrack::Sample(float time) const
{
    if (keys.empty()) return Vec4{0.f};
    // With both ends handled here, the search below must find a key that has another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    // The later key's ease shapes the segment. Linear keys 10 at 0 s and 20 at 2 s give 0.25 at
    // 0.5 s, so 12.5.
    const float e = tween::Evaluate(b.ease, (time - a.time) / span);
    return a.value + (b.value - a.value) * e;
}

AnimationClip::AnimationClip(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(duration), loop_(loop)
{}

float AnimationClip::duration() const
{
    if (duration_ > 0.f) return duration_;
    // Worked out on each call, so keys and events added later count. Keys are sorted and only the
    // last matters; events are not, so each is checked.
    float last = 0.f;
    for (const auto& t : tracks_)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (const auto& e : events_) last = std::max(last, e.time);
    return last;
}

AnimationTrack& AnimationClip::Track(std::string path, AnimatedProperty property)
{
    tracks_.push_back({std::move(path), property, {}, {}});
    return tracks_.back();
}

AnimationTrack& AnimationClip::FloatTrack(std::string path, std::function<void(GameObject&, float)> setter)
{
    tracks_.push_back({std::move(path), AnimatedProperty::Float, {}, std::move(setter)});
    return tracks_.back();
}

AnimationClip& AnimationClip::Event(float time, std::string operation)
{
    events_.push_back({time, std::move(operation), {}});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> callback)
{
    events_.push_back({time, {}, std::move(callback)});
    return *this;
}

}  // namespace engine
