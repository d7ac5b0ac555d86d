#pragma once
// Device services the game asks for: opening links, sharing text, reachability and quitting.
// Headless, links and shares are logged and kept for tests instead of leaving the process.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Device {
public:
    static void OpenURL(const std::string& url);
    static void Share(const std::string& text);
    // True when some network interface other than loopback is up with an address.
    static bool IsNetworkReachable();
    static void Quit();
    static bool quitRequested();

    // Backends: the window opens links in the browser and puts shared text on the clipboard.
    static void SetLinkOpener(std::function<void(const std::string&)> opener);
    static void SetSharer(std::function<void(const std::string&)> sharer);
    // Tests fix the answer of IsNetworkReachable; none means ask the system.
    static void SetReachabilityOverride(std::optional<bool> reachable);

    static const std::vector<std::string>& openedLinks();
    static const std::vector<std::string>& sharedTexts();
    static void Reset();
};

}  // namespace engine
