/*
 * Keeps the device services in one process-wide State: backends, a reachability override, records
 * and the quit flag. Links and shares are recorded and logged before a backend, if set, receives
 * them. Quit only raises a flag for quitRequested to report; nothing here ends the process.
 */
#include "platform/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct State {
    std::function<void(const std::string&)> opener;
    std::function<ShareResult(const std::string&)> sharer;
    std::optional<bool> reachable;
    std::vector<std::string> links;
    std::vector<std::string> shares;
    bool quit = false;
};

State& S()
{
    static State state;
    return state;
}

bool SystemReachable()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before the
        // family is read below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
        found = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    // The loop ends through its condition, not a return, so the list is freed whether or not an
    // address was found.
    freeifaddrs(list);
    return found;
}

}  // namespace

void Device::OpenURL(const std::string& url)
{
    S().links.push_back(url);
    Log::Info("Open link " + url);
    if (S().opener) S().opener(url);
}

ShareResult Device::Share(const std::string& text)
{
    S().shares.push_back(text);
    Log::Info("Share: " + text);
    return S().sharer ? S().sharer(text) : ShareResult::Sheet;
}

// The test is whether an override is present, not its value, so an override of false is still an
// answer.
bool Device::IsNetworkReachable() { return S().reachable ? *S().reachable : SystemReachable(); }

void Device::Quit() { S().quit = true; }
bool Device::quitRequested() { return S().quit; }

const char* Device::PlatformName()
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "iOS";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Desktop";
#endif
}

void Device::SetLinkOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }
void Device::SetSharer(std::function<ShareResult(const std::string&)> sharer) { S().sharer = std::move(sharer); }
void Device::SetReachabilityOverride(std::optional<bool> reachable) { S().reachable = reachable; }
const std::vector<std::string>& Device::openedLinks() { return S().links; }
const std::vector<std::string>& Device::sharedTexts() { return S().shares; }

void Device::Reset()
{
    // The backends are moved out first because assigning a fresh State would drop them. The
    // records, the override and the quit flag do go back to their defaults.
    auto opener = std::move(S().opener);
    auto sharer = std::move(S().sharer);
    S() = State{};
    S().opener = std::move(opener);
    S().sharer = std::move(sharer);
}

}  // namespace engine
