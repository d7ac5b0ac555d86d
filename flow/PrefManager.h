#pragma once
// The typed wrapper through which the game's stores read and write the key-value store.
// Every call goes straight to the store; nothing is cached.
#include <cstdint>
#include <string>

#include "platform/prefs/Prefs.h"

namespace Manager {

class PrefManager {
public:
    static void SetInt(const std::string& key, std::int32_t val) { engine::Prefs::Store().SetInt(key, val); }
    static std::int32_t GetInt(const std::string& key, std::int32_t defVal = 0)
    {
        return engine::Prefs::Store().GetInt(key, defVal);
    }
    static void SetString(const std::string& key, const std::string& val) { engine::Prefs::Store().SetString(key, val); }
    static std::string GetString(const std::string& key, const std::string& def = {})
    {
        return engine::Prefs::Store().GetString(key, def);
    }
    // Flags are integers: 1 is true, anything else (2 included) is false.
    static void SetBool(const std::string& key, bool val) { SetInt(key, val ? 1 : 0); }
    static bool GetBool(const std::string& key, bool def) { return GetInt(key, def ? 1 : 0) == 1; }
    static bool HasKey(const std::string& key) { return engine::Prefs::Store().HasKey(key); }
    static void DeleteKey(const std::string& keyName) { engine::Prefs::Store().DeleteKey(keyName); }
    static void Clear() { engine::Prefs::Store().DeleteAll(); }
};

}  // namespace Manager
