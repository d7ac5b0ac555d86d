#pragma once
// The persistent key-value store: a flat map from text keys to 32-bit integers or texts, kept in
// one SQLite file in the data folder.
//
// - Every write is committed and on disk (WAL journal, full sync) when the call returns.
// - A key holds one kind at a time; writing the other kind replaces it.
// - Reading a key as the kind it does not hold (GetInt of a text, GetString of an integer) yields
//   the default and logs one line the first time for that key, as does an integer outside 32 bits
//   written by something other than this store.
// - Opening never fails: a file that is not a readable store is moved aside (see MoveAside.h)
//   and a fresh one begins; when no file can be used at all, the values live in memory for this
//   run and the file on disk is left as it was. Each of these cases logs one line.
// - A write or read that fails later (disk full, file removed) logs one line and leaves what was
//   stored untouched; the game goes on.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore Open(const std::filesystem::path& file);
    static KeyValueStore InMemory();

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // True when the key has been written and not deleted, whatever its kind.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False for the in-memory store, including the fallback after a file could not be used.
    bool IsPersistent() const;
    // The file this store was asked to open; empty for InMemory().
    const std::filesystem::path& File() const;

    // A moved-from store may only be assigned to or destroyed.
    struct Impl;  // defined with the implementation

private:
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
