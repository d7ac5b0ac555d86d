#pragma once
// Names from the outside world (a service's reply) become file names in the data folder only
// when they cannot reach anywhere else. Anything else is kept under a digest of the name, the
// same in every run, so a cached copy is still found next time.
#include <string>
#include <string_view>

namespace engine::net {

// 1 to 120 bytes of ASCII letters, digits, '.', '-' and '_', and not "." or "..": such a name
// can only mean one entry of the folder it is joined to.
bool IsPlainFileName(std::string_view name);

// The name itself when plain, else "x-" and 32 hex digits of its SHA-256.
std::string SafeFileName(std::string_view name);

}  // namespace engine::net
