/*
 * Screens addresses and package identifiers before they reach the platform's link opener. OpenLink
 * compares the scheme found by SchemeOf with a fixed list, while StoreAppPageOf checks an
 * identifier and joins it to the store prefix without opening anything. Both log a refusal and
 * report it in the result, as false or as an empty string.
 */
#include "flow/Links.h"

#include <algorithm>
#include <cctype>

#include "flow/GeneralDataManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/WebAddress.h"

namespace Manager {
namespace {

constexpr std::size_t kLongestPackageIdentifier = 150;

// Plain ranges give the same answer in every locale and for negative char values, which
// std::isalpha does not promise.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string StorePrefix()
{
    if (const GeneralDataManager* data = GeneralDataManager::Instance.get()) return data->storeAppPageAddress();
    // With no live instance the prefix is the default of GameSettings, not the value from the
    // settings file.
    return GameSettings{}.storeAppPageAddress;
}

// The store's scheme is the store's, whatever the settings file names: a store address of
// another scheme makes store links refused, not a new scheme allowed.
constexpr const char* kStoreScheme = "market";

bool IsAllowedScheme(const std::string& scheme) { return scheme == "https" || scheme == "mailto" || scheme == kStoreScheme; }

}  // namespace

bool IsPackageIdentifier(std::string_view id)
{
    if (id.empty() || id.size() > kLongestPackageIdentifier) return false;
    int parts = 0;
    std::size_t start = 0;
    // The bound is inclusive to catch a trailing dot: in "a.b." start reaches 4, the size, and the
    // empty last part is refused. For "a.b" the missing dot is clamped to the size 3, start
    // becomes 4 and the loop ends with two parts.
    while (start <= id.size()) {
        const std::size_t dot = std::min(id.find('.', start), id.size());
        const std::string_view part = id.substr(start, dot - start);
        if (part.empty() || !IsAsciiLetter(part.front())) return false;
        if (!std::all_of(part.begin(), part.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }))
            return false;
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

std::string SchemeOf(std::string_view url)
{
    const std::size_t colon = url.find(':');
    // The first test also protects front(): an empty address has no colon and leaves before it is
    // read.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(url.front())) return {};
    std::string scheme;
    for (const char c : url.substr(0, colon)) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool OpenLink(const std::string& url)
{
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative and fail the comparison; with it
        // they pass, and only spaces and control bytes are refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    const std::string scheme = SchemeOf(url);
    // An address without a scheme gives an empty string here, which matches no allowed scheme.
    if (!printable || !IsAllowedScheme(scheme)) {
        engine::Log::Warning("Link refused (only https, mailto and the store open): \"" + engine::net::Printable(url) + "\"");
        return false;
    }
    engine::Device::OpenURL(url);
    return true;
}

std::string StoreAppPageOf(const std::string& packageId)
{
    if (!IsPackageIdentifier(packageId)) {
        engine::Log::Warning("Store page refused: \"" + engine::net::Printable(packageId) + "\" is not a package identifier");
        return {};
    }
    // The check leaves nothing to escape; escaping anyway keeps the address whole if it ever widens.
    return StorePrefix() + engine::net::EscapeURL(packageId);
}

}  // namespace Manager
