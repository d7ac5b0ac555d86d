// Level files as the game reads them: the bounded reader and its checks; for a record they
// accept, the solver's board and cell grid, and the board the game builds from it, headless and
// frame by frame. A record the checks accept must build: a board that stops on the way is a
// finding, as is a reader that throws where it should say why.
//
// The first byte picks the mode ('U' unblock challenge, 'B' boss challenge, anything else a
// regular level); the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "assembly/HeadlessGame.h"
#include "fuzz/FuzzCheck.h"
#include "level/LevelFile.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "tools/levels/BoardBuild.h"
#include "tools/levels/CellGrid.h"

namespace {

using Mode = Manager::CurrentChallengeType;

struct Setup {
    std::filesystem::path file;
    Setup()
    {
        engine::Resources::SetRoot(VQ_CONTENT_DIR);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        file = std::filesystem::temp_directory_path() / ("vq-fuzz-level-" + std::to_string(::getpid()) + ".json");
    }
    ~Setup() { std::filesystem::remove(file); }
};

template <class Record>
std::string ReadBoth(std::string_view text, Record& record, std::string (*read)(std::string_view, Record&),
                     Record (*parse)(const std::string&, const std::string&))
{
    const std::string fault = read(text, record);
    // The throwing form used by board construction must agree with the plain one.
    try {
        parse(std::string(text), "fuzz");
        fuzz::Expect(fault.empty(), "the construction's reading accepted what the check refused: " + fault);
    } catch (const std::runtime_error& e) {
        fuzz::Expect(!fault.empty(), std::string("the construction's reading refused a sound record: ") + e.what());
    }
    return fault;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    if (size == 0) return 0;
    const Mode mode = data[0] == 'U' ? Mode::UnblockChallenge : data[0] == 'B' ? Mode::BossChallenge : Mode::Level;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (mode == Mode::UnblockChallenge) {
        GamePlay::UnblockCarChallengeData challenge;
        if (!ReadBoth(text, challenge, &GamePlay::ReadUnblockText, &GamePlay::ParseUnblockChallenge).empty()) return 0;
        const levels::Board board = levels::BoardFromUnblock(challenge);
        levels::CellGridOf(board, levels::UnblockInnerArea(board.lot));
    } else {
        GamePlay::LevelData level;
        if (!ReadBoth(text, level, &GamePlay::ReadLevelText, &GamePlay::ParseLevelData).empty()) return 0;
        for (auto rotation : {levels::Rotation::AsWritten, levels::Rotation::Mirrored}) {
            const levels::Board board = levels::BoardFromLevel(level, rotation);
            levels::CellGridOf(board, board.lot);
        }
    }

    std::ofstream(setup.file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
    engine::Prefs::UseInMemory();
    GamePlay::HeadlessGame::Options options;
    options.levelFile = setup.file.string();
    options.mode = mode;
    // The second pass of each mode plays the file as written; the first, mirrored, is the other half.
    options.number = mode == Mode::Level ? 575 : mode == Mode::BossChallenge ? 531 : 2;
    options.openScreen = false;
    bool built = false;
    std::string failure;
    {
        GamePlay::HeadlessGame game;
        built = game.Begin(options, 30.f);
        failure = game.failure();
    }
    engine::Engine::Get().Reset();
    fuzz::Expect(built, "a record the checks accept did not build: " + failure);
    return 0;
}
