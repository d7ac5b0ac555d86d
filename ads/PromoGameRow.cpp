/*
 * Ties one row to one game and brings in its icon. Setup picks the game by the row's place among
 * its siblings, Show copies out what later steps need, and LoadIconImage starts a request whose
 * answer comes back to IconArrived. The icon link links these steps: it is the object's name, the
 * end of the address and the cache file name. load_ holds the request under way, and 0 means none.
 */
#include "ads/PromoGameRow.h"

#include "ads/MoreGameAd_Manager.h"
#include "flow/GameManager.h"
#include "flow/Links.h"
#include "platform/core/Log.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/WebAddress.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ads {

namespace net = engine::net;

namespace {

// The icon link as a path in an address: bytes that would end the path, start a query or break
// the address are escaped; a link already escaped stays as it is.
std::string AsAddressPath(const std::string& link)
{
    // A byte becomes a percent sign and two hex digits: '#' is 0x23 and gives "%23". The percent
    // sign itself is not in the breaking set, which is how "%20" passes through unchanged.
    constexpr char kHex[] = "0123456789ABCDEF";
    constexpr std::string_view kBreaking = " \"<>\\^`{|}#?";
    std::string path;
    for (const char c : link) {
        // Where char is signed, bytes from 0x80 up are negative and would index kHex out of range,
        // so the value is made unsigned first.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || kBreaking.find(c) != std::string_view::npos) {
            path += '%';
            path += kHex[byte >> 4];
            path += kHex[byte & 15];
        } else {
            path += c;
        }
    }
    return path;
}

}  // namespace

void PromoGameRow::Setup(const std::vector<Ad_Games_Detail>* list)
{
    myIndex = transform().GetSiblingIndex();
    // Valid places are 0 to size - 1: with three games, a fourth row has index 3 and is hidden
    // before any text or icon is touched.
    if (!list || myIndex < 0 || myIndex >= static_cast<int>(list->size())) {
        engine::Log::Warning("[PromoGameRow] no game for row " + std::to_string(myIndex));
        gameObject().SetActive(false);
        return;
    }
    // Show must come before the icon load, since it sets the link and the object name that
    // LoadIconImage compares.
    Show((*list)[static_cast<std::size_t>(myIndex)]);
    LoadIconImage(true, true);
}

void PromoGameRow::Show(const Ad_Games_Detail& game)
{
    thisGameName = game.iconImageLink;
    gameObject().SetName(thisGameName);
    if (auto* text = gameName.get()) text->SetText(game.gameName);
    gameID = game.gameID;
}

void PromoGameRow::OnDestroy()
{
    // A request still under way has no row left to deliver to.
    if (load_) net::ImageLoader::Cancel(load_);
}

void PromoGameRow::On_Inastall_Game_BtnClick()
{
    const std::string page = Manager::StoreAppPageOf(gameID);
    if (!page.empty()) Manager::OpenLink(page);
}

void PromoGameRow::LoadIconImage(bool m_UseCache, bool m_Replace)
{
    // Show gives the object the link as its name; if the two differ by now, no icon is requested.
    if (gameObject().name() != thisGameName) return;
    // The icon may come only from the host the list names, whatever its file name holds.
    std::string error;
    const auto base = net::ParseWebAddress(MoreGameAd_Manager::url, error);
    if (!base) {
        engine::Log::Warning("[PromoGameRow] no icon for " + net::Printable(thisGameName) + ": " + error);
        return;
    }
    net::ImageRequest request;
    request.url = MoreGameAd_Manager::url + AsAddressPath(thisGameName);
    request.cacheFolder = "." + m_FolderName;
    request.cacheFileName = "." + thisGameName;  // the loader keeps unsafe names inside the folder
    // m_UseCache wins over m_Replace, so the (true, true) calls in this file ask for UseCached.
    request.mode = m_UseCache ? net::CacheMode::UseCached : m_Replace ? net::CacheMode::Replace : net::CacheMode::None;
    request.timeoutSeconds = kIconSeconds;
    request.maxCachedFiles = kMaxCachedIcons;
    request.allowedHosts = {base->host};
    // A row has one request at a time: a new one replaces the old, so an earlier answer cannot
    // land after it.
    if (load_) net::ImageLoader::Cancel(load_);
    // The callback holds a Ref and looks the row up on arrival, as the row may be gone by then.
    load_ = net::ImageLoader::Load(std::move(request), [self = engine::Ref<PromoGameRow>(this)](const net::Picture& picture) {
        if (PromoGameRow* row = self.get()) row->IconArrived(picture);
    });
}

void PromoGameRow::IconArrived(const net::Picture& picture)
{
    // The request is over, so its id is cleared before a retry, which would otherwise try to
    // cancel it.
    load_ = 0;
    if (!picture) {
        // retries_ is not reset: with kIconRetries at 1, the first failure starts a second
        // request, and a second failure ends in the warning below.
        if (Manager::GameManager::Is_Internet_Available() && retries_ < kIconRetries) {
            ++retries_;
            LoadIconImage(true, true);
            return;
        }
        engine::Log::Warning("Texture Is Null: " + net::Printable(thisGameName));
        return;
    }
    picture_ = picture;
    if (auto* icon = gameIcon.get()) {
        icon->sprite = picture.sprite();
        icon->gameObject().SetActive(true);
    }
}

}  // namespace Ads
