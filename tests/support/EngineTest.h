#pragma once
// Base fixture for tests that run frames: a fresh engine, a seeded random source, a log capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"

namespace testing_support {

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // How many lines contain the text.
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

private:
    int token_;
    std::vector<std::string> lines_;
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override;
    void TearDown() override;

    // Runs frames of the fixed length.
    void Frames(int count, float seconds = kFrame);
    // Runs frames until `seconds` of game time have passed.
    void RunFor(float seconds, float frame = kFrame);

    LogCapture log;
};

}  // namespace testing_support
