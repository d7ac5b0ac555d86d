#pragma once
// The art and content tools of vornique-tool:
//
//   content check                 one line per problem in the shipped content; exit 1 on any
//   gallery --out DIR             pictures of every environment, car theme, popup and icon
//   icons [--out DIR]             the theme shop's card pictures (default content/ShopTheme/Icons)
namespace art {

inline constexpr const char* kContentCommandSummary = "check that the shipped content holds together (content check)";
inline constexpr const char* kGalleryCommandSummary = "draw every environment, car theme, popup and icon to PNG files";
inline constexpr const char* kIconsCommandSummary = "draw the theme shop's card pictures from the themes' own models";

// argv[0] is the command's name.
int RunContentCommand(int argc, char** argv);
int RunGalleryCommand(int argc, char** argv);
int RunIconsCommand(int argc, char** argv);

}  // namespace art
