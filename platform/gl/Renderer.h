#pragma once
// The game's renderer: each frame it fits the cameras (CameraFit), draws every camera's view
// of the scene, then the interface over it, into an offscreen frame that goes to the window
// (Present) and that screenshots read (Capture).
//
// It needs only a current GL ES 3.0 context: the window, or an offscreen context for tests and
// tools. Attach hooks it into the engine's render phase; InstallScreenCapture makes it the
// source of ScreenCapture. Both are undone when the renderer goes.
#include <memory>
#include <optional>
#include <string>

#include "platform/device/ScreenCapture.h"
#include "platform/gl/FontLibrary.h"
#include "platform/gl/FramePresenter.h"
#include "platform/gl/GpuCache.h"
#include "platform/gl/QualityLadder.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/RendererSettings.h"

namespace engine::gl {

class SceneRenderer;
class UiRenderer;

struct FrameStats {
    int drawCalls = 0;  // every draw call of the frame
    long long triangles = 0;
    int meshDraws = 0;
    int shadowDraws = 0;
    int shadowRebuilds = 0;
    int outlineDraws = 0;
    int spriteDraws = 0;
    int uiDraws = 0;
    int instances = 0;
    int staticBatches = 0;
    int staticRebuilds = 0;
    int culled = 0;
    double cpuMilliseconds = 0;  // spent in Render, GPU work not waited for
};

class Renderer {
public:
    // None, with `error` one line, when the context is not GL ES 3 or the interface's or the
    // window copy's shaders fail (the 3D programs are built after the first frame, see
    // SceneRenderer).
    static std::unique_ptr<Renderer> Create(const RendererSettings& settings, std::string& error);
    // The same with fonts made beforehand (start-up makes them while the window opens).
    static std::unique_ptr<Renderer> Create(const RendererSettings& settings, std::unique_ptr<FontLibrary> fonts,
                                            std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of `width` x `height` pixels.
    void Render(int width, int height);
    // Copies the last frame into `framebuffer` (0: the window) of that size.
    void Present(unsigned framebuffer, int width, int height) const;
    // The last frame; none before the first.
    std::optional<Image> Capture() const;

    // Renders in the engine's render phase at the Screen's size.
    void Attach();
    void Detach();
    void InstallScreenCapture();

    // From now on the quality follows the frame times FrameShown reports (the window's loop
    // does; pictures drawn offscreen keep the settings they were made with).
    void AdaptQuality(QualityLadder ladder);
    // The same with the game's ladder, from the full look on a GPU and lower on a software
    // rasteriser.
    void AdaptQuality();
    // The context is drawn on the CPU (llvmpipe, softpipe, SwiftShader).
    static bool IsSoftwareRenderer();
    // A frame's time from its start until it was on screen.
    void FrameShown(double seconds);
    // The frame time the ladder aims at (1/60 s unless the display paces slower).
    void SetFrameBudget(double seconds)
    {
        if (ladder_) ladder_->SetBudgetSeconds(seconds);
    }
    // None unless AdaptQuality was called.
    const QualityLadder* quality() const { return ladder_ ? &*ladder_ : nullptr; }

    const FrameStats& lastFrame() const { return stats_; }
    FontLibrary& fonts() { return *fonts_; }
    const RendererSettings& settings() const { return settings_; }

private:
    explicit Renderer(const RendererSettings& settings);
    void ApplyQuality();

    RendererSettings settings_;
    RendererSettings asked_;  // what Create was given: the ladder changes only its quality
    std::optional<QualityLadder> ladder_;
    std::unique_ptr<FontLibrary> fonts_;
    GpuCache cache_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<FramePresenter> presenter_;
    RenderTarget target_;
    RenderTarget sceneTarget_;  // the 3D view at a smaller size (RendererSettings::renderScale)
    FrameStats stats_;
    bool rendered_ = false;
    int renderHandler_ = 0;
    bool captureInstalled_ = false;
    long long frames_ = 0;
};

}  // namespace engine::gl
