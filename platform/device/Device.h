#pragma once
// Device services the game asks for: opening links, sharing text, reachability and quitting.
// Headless, links and shares are logged and kept for tests instead of leaving the process (a
// share then counts as handed to a sheet).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where shared text went: to the platform's share sheet (the player picks an app there), or, on
// a desktop, to the clipboard.
enum class ShareResult { Sheet, Clipboard, Failed };

class Device {
public:
    static void OpenURL(const std::string& url);
    static ShareResult Share(const std::string& text);
    // True when some network interface other than loopback is up with an address.
    static bool IsNetworkReachable();
    static void Quit();
    static bool quitRequested();
    // The operating system's name as players know it ("Linux", "Android", ...).
    static const char* PlatformName();

    // Backends: the window opens links in the browser and puts shared text on the clipboard.
    static void SetLinkOpener(std::function<void(const std::string&)> opener);
    static void SetSharer(std::function<ShareResult(const std::string&)> sharer);
    // Tests fix the answer of IsNetworkReachable; none means ask the system.
    static void SetReachabilityOverride(std::optional<bool> reachable);

    static const std::vector<std::string>& openedLinks();
    static const std::vector<std::string>& sharedTexts();
    static void Reset();
};

}  // namespace engine
