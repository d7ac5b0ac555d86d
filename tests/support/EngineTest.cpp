/*
 * Gives each engine test a freshly reset engine with a fixed random seed, gathers log lines for
 * counting, and advances time frame by frame.
 */
#include "tests/support/EngineTest.h"

#include <cmath>

namespace testing_support {

LogCapture::LogCapture()
    : token_(engine::Log::AddListener([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); }))
{}

LogCapture::~LogCapture() { engine::Log::RemoveListener(token_); }

int LogCapture::Count(const std::string& text) const
{
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void EngineTest::SetUp()
{
    engine::Engine::Get().Reset();
    engine::Random::Seed(1);
    log.Clear();
}

void EngineTest::TearDown() { engine::Engine::Get().Reset(); }

void EngineTest::Frames(int count, float seconds)
{
    for (int i = 0; i < count; ++i) engine::Engine::Get().Frame(seconds);
}

// The 1e-4 keeps rounding error from adding a frame: 1 s at 0.1 s stays 10 frames, while 1.05 s
// makes 11.
void EngineTest::RunFor(float seconds, float frame) { Frames(static_cast<int>(std::ceil(seconds / frame - 1e-4f)), frame); }

}  // namespace testing_support
