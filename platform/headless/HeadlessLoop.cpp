/*
 * Steps the shared engine in a plain loop, with the same frame time each pass, until a count or
 * condition ends it.
 */
#include "platform/headless/HeadlessLoop.h"

#include "platform/scene/Engine.h"

namespace engine {

std::int64_t HeadlessLoop::Run(std::int64_t frames, const std::function<bool()>& stop)
{
    std::int64_t ran = 0;
    while (ran < frames) {
        Engine::Get().Frame(frameSeconds_);
        ++ran;
        if (stop && stop()) break;
    }
    return ran;
}

bool HeadlessLoop::RunUntil(const std::function<bool()>& done, float maxSeconds)
{
    // One second at 0.25 per frame allows 4 + 1 = 5 frames.
    const auto limit = static_cast<std::int64_t>(maxSeconds / frameSeconds_) + 1;
    for (std::int64_t i = 0; i < limit; ++i) {
        if (done()) return true;
        Engine::Get().Frame(frameSeconds_);
    }
    return done();
}

}  // namespace engine
