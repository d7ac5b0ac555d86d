/*
 * Maps each fault to its command-line name and back through a single table, from which the list of
 * all faults is built too.
 */
#include "tools/promo/PromoFault.h"

#include <array>
#include <utility>

namespace promo {
namespace {

// A new fault needs a row here and a higher count: with the count raised but the row left out, the
// spare slot would be None with an empty name.
constexpr std::array<std::pair<PromoFault, std::string_view>, 13> kNames{{
    {PromoFault::None, "none"},
    {PromoFault::Refuse, "refuse"},
    {PromoFault::Delay, "delay"},
    {PromoFault::ServerError, "server-error"},
    {PromoFault::NotJson, "not-json"},
    {PromoFault::NoUrl, "no-url"},
    {PromoFault::NoList, "no-list"},
    {PromoFault::Oversized, "oversized"},
    {PromoFault::EmptyList, "empty-list"},
    {PromoFault::HostileIcons, "hostile-icons"},
    {PromoFault::HostileIds, "hostile-ids"},
    {PromoFault::IconNotImage, "icon-not-image"},
    {PromoFault::SharedIcon, "shared-icon"},
}};

// Built at compile time from kNames, so both keep the same order.
constexpr std::array<PromoFault, kNames.size()> kAll = [] {
    std::array<PromoFault, kNames.size()> all{};
    for (std::size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].first;
    return all;
}();

}  // namespace

std::string_view ToString(PromoFault fault)
{
    for (const auto& [f, name] : kNames)
        if (f == fault) return name;
    return "unknown";
}

std::optional<PromoFault> ParsePromoFault(std::string_view name)
{
    // The match is exact, capitals included: "Delay" is not found.
    for (const auto& [f, n] : kNames)
        if (n == name) return f;
    return std::nullopt;
}

std::span<const PromoFault> AllPromoFaults() { return kAll; }

}  // namespace promo
