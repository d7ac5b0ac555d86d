#pragma once
// What a row of the more-games screen and a cell of the grid view share: the game it shows, its
// icon loaded through the picture cache, and the install button that opens the game's store
// page.
//
// An icon that does not come is tried again while the device is online, but only kIconRetries
// times: an icon that never decodes must not turn into an endless stream of requests.
#include <string>

#include "ads/Ad_Games_Detail.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Picture.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Ads {

class PromoGameRow : public engine::Component {
public:
    static constexpr int kIconRetries = 1;
    static constexpr float kIconSeconds = 10.f;
    static constexpr std::size_t kMaxCachedIcons = 1000;

    std::string gameID;
    engine::Ref<engine::ui::Image> gameIcon;  // hidden until the icon is there (a placeholder shows)
    engine::Ref<engine::ui::Text> gameName;
    std::string thisGameName;  // the icon link, also the row object's name
    int myIndex = 0;
    std::string m_FolderName = ".PromoIcons";

    void OnDestroy() override;

    void On_Inastall_Game_BtnClick();
    void LoadIconImage(bool m_UseCache, bool m_Replace);
    bool hasIcon() const { return static_cast<bool>(picture_); }

protected:
    // Takes the row's place among its siblings as its index, and its game from `list`.
    void Setup(const std::vector<Ad_Games_Detail>* list);
    virtual void Show(const Ad_Games_Detail& game);

private:
    void IconArrived(const engine::net::Picture& picture);

    engine::net::Picture picture_;  // keeps the icon registered while the row shows it
    engine::net::RequestId load_ = 0;
    int retries_ = 0;
};

}  // namespace Ads
