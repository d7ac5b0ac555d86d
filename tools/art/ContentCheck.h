#pragma once
// `vornique-tool content check`: the shipped content holds together. Every catalogue entry
// resolves to its assets and its icon, each category is numbered 1..N without gaps, every car
// theme has its three meshes and at least six textures, every environment scene builds a board,
// and every sound id of the game has exactly one sound-info record whose clip is there.
#include <string>
#include <vector>

namespace art {

inline constexpr int kMinCarColours = 6;

// One line per problem, empty when the content is sound. Runs in the engine's world on the
// resource folder set (the caller starts and ends the tool run); builds every environment
// scene's board headless unless `scenes` is false.
std::vector<std::string> CheckContent(bool scenes = true);

}  // namespace art
