#pragma once
// Picks how much the renderer does from how long frames take: a ladder of quality levels from
// the full look (level 0) down to the cheapest. It steps down when frames run over the budget,
// and back up only when the level above is expected to fit with room to spare, judged by what
// that level cost the last time it was on, so it settles instead of going back and forth.
//
// It is plain arithmetic on frame times (no GL): the renderer applies what it picks.
#include <string>
#include <vector>

#include "platform/gl/RendererSettings.h"

namespace engine::gl {

struct QualityLevel {
    std::string name;  // for the stats overlay and the log
    int msaaSamples = 4;
    bool shadows = true;
    int shadowMapSize = 2048;
    int shadowTaps = 9;
    bool outlines = true;
    // Expected cost against the level above, until it has been measured.
    float costToAbove = 0.75f;
    float meshError = 0.f;        // above 0: coarser meshes (RendererSettings::meshError)
    float renderScale = 1.f;      // of the 3D view (RendererSettings::renderScale)
    bool vertexLighting = false;  // RendererSettings::vertexLighting

    RendererSettings AppliedTo(RendererSettings settings) const;
};

class QualityLadder {
public:
    static constexpr double kBudgetSeconds = 1.0 / 60.0;
    static constexpr int kWindow = 30;     // frames whose median is judged
    static constexpr int kSettle = 6;      // frames left out after a change (buffers are remade)
    static constexpr double kOver = 1.05;  // over the budget by this much: step down
    static constexpr double kRoom = 0.85;  // the level above must fit in this much of it
    // Frames at a level before a step up is tried (about 2 s at 60 frames a second), doubled
    // after each step up that did not hold.
    static constexpr int kFirstRetryFrames = 120;
    static constexpr int kLongestRetryFrames = 64 * 60;

    // The game's ladder: the full look first.
    static std::vector<QualityLevel> DefaultLevels();

    // The level a software rasteriser starts at: the levels above it cannot hold the frame
    // rate there at a phone's size, and trying them first would only allocate their buffers.
    static constexpr int kSoftwareStart = 2;

    explicit QualityLadder(std::vector<QualityLevel> levels = DefaultLevels(), double budgetSeconds = kBudgetSeconds,
                           int startLevel = 0);

    // One frame's time from its start until it was on screen. True when the level changed.
    bool Observe(double frameSeconds);

    int level() const { return level_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    const QualityLevel& current() const { return levels_[static_cast<std::size_t>(level_)]; }
    const std::vector<QualityLevel>& levels() const { return levels_; }
    // Median of the frames judged last, in seconds; 0 before the first judgement.
    double medianSeconds() const { return median_; }
    double budgetSeconds() const { return budget_; }
    void SetBudgetSeconds(double seconds) { budget_ = seconds; }

private:
    void Change(int to, bool up);

    std::vector<QualityLevel> levels_;
    double budget_;
    int level_ = 0;
    std::vector<double> window_;
    int settle_ = kSettle;
    double median_ = 0;
    // Measured cost of each level against the one above it; negative until measured.
    std::vector<double> ratio_;
    int previous_ = -1;  // the level before the last change, and its last median
    double previousMedian_ = 0;
    int judgedHere_ = 0;   // judgements since the last change
    int sinceChange_ = 0;  // frames at this level
    int retryAfter_ = kFirstRetryFrames;
    bool cameFromBelow_ = false;
};

}  // namespace engine::gl
