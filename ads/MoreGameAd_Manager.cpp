/*
 * Fetches the list of promoted games with one POST and turns the stored reply into rows.
 * FetchIfDue decides from the stored day, reply and service address; WaitForRequest sends, waits,
 * checks and writes them back. ProcessJson reads only the store, so views can show the last good
 * list without a network. ReplyProblem is applied both before saving and when reading, so the same
 * rules hold on both sides.
 */
#include "ads/MoreGameAd_Manager.h"

#include <memory>

#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "flow/Links.h"
#include "flow/LocalTime.h"
#include "flow/PrefManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/json/Json.h"
#include "platform/json/JsonError.h"
#include "platform/net/Http.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/SingletonComponent.h"

namespace Ads {
namespace {

using engine::Json;
using Manager::PrefManager;

constexpr const char* kLog = "[MoreGameAd_Manager] ";

// Values are read as their text form; what is missing is empty.
std::string TextOf(const Json& game, const char* key)
{
    // A number such as 12 becomes the text "12", so a value of another JSON type does not throw.
    const auto found = game.find(key);
    if (found == game.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : engine::DumpJson(*found);
}

std::string Today() { return Manager::FormatDay(engine::Time::Now()); }

}  // namespace

void MoreGameAd_Manager::Awake() { engine::ClaimPersistentInstance(inst, *this); }

void MoreGameAd_Manager::Start()
{
    if (inst.get() != this) return;
    FetchIfDue();
}

void MoreGameAd_Manager::OnDestroy()
{
    // The request answers into this component's routine: it goes with it.
    if (request_) engine::net::Http::Cancel(request_);
}

std::string MoreGameAd_Manager::saved_MoreGamesAd_Data() { return PrefManager::GetString(kJsonDataKey, ""); }

void MoreGameAd_Manager::Set_saved_MoreGamesAd_Data(const std::string& value) { PrefManager::SetString(kJsonDataKey, value); }

bool MoreGameAd_Manager::Is_Download_New_Data() const
{
    // One of the three conditions is enough. Days are compared for being different, not later, so
    // a clock set back also makes a fetch due.
    return PrefManager::GetString(moreGameOpenKey, "") != Today() || saved_MoreGamesAd_Data().empty() ||
           PrefManager::GetString(kServiceKey, "") != ServiceURL;
}

void MoreGameAd_Manager::FetchIfDue()
{
    // One fetch at a time: a second would only ask the same again.
    if (fetching_ || !Is_Download_New_Data()) return;
    StartCoroutine(WaitForRequest());
}

std::string MoreGameAd_Manager::AppId() const
{
    if (const auto* data = Manager::GeneralDataManager::Instance.get()) return data->applicationId();
    return Manager::GameSettings{}.applicationId;
}

std::optional<std::string> MoreGameAd_Manager::ReplyProblem(const std::string& text)
{
    // The length is tested before parsing, so an overlong text costs no parse.
    if (text.size() > kMaxReplyBytes) return "it is longer than " + std::to_string(kMaxReplyBytes) + " bytes";
    Json reply;
    try {
        reply = engine::ParseJson(text);
    } catch (const engine::JsonError& e) {
        return std::string("it is ") + e.what();
    }
    if (!reply.is_object()) return "it is JSON but no object";
    const auto base = reply.find("url");
    if (base == reply.end() || !base->is_string()) return "it has no \"url\" text";
    const auto list = reply.find("list");
    if (list == reply.end() || !list->is_array()) return "it has no \"list\" array";
    return std::nullopt;
}

engine::Routine MoreGameAd_Manager::WaitForRequest()
{
    // Set before the first wait, so a FetchIfDue from a view opened in the meantime sees it and
    // starts nothing.
    fetching_ = true;
    // 1.
    engine::net::HttpRequest request;
    request.method = engine::net::HttpMethod::Post;
    request.url = ServiceURL;
    request.form = {{"appId", AppId()}};
    request.timeoutSeconds = kRequestSeconds;
    request.maxReplyBytes = kMaxReplyBytes;
    // The callback shares ownership of the answer, so it still has a valid place to write if this
    // routine is destroyed first.
    auto answer = std::make_shared<std::optional<engine::net::HttpReply>>();
    request_ = engine::net::Http::Send(std::move(request), [answer](const engine::net::HttpReply& r) { *answer = r; });
    auto answered = engine::WaitUntil([&answer] { return answer->has_value(); });
    co_await answered;
    // 4. Nothing of the request is left to release but its number.
    request_ = 0;
    fetching_ = false;
    const engine::net::HttpReply& reply = **answer;

    // A reply that came but cannot be kept is no network fault: nothing to tell the player.
    if (reply.oversized) {
        engine::Log::Warning(std::string(kLog) + "reply refused: " + reply.error);
        co_return;
    }
    // 2.
    if (!reply.ok()) {
        // No message is put over the splash; the log line is written either way.
        if (auto* game = Manager::GameManager::Instance.get(); game && !game->IS_SplashScreenEnable())
            game->MakeToast("No Internet Connection!");
        engine::Log::Warning(std::string(kLog) + reply.error);
        // Leaving here, as on a refused reply, does not mark the day, so the next FetchIfDue tries
        // again.
        co_return;
    }
    if (const auto problem = ReplyProblem(reply.body)) {
        engine::Log::Warning(std::string(kLog) + "reply refused: " + *problem);
        co_return;
    }
    // 3. An empty list is nothing new: the old one stays.
    if (!engine::ParseJson(reply.body)["list"].empty()) {
        // The address is written only together with the body it gave, so the stored reply is not
        // credited to a service that sent an empty list.
        Set_saved_MoreGamesAd_Data(reply.body);
        PrefManager::SetString(kServiceKey, ServiceURL);
    }
    PrefManager::SetString(moreGameOpenKey, Today());
}

std::vector<Ad_Games_Detail> MoreGameAd_Manager::ProcessJson()
{
    std::vector<Ad_Games_Detail> games;
    const std::string stored = saved_MoreGamesAd_Data();
    if (stored.empty()) return games;
    if (const auto problem = ReplyProblem(stored)) {
        engine::Log::Warning(std::string(kLog) + "the stored list is not readable: " + *problem);
        return games;
    }
    const Json reply = engine::ParseJson(stored);
    // Icon links are relative to this address, so this must run before they are used. An empty or
    // unreadable store returns earlier and leaves the previous value.
    url = reply["url"].get<std::string>();
    // A bad entry costs only itself: of 5 entries, with one a plain number and one refused by
    // IsPackageIdentifier, 3 are returned and a single log line reports 2.
    int leftOut = 0;
    for (const Json& game : reply["list"]) {
        if (!game.is_object()) {
            ++leftOut;
            continue;
        }
        Ad_Games_Detail detail{TextOf(game, "nm"), TextOf(game, "ds"), TextOf(game, "id"), TextOf(game, "ic")};
        // The identifier goes into a store address: only a real package identifier may.
        if (!Manager::IsPackageIdentifier(detail.gameID)) {
            ++leftOut;
            continue;
        }
        games.push_back(std::move(detail));
    }
    if (leftOut > 0)
        engine::Log::Warning(std::string(kLog) + std::to_string(leftOut) +
                             " game(s) of the list left out: not an object or no package identifier as \"id\"");
    return games;
}

}  // namespace Ads
