#pragma once
// Where the cross-promotion service answers, shared by the service and whoever starts it.
namespace promo {

// POST with the form field "appId": the list of sister games.
inline constexpr const char* kGameAdPath = "/promo/AdService/getGameAd";
// GET of an icon: this base followed by the icon's file name (the list's "ic").
inline constexpr const char* kIconPath = "/promo/icons/";
// The only address the service listens on.
inline constexpr const char* kLoopbackHost = "127.0.0.1";

}  // namespace promo
