// What the player reads off a built board: arrows that follow the one-way ring, cars that keep
// apart by colour, the marked car of an unblock challenge and its way out, the car under the
// finger, and figures that walk while they move.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "assembly/EnvironmentLooks.h"
#include "assembly/EnvironmentScenes.h"
#include "level/FigureWalk.h"
#include "level/LevelFile.h"
#include "level/LevelGenerator.h"
#include "level/LevelSelection.h"
#include "level/LightController.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/ParticleSystem.h"
#include "play/RainController.h"
#include "play/VehicleController.h"
#include "tests/level/board/GameFixture.h"
#include "themes/CarThemeColours.h"

using namespace GamePlay;
using board_testing::GameFixture;
using engine::Vec2;
using engine::Vec3;

namespace {

// These tests read the visible side of the game from live objects: child names, tags, components,
// materials and transforms. The BoardLook tests build a fixture level first, the figure tests
// assemble a bare figure and step it frame by frame, and the world tests load one environment
// scene after another. The colour test needs no scene and works on the shipped level files alone.
// Several checks find their object by name, such as "Arrow" or "GapLight", so those names are part
// of what is tested.
class BoardLook : public GameFixture {};

// Each arrow is matched to the path segment it lies on and must face along it. The headings that
// were found are collected, so the end of the test can tell that all four sides have arrows.
TEST_F(BoardLook, ArrowsAlongTheRingPointTheWayTheCarsDrive)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    LevelGenerator& generator = game.Generator();
    const auto& points = generator.Get_PathPoints();
    std::set<std::pair<int, int>> headings;
    int arrows = 0;
    for (engine::Transform* child : generator.Get_RoadParent()->children()) {
        if (child->gameObject().name() != "Arrow") continue;
        ++arrows;
        // The path's own heading where the arrow lies: halfway between two of its points.
        const Vec3 at = child->position();
        // Zero stands for no segment found. A normalised heading has length 1, so the two cannot
        // be confused.
        Vec3 way{0.f};
        // Writing i + 1 < size keeps the loop from running on an empty path, where size - 1 would
        // wrap round to a huge unsigned number.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            // Only x and z are compared with the midpoint, so an arrow may lie at another height
            // than the path. Points at z = 0 and z = 10 on one x give a middle of z = 5 and a
            // heading of (0, 0, 1).
            const Vec3 middle = (points[i] + points[i + 1]) * 0.5f;
            if (std::abs(middle.x - at.x) < 1e-3f && std::abs(middle.z - at.z) < 1e-3f)
                way = glm::normalize(points[i + 1] - points[i]);
        }
        ASSERT_NE(way, Vec3{0.f}) << "an arrow off the path at " << at.x << ", " << at.z;
        const Vec3 facing = child->forward();
        // A dot product above 0.99 allows about 8 degrees between the two directions; an arrow
        // pointing backwards would give -1.
        EXPECT_GT(glm::dot(facing, way), 0.99f) << "arrow at " << at.x << ", " << at.z;
        EXPECT_FALSE(child->gameObject().CompareTag("Road")) << "the free-path rays must not stop on an arrow";
        // Rounding turns nearly exact headings into whole numbers that a set can compare. A
        // diagonal such as (0.71, 0.71) would become (1, 1) and fail the final comparison, so
        // arrows belong on straight stretches only.
        headings.insert({static_cast<int>(std::round(way.x)), static_cast<int>(std::round(way.z))});
    }
    EXPECT_GE(arrows, 6);
    // Right along the bottom, up the right, left along the top, down the left.
    EXPECT_EQ(headings, (std::set<std::pair<int, int>>{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}));
}

TEST_F(BoardLook, TheMarkedCarWearsABadgeAndItsGapIsLit)
{
    ASSERT_TRUE(Build("unblock_small.json", Mode::UnblockChallenge, 2)) << game.failure();
    VehicleController* marked = game.Car("2");
    ASSERT_TRUE(marked);
    engine::Transform* badge = nullptr;
    for (engine::Transform* child : marked->transform().children())
        if (child->gameObject().name() == "MarkedCarBadge") badge = child;
    ASSERT_TRUE(badge) << "the marked car carries its badge";
    // The car stands across the lot; its badge still points the way out, towards +x.
    EXPECT_NEAR(glm::dot(badge->right(), Vec3{1, 0, 0}), 1.f, 1e-4f);
    // The other two cars are searched as well, since a badge on every car would pass the check
    // above.
    for (const char* other : {"0", "1"})
        for (engine::Transform* child : game.Car(other)->transform().children())
            EXPECT_NE(child->gameObject().name(), "MarkedCarBadge") << other;

    engine::GameObject* light = engine::GameObject::Find("GapLight");
    ASSERT_TRUE(light);
    const engine::Bounds lot = game.Generator().Get_PlaneBound();
    // The light stands on the lot's right-hand edge, level with the marked car, which is where the
    // car drives out.
    EXPECT_FLOAT_EQ(light->transform().position().x, lot.max().x);
    EXPECT_FLOAT_EQ(light->transform().position().z, marked->transform().position().z);
    EXPECT_FALSE(light->GetComponent<engine::BoxCollider>()) << "light, not a wall";
}

