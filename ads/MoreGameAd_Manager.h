#pragma once
// The more-games list: once per calendar day (and whenever nothing is stored yet) the game posts
// its package identifier to the cross-promotion service and keeps the reply in the store; the
// views build their rows from the stored reply.
//
// A reply belongs to the service that gave it (its icon address names that service's host): when
// the game is pointed at another service, the stored reply is fetched again whatever the day.
//
// A reply is kept only when it is whole and usable: at most kMaxReplyBytes, JSON, with a text
// "url" and a "list" array. Anything else is refused with one log line and the stored reply
// stays as it was. An empty list keeps the old list too, but counts as the day's fetch.
#include <optional>
#include <string>
#include <vector>

#include "ads/Ad_Games_Detail.h"
#include "ads/MoreGamesSettings.h"
#include "platform/net/HttpRequest.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Ads {

class MoreGameAd_Manager : public engine::Component {
public:
    static inline engine::Ref<MoreGameAd_Manager> inst;

    // The service's address: settings.json, or the local service the game started.
    std::string ServiceURL;
    static constexpr const char* moreGameOpenKey = "MoreGameOpenDate";
    static constexpr const char* kJsonDataKey = "JsonDataString";
    static constexpr const char* kServiceKey = "MoreGameServiceURL";
    // The icons' base address, from the stored reply (ProcessJson sets it).
    static inline std::string url;

    static constexpr std::size_t kMaxReplyBytes = std::size_t{256} << 10;
    static constexpr float kRequestSeconds = 10.f;

    void ApplySettings(const MoreGamesSettings& settings) { ServiceURL = settings.serviceURL; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool Is_Download_New_Data() const;
    // Starts the fetch when one is due and none is running.
    void FetchIfDue();
    engine::Routine WaitForRequest();
    bool fetching() const { return fetching_; }

    // The stored list, in display order. Games whose "id" is not a package identifier are left
    // out; a stored reply that cannot be read gives an empty list (with one log line).
    static std::vector<Ad_Games_Detail> ProcessJson();
    static std::string saved_MoreGamesAd_Data();
    static void Set_saved_MoreGamesAd_Data(const std::string& value);

    // Why a reply cannot be kept; none when it can.
    static std::optional<std::string> ReplyProblem(const std::string& text);

private:
    std::string AppId() const;
    engine::net::RequestId request_ = 0;
    bool fetching_ = false;
};

}  // namespace Ads
