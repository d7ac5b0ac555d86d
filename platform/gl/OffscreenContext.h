#pragma once
// A GL ES 3.0 context with no window, for tests, benchmarks and the board renderer of the
// tool: EGL on Mesa's surfaceless platform, else the default display with a small pbuffer.
// Works without an X server. The context is current from creation until it goes.
#include <memory>
#include <string>

namespace engine::gl {

class OffscreenContext {
public:
    // None, with `error` saying why, when no EGL display or GL ES 3 context can be had.
    static std::unique_ptr<OffscreenContext> Create(std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();
    // "EGL 1.5 surfaceless: OpenGL ES 3.2 Mesa ... (llvmpipe ...)"
    const std::string& description() const { return description_; }

private:
    OffscreenContext() = default;
    struct Egl;
    std::unique_ptr<Egl> egl_;
    std::string description_;
};

}  // namespace engine::gl