TEST_F(BoardLook, TheCarUnderTheFingerLightsUpWhileItIsHeld)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    game.RunFor(0.5f);
    VehicleController* car = game.Car("0");
    ASSERT_TRUE(car);
    const auto at = game.ScreenPoint("0");
    ASSERT_TRUE(at);
    // The car and its material are looked up on every call. A material kept from before the press
    // could miss a highlight made by swapping materials.
    auto colour = [&](const char* name) {
        return game.Car(name)->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
    };
    EXPECT_EQ(colour("0"), engine::Vec4{1.f});

    // The press is only queued here; the frames that follow are what deliver it to the game.
    engine::Input::QueuePointerDown(*at);
    game.Frames(2);
    // The resting colour is exactly 1, so a value above 1.2 means that the car is brighter than
    // its plain texture, not merely tinted.
    EXPECT_GT(colour("0").r, 1.2f) << "pressed";
    EXPECT_EQ(colour("1"), engine::Vec4{1.f}) << "only the pressed car";
    engine::Input::QueuePointerUp(*at);
    game.Frames(2);
    EXPECT_EQ(colour("0"), engine::Vec4{1.f}) << "released";
}

// Every shipped board, with the fewest colours a car theme has: no two cars side by side share
// one, so a packed lot still counts car by car.
TEST(CarColours, NoTwoCarsSideBySideShareAColourOnAnyShippedBoard)
{
    const std::filesystem::path root = engine::Resources::Root();
    int boards = 0;
    for (const char* mode : {"LevelData", "BossChallengeData", "UnblockChallengeData"})
        for (const auto& entry : std::filesystem::directory_iterator(root / "Data" / mode)) {
            // The resource path carries no extension, hence the stem of the file name.
            const auto text = engine::Resources::LoadText("Data/" + std::string(mode) + "/" + entry.path().stem().string());
            ASSERT_TRUE(text) << entry.path();
            const bool unblock = std::string(mode) == "UnblockChallengeData";
            const std::vector<CarDataNew> cars = unblock ? ParseUnblockChallenge(*text, entry.path().string()).CarData
                                                         : ParseLevelData(*text, entry.path().string()).CarData;
            // A footprint is a centre and half extents. Scale is in cells of 10 units, so a car of
            // 2 by 3 cells becomes 10 by 15.
            std::vector<ThemeSelection::CarFootprint> footprints;
            for (const auto& car : cars)
                footprints.push_back({{car.Position.x, car.Position.z}, {car.Scale.x * 5.f, car.Scale.z * 5.f}});
            // Six is the tightest case. Seven and eight are tried too, because the dealing depends
            // on the number of colours and could go wrong for one count alone.
            for (int colours : {6, 7, 8}) {
                const auto dealt = ThemeSelection::ColourCars(footprints, colours);
                // Starting b at a + 1 visits each pair once and never compares a car with itself.
                // Pairs with any contact other than Side may share a colour.
                for (std::size_t a = 0; a < cars.size(); ++a)
                    for (std::size_t b = a + 1; b < cars.size(); ++b)
                        if (ThemeSelection::Touching(footprints[a], footprints[b]) == ThemeSelection::Contact::Side) {
                            ASSERT_NE(dealt[a], dealt[b])
                                << entry.path().filename() << " cars " << a << " and " << b << " with " << colours;
                        }
            }
            ++boards;
        }
    // Empty data folders would let the loops pass without checking anything, so a minimum number
    // of boards is required.
    EXPECT_GT(boards, 1500);
}

class FigureWalking : public testing_support::EngineTest {};

