#pragma once
// Plays one board through the pointer: the first level by its tutorial's hand, a guided unblock
// challenge by its hint, every other board by the solver's plan; the board settles between
// swipes, timed boards go at a player's pace, and a car waits while a pedestrian is in its way.
// Asked to lose, it loses by the reason it was given, if the board lets it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenTypes.h"
#include "tools/autoplay/BoardPlan.h"
#include "tools/autoplay/Losing.h"
#include "tools/levels/Slide.h"

namespace GamePlay {
class LevelGenerator;
class VehicleController;
}  // namespace GamePlay

namespace autoplay {

class BotChoices;

class BoardPlayer {
public:
    BoardPlayer(GamePlay::LevelGenerator& generator, std::optional<GameOverReason> lose, BotChoices& choices);

    enum class Want { Wait, Swipe, Reset };
    struct Step {
        Want want = Want::Wait;
        engine::Vec2 from{0.f}, to{0.f};  // Swipe: screen pixels
    };
    // One look at the board while it can be played, and what to do now.
    Step Look(double now);
    // The board came back after a loss (more moves or time): plan again from where it stands.
    void Resume(double now);

    bool IsFor(const GamePlay::LevelGenerator& generator) const;
    // Swipes that took, the last one included even when the board ended before it settled.
    int swipes() const { return swipes_ + (sent_ && Took(*sent_) ? 1 : 0); }
    // Plans made again because the board did not come out as the solver said.
    int remade() const { return replans_ > 0 ? replans_ - 1 : 0; }
    // The reason the board is being lost by, while that is still the aim.
    std::optional<GameOverReason> losing() const { return lose_; }
    // The last reason it was to be lost by (a board that does not allow one turns to the next).
    std::optional<GameOverReason> aimedAt() const { return aimedAt_; }
    // It was to be lost, and none of its rules let the bot lose it.
    bool couldNotLose() const { return couldNotLose_; }
    const std::string& way() const { return way_; }  // how it is being played, for the board line
    // Why the board cannot be played on, when it cannot.
    const std::string& problem() const { return problem_; }

private:
    struct Sent {
        PlannedSwipe swipe;
        engine::Ref<GamePlay::VehicleController> car;
        engine::tween::TweenId slide;
        int moves = 0;
        int hintStep = -1;
        bool fromPlan = false;
    };

    Step SwipeNow(const PlannedSwipe& swipe, bool fromPlan, double now);
    std::optional<PlannedSwipe> Tutorial();
    std::optional<PlannedSwipe> Hint();
    std::optional<PlannedSwipe> NextPlanned(Step& reset);
    std::optional<PlannedSwipe> LoseStep(double now, Step& reset, bool& fromPlan);
    void GiveUpLosing();
    bool Took(const Sent& sent) const;
    void Replan();
    void Expect(const PlannedSwipe& swipe);
    bool OnPlan() const;

    engine::Ref<GamePlay::LevelGenerator> generator_;
    BotChoices& choices_;
    std::optional<GameOverReason> lose_, aimedAt_;
    std::vector<GameOverReason> otherLosses_;
    bool couldNotLose_ = false;
    std::string way_;
    std::string problem_;

    // The plan, the board it was made on and where its cars should stand by now.
    std::unique_ptr<LiveBoard> planned_;
    std::unique_ptr<levels::Slider> slider_;
    levels::Positions expected_;
    BoardPlan plan_;
    std::size_t next_ = 0;
    bool replan_ = true;
    int replans_ = 0;
    bool resetAsked_ = false;

    std::optional<Sent> sent_;
    int misses_ = 0;
    int swipes_ = 0;
    std::optional<double> calmSince_;
    double notBefore_ = -1;
    double lookingSince_ = -1;  // for one to walk into a car's way
    bool timed_ = false;
};

}  // namespace autoplay
