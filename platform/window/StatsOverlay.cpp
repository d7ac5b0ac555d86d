/*
 * Shows frame measurements in a small UI panel and sums them up as text at the end of a run.
 * FrameShown takes one frame's times, appends them to lists and, every kRefreshFrames frames, sets
 * the panel's text from Describe. Summary reads the same lists, over more frames or fewer as its
 * own constant says. Both go through Last, so old frames drop out of the figures, and through
 * Quantile, so a single slow frame hardly moves a median.
 */
#include "platform/window/StatsOverlay.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include <time.h>

#include "platform/core/ProcessMemory.h"
#include "platform/gl/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace engine::window {
namespace {

constexpr int kSortingOrder = 30000;  // over every screen, popup and overlay of the game

// The value below which `share` of the times lie.
double Quantile(std::vector<float> times, double share)
{
    if (times.empty()) return 0;
    // The index is rounded down: for 60 times a share of 0.5 gives 29.5, so element 29, the 30th
    // smallest, and 0.95 gives 56.05, so element 56. nth_element reorders the list, which is why
    // `times` is taken by value.
    const auto at = times.begin() + static_cast<std::ptrdiff_t>(share * double(times.size() - 1));
    std::nth_element(times.begin(), at, times.end());
    return *at;
}

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::vector<float> Last(const std::vector<float>& times, std::size_t count)
{
    // Of 100 times and a count of 60 the copy starts at index 40; with fewer times than `count` it
    // takes them all.
    const std::size_t from = times.size() > count ? times.size() - count : 0;
    return {times.begin() + static_cast<std::ptrdiff_t>(from), times.end()};
}

}  // namespace

StatsOverlay::StatsOverlay()
{
    auto& canvasRect = ui::CreateElement("StatsOverlay");
    auto& canvas = canvasRect.gameObject().AddComponent<ui::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    DontDestroyOnLoad(canvasRect.gameObject());

    auto& panel = ui::CreateElement("Panel", &canvasRect);
    panel.SetAnchors(Vec2{0.f, 1.f}, Vec2{0.f, 1.f});
    panel.SetPivot(Vec2{0.f, 1.f});
    panel.SetAnchoredPosition(Vec2{6.f, -6.f});
    panel.SetSizeDelta(Vec2{360.f, 100.f});
    auto& backdrop = panel.gameObject().AddComponent<ui::Image>();
    backdrop.SetColor(ui::Color{0.f, 0.f, 0.f, 0.62f});
    backdrop.raycastTarget = false;

    auto& label = ui::CreateElement("Text", &panel);
    ui::Stretch(label, Vec4{10.f, 6.f, 10.f, 6.f});
    auto& text = label.gameObject().AddComponent<ui::Text>();
    text.fontSize = 20;
    text.fontStyle = ui::FontStyle::Bold;
    text.SetColor(ui::Color{1.f, 1.f, 1.f, 1.f});
    text.raycastTarget = false;
    text.horizontalOverflow = ui::Text::HorizontalOverflow::Overflow;
    text.SetText("measuring...");
    root_ = &canvasRect.gameObject();
    text_ = &text;
}

StatsOverlay::~StatsOverlay()
{
    // The handle can come back null, and then there is nothing left to destroy.
    if (GameObject* root = root_.get()) DestroyImmediate(root);
}

void StatsOverlay::FrameShown(const gl::Renderer& renderer, double busySeconds, double intervalSeconds)
{
    busy_.push_back(static_cast<float>(busySeconds));
    intervals_.push_back(static_cast<float>(intervalSeconds));
    // CPU time, which a busy machine disturbs less than wall time: this thread's, and the
    // process's (a software rasteriser's threads too).
    const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    // The CPU clocks are running totals, so a frame's cost is the difference from the call before.
    // The first call has nothing to subtract and just sets the start, which leaves these two lists
    // one entry shorter than busy_.
    if (frames_ > 0) {
        threadCpu_.push_back(static_cast<float>(thread - lastThreadCpu_));
        processCpu_.push_back(static_cast<float>(process - lastProcessCpu_));
    }
    lastThreadCpu_ = thread;
    lastProcessCpu_ = process;
    if (++frames_ % kRefreshFrames != 0) return;
    shown_ = Describe(renderer);
    if (ui::Text* text = text_.get()) text->SetText(shown_);
}

std::string StatsOverlay::Describe(const gl::Renderer& renderer) const
{
    const std::vector<float> busy = Last(busy_, 60), intervals = Last(intervals_, 60);
    // Sixty intervals that add up to 1 s have a mean of 1/60 s, shown as 60 fps. The max keeps an
    // empty list from dividing by zero; its mean is then 0 and the rate is shown as 0.
    const double interval =
        std::accumulate(intervals.begin(), intervals.end(), 0.0) / double(std::max<std::size_t>(intervals.size(), 1));
    const gl::FrameStats& f = renderer.lastFrame();
    char text[256];
    const gl::QualityLadder* q = renderer.quality();
    // Levels count from 0 but are shown from 1, and a renderer without a ladder reads as 1 of 1.
    // snprintf cuts text that does not fit the buffer.
    std::snprintf(text, sizeof text, "%.0f fps, frames take %.1f ms\nquality %d of %d: %s\n%d draws, %lldk triangles",
                  interval > 0 ? 1.0 / interval : 0.0, Quantile(busy, 0.5) * 1000.0, q ? q->level() + 1 : 1,
                  q ? q->levelCount() : 1, q ? q->current().name.c_str() : "as set", f.drawCalls, f.triangles / 1000);
    return text;
}

std::string StatsOverlay::Summary(const gl::Renderer& renderer) const
{
    const std::vector<float> busy = Last(busy_, kSummaryFrames), intervals = Last(intervals_, kSummaryFrames);
    // Intervals run from one frame start to the next and include the loop's wait, while busy times
    // stop at the swap. A game held to 30 fps can so show frames that take 5 ms.
    const double seconds = std::accumulate(intervals.begin(), intervals.end(), 0.0);
    const gl::QualityLadder* q = renderer.quality();
    const std::vector<float> thread = Last(threadCpu_, kSummaryFrames), process = Last(processCpu_, kSummaryFrames);
    const engine::ResidentMemory memory = engine::ReadResidentMemory();
    char text[448];
    std::snprintf(text, sizeof text,
                  "last %zu frames: %.1f fps, frames take %.2f ms (median), %.2f ms (95th percentile), CPU a frame %.2f ms "
                  "on the main thread and %.2f ms in all threads (medians); quality %d of %d \"%s\"; resident memory "
                  "%.1f MB (peak %.1f MB)",
                  busy.size(), seconds > 0 ? double(busy.size()) / seconds : 0.0, Quantile(busy, 0.5) * 1000.0,
                  Quantile(busy, 0.95) * 1000.0, Quantile(thread, 0.5) * 1000.0, Quantile(process, 0.5) * 1000.0,
                  q ? q->level() + 1 : 1, q ? q->levelCount() : 1, q ? q->current().name.c_str() : "as set", memory.megabytes,
                  memory.peakMegabytes);
    return text;
}

}  // namespace engine::window
