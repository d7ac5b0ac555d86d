/*
 * Text form of a collider handle, generation first, shared by ToString and the stream operator.
 */
#include "platform/physics/ColliderId.h"

#include <ostream>

namespace engine {

std::string ToString(ColliderId id) { return std::to_string(id.generation) + " (slot " + std::to_string(id.index) + ")"; }

std::ostream& operator<<(std::ostream& out, ColliderId id) { return out << ToString(id); }

}  // namespace engine
