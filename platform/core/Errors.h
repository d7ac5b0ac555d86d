#pragma once
// The error kinds the game raises on purpose.
#include <stdexcept>
#include <string>

namespace engine {

// Raised by a switch over an enumeration that meets an undeclared value, and by out-of-range indexes.
class ArgumentOutOfRange : public std::out_of_range {
public:
    ArgumentOutOfRange(const std::string& argument, long long value)
        : std::out_of_range("Argument out of range: " + argument + " = " + std::to_string(value)), argument_(argument)
    {}
    const std::string& Argument() const { return argument_; }

private:
    std::string argument_;
};

// `throw OutOfRange("challengeType", type)` reads like the switch's default branch.
template <class E>
ArgumentOutOfRange OutOfRange(const std::string& argument, E value)
{
    return ArgumentOutOfRange(argument, static_cast<long long>(value));
}

}  // namespace engine
