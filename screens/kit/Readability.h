#pragma once
// Checks a built screen the way the kit promises it reads: every text at least 20 units tall at
// the reference size and at least 4.5:1 against what it stands on (its outline when it has
// one, else the nearest picture behind it), and no button under the advertising banner (what a
// scroll list's mask hides counts as not there).
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Screens::Kit {

inline constexpr float kMinimumContrast = 4.5f;

// One line per fault, naming the element; empty when all is well. Inactive parts are skipped.
std::vector<std::string> ReadabilityProblems(engine::GameObject& root);

}  // namespace Screens::Kit
