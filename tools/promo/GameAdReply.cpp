/*
 * Builds the JSON text of a list reply, sound or spoilt in one chosen way. The catalogue is first
 * copied into a plain struct without the asking app, faults in the values are applied to that
 * struct, and faults that drop a key are applied to the JSON object made from it. A fault that
 * matches none of the checks leaves the reply as it is.
 */
#include "tools/promo/GameAdReply.h"

#include <array>
#include <vector>

#include "platform/json/JsonWrite.h"

namespace promo {
namespace {

struct GameAdEntry {
    std::string nm, ds, ic, id;
    // These names are the keys in the JSON text, so renaming one changes the reply's format.
    static constexpr auto fields = engine::Fields(engine::Field("nm", &GameAdEntry::nm), engine::Field("ds", &GameAdEntry::ds),
                                                  engine::Field("ic", &GameAdEntry::ic), engine::Field("id", &GameAdEntry::id));
};

struct GameAdList {
    std::string url;
    std::vector<GameAdEntry> list;
    static constexpr auto fields =
        engine::Fields(engine::Field("url", &GameAdList::url), engine::Field("list", &GameAdList::list));
};

constexpr std::array<std::string_view, 6> kHostileIcons{
    "../../x", "/etc/passwd", "..", "icons/../../../outside.png", "C:\\Windows\\evil.png", "line\nbreak\x01.png",
};

constexpr std::array<std::string_view, 6> kHostileIds{
    "javascript:alert(1)",
    "../../../etc/passwd",
    "com.vornique.harborhop&referrer=elsewhere",
    "market://details?id=com.other",
    "",
    "com.vornique.\x1b[31mred",
};

// Long enough to pass any reply bound the game sets.
constexpr std::size_t kOversizedBytes = std::size_t{3} << 20;

}  // namespace

std::span<const std::string_view> HostileIconNames() { return kHostileIcons; }
std::span<const std::string_view> HostileIds() { return kHostileIds; }

std::string GameAdReply(const SisterCatalogue& catalogue, std::string_view appId, const std::string& iconBase, PromoFault fault)
{
    if (fault == PromoFault::NotJson) return "<html><body>Service temporarily unavailable</body></html>";

    GameAdList reply;
    reply.url = iconBase;
    if (fault != PromoFault::EmptyList) {
        for (const auto& game : catalogue.games)
            if (game.id != appId) reply.list.push_back({game.name, game.description, game.icon, game.id});
    }
    for (std::size_t i = 0; i < reply.list.size(); ++i) {
        // The values are dealt out by position and wrap round: with six of them, the seventh game
        // gets the first again.
        if (fault == PromoFault::HostileIcons) reply.list[i].ic = kHostileIcons[i % kHostileIcons.size()];
        if (fault == PromoFault::HostileIds) reply.list[i].id = kHostileIds[i % kHostileIds.size()];
    }
    if (fault == PromoFault::SharedIcon && reply.list.size() >= 2) reply.list[1].ic = reply.list[0].ic;
    if (fault == PromoFault::Oversized && !reply.list.empty()) {
        // A copy, since push_back may reallocate the list and leave a reference to its front
        // dangling.
        const GameAdEntry first = reply.list.front();
        std::size_t bytes = 0;
        while (bytes < kOversizedBytes) {
            reply.list.push_back(first);
            // The constant makes the count grow even when all four texts are empty, so the loop
            // ends.
            bytes += first.nm.size() + first.ds.size() + first.ic.size() + first.id.size() + 32;
        }
    }

    engine::Json json = engine::ToJson(reply);
    // Erased here because the struct can hold an empty value but cannot lack a field.
    if (fault == PromoFault::NoUrl) json.erase("url");
    if (fault == PromoFault::NoList) json.erase("list");
    return engine::DumpJson(json);
}

}  // namespace promo
