#include "platform/resources/Resources.h"

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// The root given at start-up: one of the engine's documented single instances.
std::filesystem::path& StartupRoot()
{
    static std::filesystem::path root;
    return root;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { StartupRoot() = std::move(root); }

std::filesystem::path Resources::Root()
{
    if (const char* fromEnvironment = std::getenv(rootVariable); fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    if (!StartupRoot().empty()) return StartupRoot();
    return "content";
}

}  // namespace engine
