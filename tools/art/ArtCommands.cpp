/*
 * Runs the art and content commands and turns their results into exit codes: 0 for success, 1 when
 * the work fails or finds problems, 2 for wrong arguments. Arguments are checked before an
 * offscreen GL context is created, so a usage mistake is reported even where no context can be
 * made. Each context lives until its command returns, which covers all the drawing.
 */
#include "tools/art/ArtCommands.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "assembly/ToolRun.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/resources/Resources.h"
#include "tools/art/ContentCheck.h"
#include "tools/art/Gallery.h"
#include "tools/art/ThemeIcons.h"

namespace art {

namespace {

// "--out DIR" among the arguments after the command's name; `problem` set on anything else.
std::string OutFolder(int argc, char** argv, const std::string& fallback, std::string& problem)
{
    std::string out = fallback;
    // Starts at 1 because argv[0] is the command's name. A repeated --out keeps the last folder,
    // and an --out with nothing after it is reported as an unexpected argument.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            problem = "unexpected argument " + arg;
        }
    }
    // Reached with an empty fallback and no --out; an earlier problem keeps its own message.
    if (out.empty() && problem.empty()) problem = "--out DIR is required";
    return out;
}

}  // namespace

int RunContentCommand(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]) != "check") {
        std::cerr << "usage: vornique-tool content check\n";
        return 2;
    }
    GamePlay::BeginToolRun();
    const auto problems = CheckContent();
    GamePlay::EndToolRun();
    // The problems go to standard output and the count to standard error, so the list can be piped
    // on its own.
    for (const auto& line : problems) std::cout << line << "\n";
    if (!problems.empty()) {
        std::cerr << "content check: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << "\n";
        return 1;
    }
    std::cout << "content check: the catalogue, car themes, scenes and sounds hold together\n";
    return 0;
}

int RunGalleryCommand(int argc, char** argv)
{
    std::string problem;
    const std::string out = OutFolder(argc, argv, "", problem);
    if (!problem.empty()) {
        std::cerr << "gallery: " << problem << "\nusage: vornique-tool gallery --out DIR\n";
        return 2;
    }
    std::string error;
    auto context = engine::gl::OffscreenContext::Create(error);
    if (!context) {
        std::cerr << "gallery: no offscreen GL ES 3 context: " << error << "\n";
        return 1;
    }
    const auto files = WriteGallery(out, error);
    // The count is printed before the error is looked at, so a run that failed still tells how
    // many pictures it returned.
    std::printf("gallery: %zu pictures in %s\n", files.size(), out.c_str());
    if (!error.empty()) {
        std::cerr << "gallery: " << error << "\n";
        return 1;
    }
    return 0;
}

int RunIconsCommand(int argc, char** argv)
{
    std::string problem;
    GamePlay::BeginToolRun();
    // Kept as a string of its own, so it stays usable after the tool run ends.
    const std::string fallback = (engine::Resources::Root() / kIconFolder).string();
    GamePlay::EndToolRun();
    const std::string out = OutFolder(argc, argv, fallback, problem);
    if (!problem.empty()) {
        std::cerr << "icons: " << problem << "\nusage: vornique-tool icons [--out DIR]\n";
        return 2;
    }
    std::string error;
    auto context = engine::gl::OffscreenContext::Create(error);
    if (!context) {
        std::cerr << "icons: no offscreen GL ES 3 context: " << error << "\n";
        return 1;
    }
    const int written = WriteThemeIcons(out, error);
    // Only a negative count means failure; 0 pictures still exits with 0.
    if (written < 0) {
        std::cerr << "icons: " << error << "\n";
        return 1;
    }
    std::printf("icons: %d pictures in %s\n", written, out.c_str());
    return 0;
}

}  // namespace art
