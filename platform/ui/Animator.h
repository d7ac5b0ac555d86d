#pragma once
// Plays an AnimatorController on its object: the current state's clip moves the object and its
// children, timed events call operations on the object's components, and named triggers and
// parameters switch states. Popups and overlays are driven this way ("In", "Out", "Play").
//
// The animator runs while enabled. Enabling it again starts over from the default state (unless
// keepStateOnDisable) with the parameters as they were, so a trigger set just before enabling
// is seen at once.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/AnimatorController.h"

namespace engine {

class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    float speed = 1.f;
    bool keepStateOnDisable = false;

    // A trigger stays set until a transition uses it up or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Jumps straight into a state, at a point of its clip (0..1).
    void Play(const std::string& state, float normalizedTime = 0.f);

    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    // Seconds into the current state, and that as a fraction of its clip (1 and more once done).
    float stateTime() const { return time_; }
    float normalizedTime() const;

    void OnEnable() override;
    void Update() override;

private:
    struct Param {
        AnimatorParameterType type;
        float value;
    };
    Param* FindParam(const std::string& name, AnimatorParameterType wanted, const char* what);
    const Param* PeekParam(const std::string& name) const;
    const AnimatorState* state() const;
    float ClipLength() const;

    void Advance(float seconds);
    void EnterState(int index, float time);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Sample(float time);
    // Fires the events from `from` to `to` (state time); false if one of them changed the state.
    bool FireEvents(float from, float to, bool includeStart);
    void Warn(const std::string& line);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, Param> params_;
    int stateIndex_ = -1;
    float time_ = 0.f;
    bool pendingEntry_ = true;
    bool firstStep_ = true;  // events at the very start of a state fire on its first step
    long long stateSerial_ = 0;
    std::set<std::string> warned_;
};

}  // namespace engine
