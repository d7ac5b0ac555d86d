#pragma once
// A headless game on a fixture level, for tests that build boards and play them.
#include <string>

#include "assembly/HeadlessGame.h"
#include "flow/ChallengeType.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/EngineTest.h"

namespace board_testing {

class GameFixture : public testing_support::EngineTest {
protected:
    using Mode = Manager::CurrentChallengeType;

    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Prefs::UseInMemory();
    }

    static std::string LevelFile(const std::string& name) { return std::string(VQ_TEST_LEVELS) + "/" + name; }

    // Regular level 575 is the first of the second pass: as written, with a move limit.
    bool Build(const std::string& file, Mode mode = Mode::Level, int number = 575, bool openScreen = true)
    {
        GamePlay::HeadlessGame::Options options;
        options.levelFile = LevelFile(file);
        options.mode = mode;
        options.number = number;
        options.openScreen = openScreen;
        return game.Begin(options);
    }

    GamePlay::HeadlessGame game;
};

}  // namespace board_testing
