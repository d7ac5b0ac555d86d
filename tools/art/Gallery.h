#pragma once
// `vornique-tool gallery --out DIR`: pictures of the game's content to look at and to show: every
// environment round a representative board, every car theme's cars in all their colours, an
// unblock challenge, every popup over a board, and a sheet of the theme shop's icons.
#include <filesystem>
#include <string>
#include <vector>

namespace art {

// Needs a current GL ES 3 context. Returns the files written; on a failure `error` says which
// picture and why, and the files written so far are returned.
std::vector<std::filesystem::path> WriteGallery(const std::filesystem::path& folder, std::string& error);

}  // namespace art
