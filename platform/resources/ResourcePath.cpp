/*
 * Checks resource paths and quotes them for log lines. CheckResourcePath rebuilds the path part by
 * part, so callers join a tidied relative path to their root, not the text they were given.
 */
#include "platform/resources/ResourcePath.h"

#include <cstdio>

namespace engine {

std::string QuoteResourcePath(std::string_view path)
{
    std::string text = "\"";
    for (char c : path) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control bytes without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

ResourcePathCheck CheckResourcePath(std::string_view path, bool allowEmpty)
{
    if (path.empty()) {
        if (allowEmpty) return {std::filesystem::path(), {}};
        return {std::nullopt, "empty resource path"};
    }
    // Needed because empty parts are skipped below: "/a" would otherwise be read as "a".
    if (path.front() == '/') return {std::nullopt, "absolute paths are not resource paths"};
    if (path.find('\\') != std::string_view::npos) return {std::nullopt, "resource paths use '/', not '\\'"};
    if (path.find('\0') != std::string_view::npos) return {std::nullopt, "resource path holds a zero byte"};

    std::filesystem::path relative;
    std::size_t start = 0;
    // With <=, "a/" takes one more turn for the empty part after the slash, then stops.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return {std::nullopt, "'..' may not appear in a resource path"};
        // "a//b", "./a" and a trailing "/" name the same file as "a/b" and "a"; they are tolerated.
        if (!part.empty() && part != ".") relative /= std::string(part);
        start = end + 1;
    }
    // Reached by paths such as "." or "./", whose parts are all skipped.
    if (relative.empty() && !allowEmpty) return {std::nullopt, "resource path names no file"};
    return {relative, {}};
}

}  // namespace engine
