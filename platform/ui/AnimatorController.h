#pragma once
// The state machine an Animator runs: states that play clips, parameters (triggers, bools,
// ints, floats), and transitions taken when their conditions hold. Content, shared by every
// copy of a template.
//
//   auto overlay = std::make_shared<AnimatorController>();
//   overlay->AddTrigger("In").AddTrigger("Out");
//   overlay->AddState("Hidden").AddState("In", inClip).AddState("Shown").AddState("Out", outClip);
//   overlay->FromAnyState("In").When("In");
//   overlay->Transition("In", "Shown").AfterExitTime();
//   overlay->FromAnyState("Out").When("Out");
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.f;  // bools and ints stored as numbers
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state that just waits
    float speed = 1.f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;              // normalized time of the source state's clip
    bool canTransitionToSelf = false;  // any-state transitions only

    // Fires on a trigger, or while a bool parameter is set.
    AnimatorTransition& When(const std::string& parameter);
    AnimatorTransition& WhenNot(const std::string& parameter);
    AnimatorTransition& When(const std::string& parameter, AnimatorCondition::Mode mode, float threshold);
    // Waits for the source clip to reach this much of its length (1: its end).
    AnimatorTransition& AfterExitTime(float normalizedTime = 1.f);
    AnimatorTransition& ToSelf(bool value = true);
};

class AnimatorController {
public:
    // The first state added is the default one unless another is named.
    AnimatorController& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1.f);
    AnimatorController& SetDefaultState(const std::string& name);
    AnimatorController& AddTrigger(const std::string& name);
    AnimatorController& AddBool(const std::string& name, bool value = false);
    AnimatorController& AddInt(const std::string& name, int value = 0);
    AnimatorController& AddFloat(const std::string& name, float value = 0.f);

    AnimatorTransition& Transition(const std::string& from, const std::string& to);
    AnimatorTransition& FromAnyState(const std::string& to);

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
    const std::string& defaultState() const { return defaultState_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

private:
    AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type, float value);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorTransition> transitions_;  // in the order they are checked
    std::string defaultState_;
};

}  // namespace engine
