#include "platform/gl/QualityLadder.h"

#include <algorithm>

namespace engine::gl {

RendererSettings QualityLevel::AppliedTo(RendererSettings settings) const
{
    settings.msaaSamples = msaaSamples;
    settings.shadows = shadows;
    settings.shadowMapSize = shadowMapSize;
    settings.shadowTaps = shadowTaps;
    settings.outlines = outlines;
    settings.meshError = meshError;
    settings.renderScale = renderScale;
    settings.vertexLighting = vertexLighting;
    return settings;
}

namespace {

// How far the coarser meshes may stray, in world units: the largest board is about 3.5 pixels to
// a unit across a phone's screen, so under two pixels.
constexpr float kCoarseError = 0.5f;

}  // namespace

std::vector<QualityLevel> QualityLadder::DefaultLevels()
{
    // Anti-aliasing costs most on a software rasteriser and shows least on a phone's dense
    // screen, so it goes first; then the shadows' softness, the meshes' finest detail (a bevel
    // or a wheel's roundness a pixel or two across), the outlines, the shadows, and last the
    // 3D view's resolution.
    return {
        {"full", 4, true, 2048, 9, true, 1.f},
        {"no MSAA", 0, true, 2048, 9, true, 0.5f},
        {"shadows 1024, 4 taps", 0, true, 1024, 4, true, 0.8f},
        {"shadows 1024, 1 tap", 0, true, 1024, 1, true, 0.85f},
        {"coarser meshes", 0, true, 1024, 1, true, 0.85f, kCoarseError},
        {"no outlines", 0, true, 1024, 1, false, 0.8f, kCoarseError},
        {"no shadows, no outlines", 0, false, 1024, 1, false, 0.85f, kCoarseError, 1.f, true},
        {"3D at 3/4 size", 0, false, 1024, 1, false, 0.85f, kCoarseError, 0.75f, true},
        {"3D at 1/2 size", 0, false, 1024, 1, false, 0.8f, kCoarseError, 0.5f, true},
    };
}

QualityLadder::QualityLadder(std::vector<QualityLevel> levels, double budgetSeconds, int startLevel)
    : levels_(std::move(levels)), budget_(budgetSeconds)
{
    if (levels_.empty()) levels_.push_back({"full"});
    level_ = std::clamp(startLevel, 0, levelCount() - 1);
    ratio_.assign(levels_.size(), -1.0);
    window_.reserve(kWindow);
}

bool QualityLadder::Observe(double frameSeconds)
{
    ++sinceChange_;
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    window_.push_back(frameSeconds);
    if (static_cast<int>(window_.size()) < kWindow) return false;
    const auto middle = window_.begin() + kWindow / 2;
    std::nth_element(window_.begin(), middle, window_.end());
    median_ = *middle;
    window_.clear();

    const bool firstAfterChange = judgedHere_ == 0;
    ++judgedHere_;
    // What this level costs against the one it came from, measured side by side.
    if (firstAfterChange && previous_ >= 0 && previousMedian_ > 0) {
        const int lower = std::max(previous_, level_);
        const double upperCost = previous_ < level_ ? previousMedian_ : median_;
        const double lowerCost = previous_ < level_ ? median_ : previousMedian_;
        ratio_[static_cast<std::size_t>(lower)] = std::clamp(lowerCost / upperCost, 0.05, 1.0);
    }

    if (median_ > budget_ * kOver && level_ + 1 < levelCount()) {
        // A step up that did not hold: wait longer before the next try.
        if (cameFromBelow_ && firstAfterChange) retryAfter_ = std::min(retryAfter_ * 2, kLongestRetryFrames);
        Change(level_ + 1, false);
        return true;
    }
    if (cameFromBelow_ && firstAfterChange) retryAfter_ = kFirstRetryFrames;
    if (level_ > 0 && sinceChange_ >= retryAfter_) {
        const double measured = ratio_[static_cast<std::size_t>(level_)];
        const double ratio = measured > 0 ? measured : levels_[static_cast<std::size_t>(level_)].costToAbove;
        if (median_ / ratio < budget_ * kRoom) {
            Change(level_ - 1, true);
            return true;
        }
    }
    return false;
}

void QualityLadder::Change(int to, bool up)
{
    previous_ = level_;
    previousMedian_ = median_;
    level_ = to;
    cameFromBelow_ = up;
    judgedHere_ = 0;
    settle_ = kSettle;
    sinceChange_ = 0;
    window_.clear();
}

}  // namespace engine::gl
