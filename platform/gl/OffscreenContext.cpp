/*
 * Opens a windowless GL ES context through EGL. Create goes from display to API, config, context
 * and, where needed, a pbuffer, then makes the context current and checks it. Each handle is
 * stored in Egl as soon as it is made, so an early return leaves the destructor to release what
 * exists by then. HasExtension steers two choices on the way: which display to open and whether a
 * surface is required.
 */
#include "platform/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "platform/gl/Gl.h"

namespace engine::gl {

struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// Matches whole names only in a space-separated list. Looking for EGL_KHR_image in
// "EGL_KHR_image_base EGL_KHR_image" rejects the first hit, which is followed by an underscore,
// and accepts the second. A null list counts as empty.
bool HasExtension(const char* list, const char* name)
{
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

std::string EglError(const char* what)
{
    // eglGetError describes the latest EGL call of this thread and resets the code, so call this
    // straight after the failure, with no EGL call between.
    return std::string(what) + " failed (EGL error 0x" + [] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(eglGetError()));
        return std::string(hex);
    }() + ")";
}

// Surfaceless first: it needs no display server at all.
EGLDisplay OpenDisplay(std::string& platform)
{
    // Asking without a display returns the client extensions, which can be read before a display
    // is open; the result is null where EGL does not support that query.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that opens but does not initialise is passed over, and the default display
            // is tried next.
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
                platform = "surfaceless";
                return display;
            }
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
        platform = "default display";
        return display;
    }
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error)
{
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->egl_ = std::make_unique<Egl>();
    Egl& e = *c->egl_;
    std::string platform;
    e.display = OpenDisplay(platform);
    if (e.display == EGL_NO_DISPLAY) {
        error = "no EGL display could be opened (neither surfaceless nor the default one)";
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound at that time, so this must come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglError("eglBindAPI(GL ES)");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no config is not an error here: configs stays 0, the context is requested without a
    // config, and the pbuffer, which needs one, is left out.
    eglChooseConfig(e.display, configAttributes, &config, 1, &configs);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    e.context = eglCreateContext(e.display, configs > 0 ? config : nullptr, EGL_NO_CONTEXT, contextAttributes);
    if (e.context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext(GL ES 3.0)");
        return nullptr;
    }
    // Frames go to framebuffer objects; a surface is made only where the display needs one.
    const char* displayExtensions = eglQueryString(e.display, EGL_EXTENSIONS);
    if (configs > 0 && !HasExtension(displayExtensions, "EGL_KHR_surfaceless_context")) {
        const EGLint pbuffer[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        e.surface = eglCreatePbufferSurface(e.display, config, pbuffer);
    }
    if (!eglMakeCurrent(e.display, e.surface, e.surface, e.context)) {
        error = EglError("eglMakeCurrent");
        return nullptr;
    }
    // Reading the version needs a current context, hence the check only after eglMakeCurrent.
    if (!HasEs3()) {
        error = "the EGL context is not GL ES 3 (" + ContextDescription() + ")";
        return nullptr;
    }
    c->description_ = "EGL " + platform + ": " + ContextDescription();
    return c;
}

OffscreenContext::~OffscreenContext()
{
    if (!egl_ || egl_->display == EGL_NO_DISPLAY) return;
    // A context that is still current is not really destroyed until it is released, so it is
    // released first. Another context used on this thread needs MakeCurrent again afterwards.
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl_->context != EGL_NO_CONTEXT) eglDestroyContext(egl_->display, egl_->context);
    if (egl_->surface != EGL_NO_SURFACE) eglDestroySurface(egl_->display, egl_->surface);
    // The display is not terminated: it is the process's one EGL display, the next context
    // reuses it, and terminating unloads the driver with allocations it never gave back.
    eglReleaseThread();
}

// Being current is a per-thread state, so this acts on the calling thread.
void OffscreenContext::MakeCurrent() { eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context); }

}  // namespace engine::gl
