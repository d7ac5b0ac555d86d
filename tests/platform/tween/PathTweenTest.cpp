// Paths: straight and Catmull-Rom, constant speed along their length, facing along the way.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TweenTest.h"
#include "platform/core/Time.h"
#include "platform/tween/PathCurve.h"

namespace tween_tests {
namespace {

using PathTweens = TweenTest;

// Six points 60 degrees apart at height -4, beginning at angle 0, so points[0] is (radius, -4, 0).
// The first point is not repeated at the end; closing the ring is left to the path or curve that
// uses it.
std::vector<Vec3> Hexagon(float radius)
{
    std::vector<Vec3> points;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3.f;
        points.push_back(Vec3{radius * std::cos(a), -4.f, radius * std::sin(a)});
    }
    return points;
}

TEST_F(PathTweens, LinearPathKeepsOneSpeedAcrossItsCorners)
{
    GameObject& coin = Make("coin");
    // The waypoints leave out the start, which is the coin's own position. The legs are 10 and 30
    // units long, so 40 units in 4 s make 10 units a second, and the 80 steps of 0.05 s cover the
    // whole path.
    Path(coin.transform(), {Vec3{10, 0, 0}, Vec3{10, 0, 30}}, 4.f).Ease(Ease::Linear);
    Vec3 last = coin.transform().position();
    for (int i = 1; i <= 80; ++i) {
        Step();
        const Vec3 now = coin.transform().position();
        // A straight-line distance equals the way travelled here because the corner falls exactly
        // on a frame. If a step went round the corner, the distance would come out shorter than
        // the path.
        const float stepLength = glm::distance(now, last);
        EXPECT_NEAR(stepLength, 10.f * kStep, 1e-3f) << "frame " << i;  // 10 units a second
        last = now;
        // Frame 20 is 1 s and 10 units, the corner itself. Frame 50 is 2.5 s and 25 units, which
        // is 15 along the second leg. With equal time for each leg the corner would come at frame
        // 40.
        if (i == 20) ExpectNear(now, Vec3{10, 0, 0}, 1e-3f);
        if (i == 50) ExpectNear(now, Vec3{10, 0, 15}, 1e-3f);
    }
    EXPECT_EQ(coin.transform().position(), (Vec3{10, 0, 30}));
}

TEST_F(PathTweens, CatmullRomPassesThroughEveryPointAtItsShareOfTheLength)
{
    // A closed hexagon: six segments of the same length, so point k is reached at k/6 of the time.
    const auto points = Hexagon(50.f);
    GameObject& figure = Make("figure", points[0]);
    // points[0] is dropped because the figure already stands there. Closed() then adds the sixth
    // segment, from the last waypoint back to that start.
    std::vector<Vec3> waypoints(points.begin() + 1, points.end());
    Path(figure.transform(), waypoints, 6.f, PathType::CatmullRom).Ease(Ease::Linear).Closed();
    for (int k = 1; k <= 6; ++k) {
        StepFor(1.f);
        // k % 6 turns the last round of the loop back to points[0], where the closed path ends.
        ExpectNear(figure.transform().position(), points[static_cast<std::size_t>(k % 6)], 2e-3f);
    }
    EXPECT_EQ(figure.transform().position(), points[0]);
}

TEST_F(PathTweens, CatmullRomSpeedIsEvenAlongACurvyPath)
{
    GameObject& figure = Make("figure", Vec3{0, -4, 0});
    const std::vector<Vec3> wiggle{Vec3{5, -4, 30}, Vec3{40, -4, 35}, Vec3{45, -4, 90}, Vec3{100, -4, 95}};
    Path(figure.transform(), wiggle, 5.f, PathType::CatmullRom).Ease(Ease::Linear);
    // The same path built by hand, with the figure's start put in front of the waypoints. Its
    // length over 5 s, times one step, is the distance an even speed gives. The 100 steps below
    // add up to those 5 s.
    const PathCurve curve({Vec3{0, -4, 0}, wiggle[0], wiggle[1], wiggle[2], wiggle[3]}, PathType::CatmullRom);
    const float expected = curve.length() / 5.f * kStep;
    Vec3 last = figure.transform().position();
    float slowest = 1e9f, fastest = 0.f;
    for (int i = 0; i < 100; ++i) {
        Step();
        const float d = glm::distance(figure.transform().position(), last);
        slowest = std::min(slowest, d);
        fastest = std::max(fastest, d);
        last = figure.transform().position();
    }
    // The band of 3% leaves room for measuring straight between frames, which cuts a little off
    // the way in a bend.
    EXPECT_GT(slowest, expected * 0.97f);
    EXPECT_LT(fastest, expected * 1.03f);
    EXPECT_EQ(figure.transform().position(), wiggle.back());
}

TEST_F(PathTweens, EaseAppliesToThePathAsAWhole)
{
    GameObject& coin = Make("coin");
    Path(coin.transform(), {Vec3{10, 0, 0}, Vec3{20, 0, 0}, Vec3{40, 0, 0}}, 1.f).Ease(Ease::OutQuad);
    StepFor(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 30 units lie inside the third segment. The
    // ease works on the length of the whole path, not on each segment in turn.
    ExpectNear(coin.transform().position(), Vec3{30, 0, 0}, 1e-3f);  // 0.75 of 40
}

TEST_F(PathTweens, HopRisesThroughItsTopAndLandsWhereItStarted)
{
    const Vec3 p{20, -4, 10};
    GameObject& figure = Make("figure", p);
    // The first waypoint is the start position again. That repeated point must take no share of
    // the time, or the top would not come at half of the 0.6 s.
    Path(figure.transform(), {p, p + Vec3{0, 7, 0}, p}, 0.6f, PathType::CatmullRom).Ease(Ease::Linear);
    float highest = -1e9f;
    for (int i = 0; i < 12; ++i) {
        Step();
        highest = std::max(highest, figure.transform().position().y);
        // i == 5 is the sixth step, 0.3 s in.
        if (i == 5) ExpectNear(figure.transform().position(), p + Vec3{0, 7, 0}, 1e-3f);
    }
    EXPECT_NEAR(highest, p.y + 7.f, 1e-3f);
    EXPECT_EQ(figure.transform().position(), p);
}

TEST_F(PathTweens, BumpShakeVisitsItsStraightPointsAndSettles)
{
    // Press 3 on, spring back to 5 short, settle 3 short: the path starts with the car's own place.
    const Vec3 p{0, -4, 0};
    const Vec3 v{1, 0, 0};
    GameObject& car = Make("car", p);
    // The legs are 0, 3, 8 and 2 units long, 13 in all. The first has no length because the path
    // names the car's own place, and the path ends at -3 rather than back at the start.
    Tween shake = Path(car.transform(), {p, p + 3.f * v, p - 5.f * v, p - 3.f * v}, 0.3f).Ease(Ease::OutSine);
    float furthest = 0.f, deepest = 0.f;
    while (shake.IsActive()) {
        // The extremes are sampled once a frame, so the frames must be tiny. OutSine starts at
        // about 68 units a second here, or 0.023 units a frame, which is inside the 0.05
        // tolerance; a normal step would jump over the turning points.
        Frames(1, 1.f / 3000.f);
        furthest = std::max(furthest, car.transform().position().x);
        deepest = std::min(deepest, car.transform().position().x);
    }
    EXPECT_NEAR(furthest, 3.f, 0.05f);
    EXPECT_NEAR(deepest, -5.f, 0.05f);
    EXPECT_EQ(car.transform().position(), p - 3.f * v);
    EXPECT_NEAR(Time::time(), 0.3f, 0.01f);
}

TEST_F(PathTweens, LookAtPathFacesAlongTheWay)
{
    GameObject& figure = Make("figure");
    Path(figure.transform(), {Vec3{40, 0, 0}, Vec3{40, 0, 40}}, 2.f).Ease(Ease::Linear).LookAtPath();
    // 80 units in 2 s is 40 a second, so 0.5 s is the middle of the first leg and 1.5 s the middle
    // of the second. Both checks stay clear of the corner, where the direction changes.
    StepFor(0.5f);
    ExpectNear(figure.transform().forward(), Vec3{1, 0, 0}, 1e-3f);
    StepFor(1.f);
    ExpectNear(figure.transform().forward(), Vec3{0, 0, 1}, 1e-3f);
    StepFor(0.5f);  // at the very end: still facing the way it arrived
    ExpectNear(figure.transform().forward(), Vec3{0, 0, 1}, 1e-3f);
}

TEST_F(PathTweens, LookAtPathOnACurveFacesAlongItsTangentAndBackOnTheYoyoReturn)
{
    const auto points = Hexagon(50.f);
    GameObject& figure = Make("figure", points[0]);
    std::vector<Vec3> waypoints(points.begin() + 1, points.end());
    Path(figure.transform(), waypoints, 6.f, PathType::CatmullRom)
        .Ease(Ease::Linear)
        .Closed()
        .LookAtPath(0.001f)
        .Loops(2, LoopType::Yoyo);
    // Unlike the tween, the curve is given all six points and the closed flag, as it has no object
    // to take a start from.
    const PathCurve curve(points, PathType::CatmullRom, true);
    for (int i = 1; i <= 12; ++i) {
        // Steps of 0.95 s keep the samples away from the turn at 6 s and from both ends, so
        // fraction plus or minus 1e-3 stays between 0 and 1. The last sample is at 11.4 s,
        // fraction 0.1.
        StepFor(0.95f);
        const float played = 0.95f * static_cast<float>(i);
        // The second round runs backwards: 6.65 s played gives 2 - 1.108 = 0.892 of the curve.
        const float fraction = played < 6.f ? played / 6.f : 2.f - played / 6.f;
        const Vec3 tangent = glm::normalize(curve.PointAt(fraction + 1e-3f) - curve.PointAt(fraction - 1e-3f));
        const float along = glm::dot(figure.transform().forward(), tangent);
        // The tangent points the way of the first round. On the return the figure faces where it
        // is going, so the dot product turns to about -1. A limit of 0.999 allows less than 3
        // degrees of error.
        if (played < 6.f) EXPECT_GT(along, 0.999f) << "after " << played << " s";
        else EXPECT_LT(along, -0.999f) << "after " << played << " s";
    }
}

TEST_F(PathTweens, WalkPausedFromItsOwnUpdateResumesWhereItStopped)
{
    GameObject& figure = Make("figure", Vec3{0, -4, 0});
    std::vector<Vec3> points{Vec3{0, -4, 10}, Vec3{10, -4, 20}, Vec3{20, -4, 20}, Vec3{30, -4, 10}, Vec3{30, -4, 0}};
    bool blocked = false;
    // Declared before it is assigned, because the update callback captures it by reference and
    // pauses the tween through it.
    Tween walk;
    walk = Path(figure.transform(), points, static_cast<float>(points.size()), PathType::CatmullRom)
               .Ease(Ease::Linear)
               .LookAtPath()
               .OnUpdate([&] {
                   if (blocked) walk.Pause();
               });
    StepFor(2.f);
    blocked = true;
    // This step still moves the figure, to 2.05 s, and then its callback pauses the walk. The
    // position is therefore read after the step, not before.
    Step();
    const Vec3 stopped = figure.transform().position();
    StepFor(3.f);
    EXPECT_EQ(figure.transform().position(), stopped);
    EXPECT_FALSE(walk.IsPlaying());
    blocked = false;
    walk.Play();
    StepFor(2.9f);  // 2.05 s walked before the stop, 2.95 s to go
    EXPECT_TRUE(walk.IsActive());
    Step();
    EXPECT_FALSE(walk.IsActive());
    EXPECT_EQ(figure.transform().position(), points.back());
}

TEST_F(PathTweens, IncrementalLoopsCarryOnFromTheEnd)
{
    GameObject& tile = Make("tile");
    // Each round adds the whole way from start to end, (10, 0, 0), so three rounds end at x = 30.
    // The waypoint at height 5 leaves no offset, as the path comes back down to 0.
    Path(tile.transform(), {Vec3{5, 5, 0}, Vec3{10, 0, 0}}, 0.5f).Ease(Ease::Linear).Loops(3, LoopType::Incremental);
    StepFor(1.5f);
    ExpectNear(tile.transform().position(), Vec3{30, 0, 0});
}

TEST_F(PathTweens, PathWithoutWaypointsIsRefused)
{
    GameObject& coin = Make("coin");
    // The caller still gets a handle, but an inactive one, and the single log line names the
    // object.
    Tween t = Path(coin.transform(), {}, 1.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count("tween Path: no waypoints for coin"), 1);
}

}  // namespace
}  // namespace tween_tests
