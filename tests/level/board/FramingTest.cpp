// On a 9:16 phone every shipped board's lot with its ring road fills most of the screen's width
// and stays clear of the in-level screen's bars, whatever its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "level/LevelFile.h"
#include "level/LevelGenerator.h"
#include "level/LevelSelection.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/resources/Resources.h"
#include "tests/level/board/GameFixture.h"

using namespace GamePlay;
using board_testing::GameFixture;
using engine::Vec3;

namespace {

class Framing : public GameFixture {};

// Every lot size the level files ship, as the board has it (unblock lots gain their margin).
std::set<std::pair<float, float>> ShippedLots()
{
    std::set<std::pair<float, float>> lots;
    const std::filesystem::path root = engine::Resources::Root();
    for (const char* mode : {"LevelData", "BossChallengeData", "UnblockChallengeData"})
        for (const auto& entry : std::filesystem::directory_iterator(root / "Data" / mode)) {
            const auto text = engine::Resources::LoadText("Data/" + std::string(mode) + "/" + entry.path().stem().string());
            if (!text) continue;
            if (std::string(mode) == "UnblockChallengeData") {
                const auto s = ParseUnblockChallenge(*text, entry.path().string()).PlaneScale;
                lots.insert({s.x + 1, s.z + 1});
            } else {
                const auto s = ParseLevelData(*text, entry.path().string()).PlaneScale;
                lots.insert({s.x, s.z});
            }
        }
    return lots;
}

TEST_F(Framing, TheLotAndItsRingFillTheWidthOfEveryShippedBoard)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    engine::Screen::SetSize(1080, 1920);
    LevelGenerator& generator = game.Generator();
    engine::CameraFit& fit = *generator.cameraFit;
    const engine::Camera& camera = *fit.GetComponent<engine::Camera>();
    const auto lots = ShippedLots();
    ASSERT_GE(lots.size(), 5u);
    for (const auto& [cellsX, cellsZ] : lots) {
        SCOPED_TRACE(std::to_string(cellsX) + " x " + std::to_string(cellsZ));
        generator.plane->transform().SetLocalScale({cellsX, 1, cellsZ});
        generator.SetCameraAtEnd();
        ASSERT_TRUE(fit.Apply());
        // The ring's outer edge: a road width round the lot.
        const float x = cellsX * 5 + 30, z = cellsZ * 5 + 30;
        float left = 1, right = 0, bottom = 1, top = 0;
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {
                const Vec3 v = camera.WorldToViewportPoint({sx * x, -4, sz * z});
                left = std::min(left, v.x), right = std::max(right, v.x);
                bottom = std::min(bottom, v.y), top = std::max(top, v.y);
            }
        EXPECT_GE(right - left, 0.85f);
        EXPECT_GE(left, 0.f);
        EXPECT_LE(right, 1.f);
        // Clear of the bars: the level title and buttons above, the banner below.
        EXPECT_LE(top, 1.f - (fit.margin + fit.marginTop) + 1e-3f);
        EXPECT_GE(bottom, fit.margin + fit.marginBottom - 1e-3f);
    }
}

}  // namespace
