// Drives the game's own stores over a data folder, for the tests that kill it or take its folder's
// write permission away:
//
//   vq-store-driver play FOLDER   adds coins and completes levels until it is killed; each value is
//                                 printed once the write that stored it has returned
//   vq-store-driver show FOLDER   prints what the stores read, adds a coin and prints it again
#include <cstdio>
#include <filesystem>
#include <string>

#include "flow/CommonGameData.h"
#include "platform/prefs/Prefs.h"

using Manager::CommonGameData;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vq-store-driver play|show FOLDER\n");
        return 2;
    }
    const std::string mode = argv[1];
    const auto& store = engine::Prefs::Open(std::filesystem::path(argv[2]) / engine::Prefs::fileName);
    if (mode == "show") {
        std::printf("coin %d level %d completed %d persistent %d\n", CommonGameData::Coin(), CommonGameData::LevelNumber(),
                    CommonGameData::CurrentCompletedLevel(), store.IsPersistent() ? 1 : 0);
        CommonGameData::AddCoin(1);
        std::printf("coin %d\n", CommonGameData::Coin());
        return 0;
    }
    if (mode != "play") return 2;
    for (long i = 0;; ++i) {
        CommonGameData::AddCoin(1 + static_cast<int>(i % 7));
        std::printf("coin %d\n", CommonGameData::Coin());
        std::fflush(stdout);
        if (i % 2 == 1) {
            CommonGameData::IncreaseLevelNumber();
            CommonGameData::IncreaseCurrentCompletedLevel();
            std::printf("level %d %d\n", CommonGameData::LevelNumber(), CommonGameData::CurrentCompletedLevel());
            std::fflush(stdout);
        }
    }
}
