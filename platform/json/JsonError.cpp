/*
 * Builds the one-line message of a JSON error, leaving out path and colon when the path is empty.
 */
#include "platform/json/JsonError.h"

#include <utility>

namespace engine {
namespace {

std::string Message(const std::string& path, const std::string& problem)
{
    return path.empty() ? problem : path + ": " + problem;
}

}  // namespace

// The base is initialised first, so Message reads both strings before the members move them away.
JsonError::JsonError(std::string path, std::string problem)
    : std::runtime_error(Message(path, problem)), path_(std::move(path)), problem_(std::move(problem))
{}

}  // namespace engine
