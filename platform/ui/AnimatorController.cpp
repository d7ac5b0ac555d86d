/*
 * Builds the graph of states, parameters and transitions through chained calls and looks its parts
 * up by name. Calls that add states or parameters return the controller, while those that add a
 * transition return the new transition, so the rest of such a chain configures that one edge.
 * Names are stored without being checked against each other, so a transition may be declared
 * before the states it joins.
 */
#include "platform/ui/AnimatorController.h"

#include <algorithm>

namespace engine {

AnimatorTransition& AnimatorTransition::When(const std::string& parameter)
{
    conditions.push_back({parameter, AnimatorCondition::Mode::If, 0.f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenNot(const std::string& parameter)
{
    conditions.push_back({parameter, AnimatorCondition::Mode::IfNot, 0.f});
    return *this;
}

AnimatorTransition& AnimatorTransition::When(const std::string& parameter, AnimatorCondition::Mode mode, float threshold)
{
    conditions.push_back({parameter, mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime)
{
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool value)
{
    canTransitionToSelf = value;
    return *this;
}

AnimatorController& AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed)
{
    // Growing the vector can move the states, so a pointer from FindState holds only until the
    // next AddState. Equal names are both kept, and FindState returns the one added first.
    states_.push_back({name, std::move(clip), speed});
    // A default chosen earlier through SetDefaultState is not replaced here.
    if (defaultState_.empty()) defaultState_ = name;
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(const std::string& name)
{
    defaultState_ = name;
    return *this;
}

AnimatorController& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type, float value)
{
    // A name stands for one parameter across all types: AddTrigger("x") followed by AddBool("x",
    // true) leaves a single Bool with default 1, at the end of the list.
    std::erase_if(parameters_, [&](const AnimatorParameter& p) { return p.name == name; });
    parameters_.push_back({name, type, value});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(const std::string& name)
{
    return AddParameter(name, AnimatorParameterType::Trigger, 0.f);
}

AnimatorController& AnimatorController::AddBool(const std::string& name, bool value)
{
    return AddParameter(name, AnimatorParameterType::Bool, value ? 1.f : 0.f);
}

AnimatorController& AnimatorController::AddInt(const std::string& name, int value)
{
    // A float holds whole numbers exactly up to 16777216; 16777217 would be stored as 16777216.
    return AddParameter(name, AnimatorParameterType::Int, static_cast<float>(value));
}

AnimatorController& AnimatorController::AddFloat(const std::string& name, float value)
{
    return AddParameter(name, AnimatorParameterType::Float, value);
}

AnimatorTransition& AnimatorController::Transition(const std::string& from, const std::string& to)
{
    // Appending to a deque leaves references to its elements valid, so a caller may keep
    // configuring an earlier transition after adding more. A vector would break that.
    transitions_.push_back({});
    transitions_.back().from = from;
    transitions_.back().to = to;
    return transitions_.back();
}

AnimatorTransition& AnimatorController::FromAnyState(const std::string& to) { return Transition("", to); }

const AnimatorState* AnimatorController::FindState(const std::string& name) const
{
    const auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const
{
    const auto it =
        std::find_if(parameters_.begin(), parameters_.end(), [&](const AnimatorParameter& p) { return p.name == name; });
    return it == parameters_.end() ? nullptr : &*it;
}

}  // namespace engine
