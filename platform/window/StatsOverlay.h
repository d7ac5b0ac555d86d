#pragma once
// The --stats overlay: a small panel in the window's top-left corner with the frame rate, how
// long frames take, the quality level the renderer chose and its draw calls, refreshed a few
// times a second. It lives in the scene as its own canvas over everything else, kept across
// scene loads, and catches no pointer.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {
class GameObject;
namespace gl {
class Renderer;
}
namespace ui {
class Text;
}
}  // namespace engine

namespace engine::window {

class StatsOverlay {
public:
    static constexpr int kRefreshFrames = 15;
    static constexpr int kSummaryFrames = 600;  // what Summary speaks of: about ten seconds

    StatsOverlay();
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    // After each frame is on screen: its time from start to screen, and the time since the
    // previous frame started.
    void FrameShown(const gl::Renderer& renderer, double busySeconds, double intervalSeconds);
    // One line on the last frames: median and slowest-twentieth frame times, frames a second,
    // the quality level.
    std::string Summary(const gl::Renderer& renderer) const;
    const std::string& shownText() const { return shown_; }

private:
    std::string Describe(const gl::Renderer& renderer) const;

    Ref<GameObject> root_;
    Ref<ui::Text> text_;
    std::vector<float> busy_, intervals_, threadCpu_, processCpu_;
    double lastThreadCpu_ = 0, lastProcessCpu_ = 0;
    long long frames_ = 0;
    std::string shown_;
};

}  // namespace engine::window
