#pragma once
// Addresses the game hands to the platform's link opener. Only the schemes the game needs leave
// it: https pages, mailto for the support mail and the store's own scheme; anything else is
// refused with one log line, whoever built the address.
#include <string>
#include <string_view>

namespace Manager {

// A store package identifier: two or more dot-separated parts of ASCII letters, digits and '_',
// each starting with a letter, 150 bytes at most ("com.vornique.harborhop").
bool IsPackageIdentifier(std::string_view id);

// The scheme of an address, lower case ("https" for "HTTPS://..."); empty when it has none.
std::string SchemeOf(std::string_view url);

// Opens the address when its scheme is allowed; false, with one log line, when it is refused.
bool OpenLink(const std::string& url);

// The store's page of a package: the store address setting followed by the identifier. Empty,
// with one log line, when the identifier is not a package identifier.
std::string StoreAppPageOf(const std::string& packageId);

}  // namespace Manager
