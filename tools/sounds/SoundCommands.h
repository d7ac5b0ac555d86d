#pragma once
// The sound tools of vornique-tool:
//
//   sounds make [--out DIR]          writes every clip and sound-info record into DIR
//   sounds check [--dir DIR]         exit 1, with one line per problem, when DIR is not the tool's output
//   sounds list                      id, file, type, loop-at-start flag and volume of each sound
//   sounds measure [--dir DIR] [--markdown]
//                                    peak, true peak and loudness of every clip, against its target
//
// DIR defaults to the content folder's Sounds.
namespace synth {

inline constexpr const char* kSoundsCommandSummary = "make, check, list or measure the game's sounds (sounds help)";

// argv[0] is "sounds".
int RunSoundsCommand(int argc, char** argv);

}  // namespace synth
