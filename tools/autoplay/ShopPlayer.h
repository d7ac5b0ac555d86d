#pragma once
// Plays one visit of the theme screen through the pointer. What the player came for is drawn
// as the screen opens: a look at every tab (the run's first visit), an affordable locked car or
// environment theme to buy, an owned theme of some category to select, a road, trail or
// pedestrian theme to win by video. Each is done in turn: its tab tapped, its card dragged
// sideways into view when it stands beyond the list's edge and tapped, or the video button
// pressed; then Back.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "themes/ShopItemData.h"

namespace engine {
class GameObject;
}

namespace autoplay {

class BotChoices;

using ThemeSelection::ItemType;

// How likely the player is to want each thing on a visit, when it can be had.
struct ShopWishes {
    double buy = 0.8;     // an affordable locked car or environment theme
    double select = 0.5;  // another owned theme
    double video = 0.35;  // a road, trail or pedestrian theme by video
};

class ShopPlayer {
public:
    struct Goal {
        enum class Kind { Look, Buy, Select, Video };
        Kind kind = Kind::Look;
        ItemType type = ItemType::Car;
        int number = 0;  // the card, for Buy and Select
    };
    // What a visit is for, from the stores as they stand: `lookAround` adds a look at every tab.
    static std::vector<Goal> Plan(const ShopWishes& wishes, BotChoices& choices, bool lookAround);
    // True when some locked car or environment theme costs no more than the coins in hand.
    static bool CanAffordATheme();

    ShopPlayer(engine::GameObject& screen, std::vector<Goal> goals, BotChoices& choices);

    enum class Want { Wait, Tap, Drag };
    struct Step {
        Want want = Want::Wait;
        engine::Vec2 from{0.f}, to{0.f};  // screen pixels: Tap at `from`, Drag from `from` to `to`
        std::vector<std::string> shows;   // what the screen shows now worth a picture: a tab, card looks
    };
    // One look at the screen while it is on top, and what to do now; `quietSince` is when an ad
    // or overlay last covered it.
    Step Look(double now, double quietSince);

    bool IsFor(const engine::GameObject& screen) const;
    // The screen is still there.
    bool open() const;
    const std::vector<Goal>& goals() const { return goals_; }
    // Goals given up: a card that would not come into view.
    int givenUp() const { return givenUp_; }
    bool leaving() const { return next_ >= goals_.size(); }

private:
    Step ForGoal(const Goal& goal, double now);
    void Done(double now);

    engine::Ref<engine::GameObject> screen_;
    std::vector<Goal> goals_;
    BotChoices& choices_;
    std::size_t next_ = 0;
    double notBefore_ = -1;
    int drags_ = 0;
    int givenUp_ = 0;
    std::optional<float> listAt_;  // where the list stood at the last look, to tap only once it rests
    double backPressedAt_ = -1;
    std::vector<std::string> seenTabs_;
    bool settling_ = false;  // a tab just filled, given a moment before its picture
};

}  // namespace autoplay
