#pragma once
// The text the service answers to a list request: a JSON object with "url", the base address
// of the icons, and "list", the sister games in display order without the asking app, each as
// {"nm": name, "ds": description, "ic": icon file, "id": package identifier}.
#include <span>
#include <string>
#include <string_view>

#include "tools/promo/PromoFault.h"
#include "tools/promo/SisterGames.h"

namespace promo {

// The faults that shape the text (not-json, no-url, ...) apply; the others leave it as it is.
std::string GameAdReply(const SisterCatalogue& catalogue, std::string_view appId, const std::string& iconBase,
                        PromoFault fault = PromoFault::None);

// The "ic" and "id" values of the hostile faults, in the order the list uses them.
std::span<const std::string_view> HostileIconNames();
std::span<const std::string_view> HostileIds();

}  // namespace promo
