/*
 * Draws the scene's cameras and the interface into an offscreen frame, and adjusts the settings to
 * how long frames take. Render sizes the targets, draws each camera, lays the interface on top and
 * resolves; Present and Capture then read that frame and do nothing before the first one is
 * complete. FrameShown passes times to the ladder, and a change of level reaches the next Render
 * through ApplyQuality. Attach lets the engine's render phase call Render.
 */
#include "platform/gl/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Log.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/ParticleSystem.h"

namespace engine::gl {
namespace {

// Copies of GPU data the scene no longer holds are let go this often.
constexpr long long kSweepEveryFrames = 120;

// The pointers are not owned, and Render collects them anew for each frame. Disabled and empty
// systems are dropped before the search through their parents.
std::vector<const ParticleSystem*> WorldParticleSystems()
{
    std::vector<const ParticleSystem*> out;
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        // Those under a canvas are drawn with the interface.
        if (!system->enabled() || system->particles().empty()) continue;
        if (system->gameObject().GetComponentInParent<ui::Canvas>()) continue;
        out.push_back(system);
    }
    return out;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const RendererSettings& settings, std::string& error)
{
    return Create(settings, std::make_unique<FontLibrary>(), error);
}

std::unique_ptr<Renderer> Renderer::Create(const RendererSettings& settings, std::unique_ptr<FontLibrary> fonts,
                                           std::string& error)
{
    if (!HasEs3()) {
        error = "the GL context is not OpenGL ES 3 (" + ContextDescription() + ")";
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer(settings));
    // The fonts move in before UiRenderer::Create is handed them. If a part fails, its error text
    // is passed on and the partly built renderer is destroyed on return.
    r->fonts_ = std::move(fonts);
    r->scene_ = SceneRenderer::Create(r->cache_, settings, error);
    if (!r->scene_) return nullptr;
    r->ui_ = UiRenderer::Create(r->cache_, *r->fonts_, error);
    if (!r->ui_) return nullptr;
    r->presenter_ = FramePresenter::Create(error);
    if (!r->presenter_) return nullptr;
    // Comes after the last step that can fail, so an unsuccessful Create does not install the text
    // metrics.
    r->fonts_->InstallTextMetrics();
    Log::Info("Renderer: " + ContextDescription() + ", " + std::to_string(r->fonts_->fileCount()) + " font files");
    return r;
}

// asked_ keeps the caller's wishes, while settings_ is what is in force and is rewritten at each
// change of level.
Renderer::Renderer(const RendererSettings& settings) : settings_(settings), asked_(settings) {}

void Renderer::AdaptQuality(QualityLadder ladder)
{
    // Takes effect at once, so the ladder's starting level is in force before a frame has been
    // timed.
    ladder_ = std::move(ladder);
    ApplyQuality();
}

void Renderer::AdaptQuality()
{
    const int start = IsSoftwareRenderer() ? QualityLadder::kSoftwareStart : 0;
    AdaptQuality(QualityLadder(QualityLadder::DefaultLevels(), QualityLadder::kBudgetSeconds, start));
    Log::Info("Renderer: starting at quality \"" + ladder_->current().name + "\"");
}

bool Renderer::IsSoftwareRenderer()
{
    // glGetString returns null when it fails, for instance without a current context, and a
    // std::string must not be built from null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

void Renderer::FrameShown(double seconds)
{
    if (!ladder_) return;
    // Read before Observe, which may move the level: the log names the level the frames were
    // measured at as well as the new one.
    const int before = ladder_->level();
    if (!ladder_->Observe(seconds)) return;
    char median[32];
    std::snprintf(median, sizeof median, "%.1f", ladder_->medianSeconds() * 1000.0);
    Log::Info("Renderer: quality \"" + ladder_->current().name + "\" (" + std::to_string(ladder_->level() + 1) + " of " +
              std::to_string(ladder_->levelCount()) + "), frames took " + median + " ms at \"" +
              ladder_->levels()[static_cast<std::size_t>(before)].name + "\"");
    ApplyQuality();
}

void Renderer::ApplyQuality()
{
    if (!ladder_) return;
    // Starts from asked_, not from settings_, so that stepping back up restores what an earlier
    // level took away.
    settings_ = ladder_->current().AppliedTo(asked_);
    // Without shadows asked for, no level turns them on.
    settings_.shadows = settings_.shadows && asked_.shadows;
    settings_.outlines = settings_.outlines && asked_.outlines;
    // The cheaper of the two wins: a level with 4 samples and a request for 2 give 2. For
    // meshError the larger value is the cheaper, hence max: 0.5 from the level and 0 asked for
    // give 0.5.
    settings_.msaaSamples = std::min(settings_.msaaSamples, asked_.msaaSamples);
    settings_.meshError = std::max(settings_.meshError, asked_.meshError);
    settings_.renderScale = std::min(settings_.renderScale, asked_.renderScale);
    settings_.vertexLighting = settings_.vertexLighting || asked_.vertexLighting;
    scene_->Apply(settings_);
}

Renderer::~Renderer()
{
    // The phase handler and the capture provider both hold this pointer, so they are removed
    // before the object goes.
    Detach();
    if (captureInstalled_) ScreenCapture::SetProvider(nullptr);
}

void Renderer::Render(int width, int height)
{
    const auto started = std::chrono::steady_clock::now();
    // Counters start from zero here because their totals are copied into stats_ at the end of the
    // frame.
    Draws().Reset();
    scene_->ResetStats();
    ui_->ResetStats();
    // A frame of the interface alone (the loading screen) needs no multisampling: its edges
    // are smoothed by its pictures and text, and it need not wait for the resolve to be built.
    const bool anyCamera = !Camera::allCameras().empty();
    const float scale = std::clamp(settings_.renderScale, 0.25f, 1.f);
    const bool scaled = anyCamera && scale < 1.f;
    // The interface goes over a scaled-up view, which cannot be copied into a multisampled one.
    if (!target_.Resize(width, height, anyCamera && !scaled ? settings_.msaaSamples : 0)) return;
    // At a scale of 0.75, a 1080 x 2400 frame draws its 3D view at 810 x 1800. The multisampling
    // moves to this smaller target, and target_ gets none.
    if (scaled && !sceneTarget_.Resize(std::max(1, int(std::lround(float(width) * scale))),
                                       std::max(1, int(std::lround(float(height) * scale))), settings_.msaaSamples))
        return;
    // A fresh RenderTarget has width 0, so this happens once after scaling ends and not on each
    // frame.
    if (!scaled && sceneTarget_.width() > 0) sceneTarget_ = RenderTarget{};  // its buffers let go
    const RenderTarget& sceneTarget = scaled ? sceneTarget_ : target_;

    // Tweens ran after the fitters' LateUpdate: fit to this frame's values.
    CameraFit::ApplyAll();
    scene_->SetWorldParticles(WorldParticleSystems());
    // Tells Draw which camera comes first; if it is still true after the loop, no camera has drawn
    // and the backdrop has to be cleared here.
    bool first = true;
    for (Camera* camera : Camera::allCameras()) {
        const RenderList list = RenderList::Collect(*camera);
        const CameraFit* fit = camera->gameObject().GetComponent<CameraFit>();
        // A camera's own CameraFit overrides the ground height from the settings.
        scene_->Draw(list, first, sceneTarget, fit ? fit->groundHeight : settings_.groundHeight);
        first = false;
    }
    if (scaled) {
        // Present reads the resolved colour, so the small view is resolved before it is scaled up.
        sceneTarget_.Resolve();
        // Scaled up by our own program: a blit would cost a driver-made shader to compile.
        presenter_->Present(sceneTarget_, target_.drawFramebuffer(), target_.width(), target_.height());
    }
    // The steps above may leave another framebuffer and viewport bound; Resolve, for one, ends
    // with framebuffer 0.
    target_.BindForDrawing();
    if (first) {
        // The loading screen's frames have time to spare: the 3D programs are built one a
        // frame, so the first frame is not kept waiting for them.
        if (rendered_) scene_->BuildNext();
        // No camera: a plain backdrop under the interface.
        glClearColor(0.f, 0.f, 0.f, 1.f);
        // glClear obeys the depth mask: with writes left off by an earlier draw, the depth would
        // not be cleared.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (settings_.drawInterface) ui_->Draw(ui::BuildDrawList(), width, height);
    target_.Resolve();
    CheckErrors("frame");

    const SceneStats& s = scene_->stats();
    stats_ = {};
    stats_.drawCalls = Draws().drawCalls;
    stats_.triangles = Draws().triangles;
    stats_.meshDraws = s.meshDraws;
    stats_.shadowDraws = s.shadowDraws;
    stats_.shadowRebuilds = s.shadowRebuilds;
    stats_.outlineDraws = s.outlineDraws;
    stats_.spriteDraws = s.spriteDraws;
    stats_.uiDraws = ui_->drawCalls();
    stats_.instances = s.instances;
    stats_.staticBatches = s.staticBatches;
    stats_.staticRebuilds = s.staticRebuilds;
    stats_.culled = s.culled;
    cache_.NextFrame();
    // The count goes up first, so the sweeps fall on frames 120, 240 and so on.
    if (++frames_ % kSweepEveryFrames == 0) cache_.Sweep();
    rendered_ = true;
    // Covers the time spent in this function; GL may still be working on the commands, so it is
    // not the full cost of the frame.
    stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void Renderer::Present(unsigned framebuffer, int width, int height) const
{
    if (rendered_) presenter_->Present(target_, framebuffer, width, height);
}

std::optional<Image> Renderer::Capture() const
{
    if (!rendered_) return std::nullopt;
    Image image;
    image.width = target_.width();
    image.height = target_.height();
    image.rgba = target_.ReadPixels();
    return image;
}

void Renderer::Attach()
{
    // A non-zero handle means attached. Without this test a second call would register another
    // handler, and Render would run twice a frame.
    if (renderHandler_) return;
    renderHandler_ = Engine::Get().AddPhaseHandler(FramePhase::Render, [this] { Render(Screen::width(), Screen::height()); });
}

void Renderer::Detach()
{
    if (!renderHandler_) return;
    Engine::Get().RemovePhaseHandler(renderHandler_);
    // Zero marks it as detached, so Detach can be repeated and Attach can register again.
    renderHandler_ = 0;
}

void Renderer::InstallScreenCapture()
{
    // The provider calls back into this object, and captureInstalled_ tells the destructor to
    // remove it.
    ScreenCapture::SetProvider([this] { return Capture(); });
    captureInstalled_ = true;
}

}  // namespace engine::gl
