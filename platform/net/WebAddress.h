#pragma once
// Checks of the addresses the game reaches and the form bodies it sends. Only http and https
// leave the game, and only to the hosts a request names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace engine::net {

struct WebAddress {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // lower case, without brackets for IPv6
};

// None, with `error` set, unless `url` is an absolute http or https address with a host.
std::optional<WebAddress> ParseWebAddress(const std::string& url, std::string& error);

// Hosts compare without regard to case.
bool IsAllowedHost(const std::string& host, const std::vector<std::string>& allowedHosts);

// Text from outside made safe for a log line: control characters as \xNN.
std::string Printable(std::string_view text);

// "name=value&..." with both sides percent-escaped, as a browser sends a form.
std::string EncodeForm(const std::vector<FormField>& form);
// Every byte but ASCII letters, digits and "-._~" as %XX (a space is %20): text that can go
// into any part of an address without changing what the address means.
std::string EscapeURL(const std::string& text);

}  // namespace engine::net
