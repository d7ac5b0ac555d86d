#include "platform/prefs/Prefs.h"

#include <optional>

namespace engine {
namespace {

std::optional<KeyValueStore>& Current()
{
    static std::optional<KeyValueStore> current;
    return current;
}

}  // namespace

KeyValueStore& Prefs::Open(const std::filesystem::path& file)
{
    // Open the new store first, so the old one serves until the switch.
    KeyValueStore store = KeyValueStore::Open(file);
    Current() = std::move(store);
    return *Current();
}

KeyValueStore& Prefs::UseInMemory()
{
    Current() = KeyValueStore::InMemory();
    return *Current();
}

KeyValueStore& Prefs::Store()
{
    if (!Current()) Current() = KeyValueStore::InMemory();
    return *Current();
}

}  // namespace engine
