#pragma once
// The process-wide key-value store: one of the engine's documented single instances. The game's
// static stores (coins, level counters, theme ownership, ...) read and write through Store() on
// every access and cache nothing, so whatever Open() installs is what they see.
//
// Before Open() is called, Store() is an empty in-memory store.
#include "platform/prefs/KeyValueStore.h"

#include <filesystem>

namespace engine {

class Prefs {
public:
    // The store's file name inside the data folder.
    static constexpr const char* fileName = "prefs.sqlite3";

    // Opens the store in this file (see KeyValueStore::Open for damaged or unusable files) and
    // makes it the current store, closing the previous one. References from Store() taken
    // before are no longer valid.
    static KeyValueStore& Open(const std::filesystem::path& file);

    // Replaces the current store with an empty in-memory one (tests, tools).
    static KeyValueStore& UseInMemory();

    static KeyValueStore& Store();
};

}  // namespace engine
