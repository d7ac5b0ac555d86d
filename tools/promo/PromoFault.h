#pragma once
// The ways the service can misbehave on purpose, so tests can see the game cope with each.
#include <optional>
#include <span>
#include <string_view>

namespace promo {

enum class PromoFault {
    None,
    Refuse,        // stops listening: connections are refused
    Delay,         // holds every reply far past any time-out
    ServerError,   // HTTP 500 to every request
    NotJson,       // the list reply is not JSON
    NoUrl,         // the list reply lacks "url"
    NoList,        // the list reply lacks "list"
    Oversized,     // the list reply is a few megabytes long
    EmptyList,     // the list is empty, written exactly "list":[]
    HostileIcons,  // "ic" values that try to leave a folder; every icon address answers a picture
    HostileIds,    // "id" values that are not package identifiers
    IconNotImage,  // icons answer bytes that are no picture
    SharedIcon,    // the first two games share one icon
};

std::string_view ToString(PromoFault fault);  // "none", "refuse", "delay", ...
std::optional<PromoFault> ParsePromoFault(std::string_view name);
std::span<const PromoFault> AllPromoFaults();

}  // namespace promo
