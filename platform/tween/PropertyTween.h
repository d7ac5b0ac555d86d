#pragma once
// A tween of one value read and written through a getter and a setter: positions, scales,
// colours, counters, a slider's fill. The target (if any) is checked before either is called.
#include <functional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValue.h"

namespace engine::tween::detail {

template <TweenValue T>
class PropertyTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(const char* kind, Getter getter, Setter setter, const T& endValue, float seconds)
        : TweenCore(kind, seconds), getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue)
    {}

    bool SetRelative(bool value) override
    {
        relative_ = value;
        return true;
    }

    // From the given value (or from the end value) to the value the target has now,
    // shown at once so nothing flashes at the old value during a delay.
    bool SetFrom(const std::any* value) override
    {
        if (!TargetAlive()) return true;  // dies on its first update anyway
        T fromValue = endValue_;
        if (value) {
            auto converted = FromAny<T>(*value);
            if (!converted) return false;
            fromValue = *converted;
        }
        end_ = getter_();
        start_ = relative_ ? Offset(end_, fromValue) : fromValue;
        fromSet_ = true;
        Prepare();
        setter_(start_);
        return true;
    }

protected:
    bool Startup() override
    {
        if (fromSet_) return true;
        start_ = getter_();
        end_ = relative_ ? Offset(start_, endValue_) : endValue_;
        Prepare();
        return true;
    }

    // Kinds may adjust the range once it is known (rotations choose their way round).
    virtual void Prepare() {}

    void Apply(double /*from*/, double to, bool /*fromStart*/, bool /*silent*/) override
    {
        int round;
        const float e = EasedAt(to, round);
        setter_(loopType == LoopType::Incremental ? Increment(start_, end_, round, e) : Blend(start_, end_, e));
    }

    void RewindValues() override { setter_(start_); }

    Getter getter_;
    Setter setter_;
    T endValue_;
    T start_{};
    T end_{};
    bool relative_ = false;
    bool fromSet_ = false;
};

}  // namespace engine::tween::detail