TEST_F(FigureWalking, LimbsSwingWhileItMovesAndComeToRestWhenItStops)
{
    // The limbs hang below the model and the model below the figure, so moving the figure carries
    // them along while their local angles show the swing alone.
    auto& figure = engine::GameObject::Create("Figure");
    auto& model = engine::GameObject::Create("Model", &figure.transform());
    auto& walk = figure.AddComponent<FigureWalk>();
    walk.model = &model;
    for (int side = 0; side < 2; ++side) {
        walk.legs[side] = &engine::GameObject::Create("Leg", &model.transform());
        walk.arms[side] = &engine::GameObject::Create("Arm", &model.transform());
    }
    // Euler angles may come back between 0 and 360, so a backward swing of 30 degrees can read as
    // 330. Subtracting 360 gives -30, which the sign checks below need.
    auto angle = [](const engine::Ref<engine::GameObject>& limb) {
        float a = limb->transform().localEulerAngles().x;
        return a > 180.f ? a - 360.f : a;
    };
    float widest = 0.f;
    for (int frame = 0; frame < 90; ++frame) {
        // The position is set before the frame runs, so the walk sees a step of 1/6 unit each
        // time. Over 90 frames that is a second and a half of walking.
        figure.transform().SetPosition({0, 0, frame * 10.f / 60.f});  // the walking pace: 10 units a second
        Frames(1);
        // The angle passes through zero in every swing, so the widest value is kept instead of
        // trusting the last frame.
        widest = std::max(widest, std::abs(angle(walk.legs[0])));
        // Legs swing against each other, each arm against its leg.
        EXPECT_NEAR(angle(walk.legs[0]), -angle(walk.legs[1]), 1e-3f);
        // A product of zero or less means that leg and arm are on opposite sides. The small
        // tolerance covers the moments when both are close to zero.
        EXPECT_LE(angle(walk.legs[0]) * angle(walk.arms[0]), 1e-3f);
    }
    EXPECT_GT(walk.stride(), 0.99f);
    EXPECT_GT(widest, 25.f);

    // The position is left alone for a second, and standing still is the only signal the figure
    // gets to stop.
    Frames(60);  // a car in its way: it stands
    EXPECT_LT(walk.stride(), 1e-3f);
    EXPECT_NEAR(angle(walk.legs[0]), 0.f, 0.1f);
    EXPECT_NEAR(angle(walk.arms[1]), 0.f, 0.1f);
}

}  // namespace

namespace {

class Worlds : public testing_support::EngineTest {};

TEST_F(Worlds, EachWorldHasItsOwnLampsWeatherAndSky)
{
    // Content has to be registered before LoadSceneNow can be asked for a world by name.
    GamePlay::HeadlessGame::RegisterContent();
    // Each row holds a scene number, whether the world has lamps, and its weather. Rain and snow
    // share one controller, so the weather decides both whether a controller exists and whether it
    // has rings.
    const struct {
        int scene;
        bool lamps;
        Weather weather;
    } worlds[] = {{1, true, Weather::Dry},   {2, false, Weather::Dry}, {3, false, Weather::Dry}, {4, false, Weather::Snow},
                  {5, true, Weather::Dry},   {6, false, Weather::Dry}, {7, true, Weather::Dry},  {8, false, Weather::Rain},
                  {9, false, Weather::Rain}, {10, true, Weather::Dry}, {11, true, Weather::Rain}};
    std::set<std::uint32_t> skies;
    for (const auto& world : worlds) {
        const std::string name = EnvironmentSceneName(world.scene);
        SCOPED_TRACE(name);
        EXPECT_EQ(std::string(LookOf(world.scene).name), name);
        engine::Engine::Get().LoadSceneNow(name);
        EXPECT_EQ(engine::FindObjectsOfType<LightController>().size(), world.lamps ? 1u : 0u);
        const auto weather = engine::FindObjectsOfType<RainController>();
        // This has to stop the test on a mismatch, because the first element is used below
        // whenever the list is not empty.
        ASSERT_EQ(weather.size(), world.weather == Weather::Dry ? 0u : 1u);
        if (!weather.empty()) {
            EXPECT_TRUE(weather.front()->rain);
            EXPECT_EQ(static_cast<bool>(weather.front()->rainDropRing), world.weather == Weather::Rain) << "snow leaves no rings";
        }
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->fogColor, camera->backgroundColor) << "the haze is the sky's";
        const engine::Vec4 sky = camera->backgroundColor * 255.f;
        // The channels are cut to whole numbers from 0 to 255 and packed into one value, red
        // highest. Two skies that differ by less than one step in every channel can therefore
        // count as the same.
        skies.insert(static_cast<std::uint32_t>(sky.r) << 16 | static_cast<std::uint32_t>(sky.g) << 8 |
                     static_cast<std::uint32_t>(sky.b));
    }
    // A set drops duplicates, so it only reaches the size of the table when no two worlds share a
    // sky.
    EXPECT_EQ(skies.size(), std::size(worlds)) << "every world its own sky";
}

}  // namespace
