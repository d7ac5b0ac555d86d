// The board's models and colours are made to be read at a glance: every car body keeps inside
// its collider with room for its outline, each theme's colours are far apart, the unblock
// blockers are quieter than the marked car, and the props stand inside their cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/BoardArt.h"
#include "level/BoardGeometry.h"
#include "level/CarArt.h"

using namespace GamePlay;
using engine::Vec4;
namespace geo = GamePlay::Geometry;

namespace {

// Straight-line distance between the red, green and blue parts; alpha is left out. With channels
// from 0 to 1 the largest result is about 1.73, the scale for the thresholds below.
float Distance(const Vec4& a, const Vec4& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

// The spread between the strongest and weakest channel as a share of the strongest: (0.9, 0.2,
// 0.1) gives 0.8 / 0.9, about 0.89, and any grey gives 0. Black is answered separately to avoid
// dividing by zero.
float Saturation(const Vec4& c)
{
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0.f ? (hi - lo) / hi : 0.f;
}

TEST(CarArt, EveryBodyFitsItsColliderWithRoomForItsOutline)
{
    // The outline adds to both sides of a body, so it is counted twice: 1.4 in all on each axis
    // measured.
    constexpr float kOutline = 0.7f;
    for (int theme = 1; theme <= Art::kCarThemes; ++theme)
        for (int cells = 3; cells <= 5; ++cells) {
            SCOPED_TRACE(Art::CarMeshName(theme, cells));
            const engine::Mesh body = Art::CarBody(theme, cells);
            EXPECT_TRUE(body.Problem().empty()) << body.Problem();
            EXPECT_GT(body.triangleCount(), 100u);
            const auto size = body.bounds.size();
            // Neighbours stand a cell apart: what is left between two bodies is the visible gap.
            EXPECT_LE(size.x + 2 * kOutline, 2 * geo::kCell - 1.2f) << "side by side";
            // The length limit grows with the car: outlined, a body of 3 cells must stay at least
            // 1 unit short of 3 cells, and one of 5 cells as far short of 5.
            EXPECT_LE(size.z + 2 * kOutline, static_cast<float>(cells) * geo::kCell - 1.f) << "nose to tail";
            EXPECT_NEAR(body.bounds.min.y, 0.f, 1e-3f) << "on its wheels";
            EXPECT_LT(body.bounds.max.y, 24.f);
            EXPECT_NEAR(body.bounds.center().x, 0.f, 0.5f);
        }
}

TEST(CarArt, EachThemesColoursStandApartAndTheBlockersAreQuieter)
{
    for (int theme = 1; theme <= Art::kCarThemes; ++theme) {
        SCOPED_TRACE(Art::CarFamily(theme));
        const auto& palette = Art::CarPalette(theme);
        EXPECT_GE(palette.size(), 6u);
        // Each pair is compared once. The larger of the two distances counts, so two colours may
        // share a nearly equal body as long as their accents differ, or the other way round.
        for (std::size_t a = 0; a < palette.size(); ++a)
            for (std::size_t b = a + 1; b < palette.size(); ++b)
                EXPECT_GT(std::max(Distance(palette[a].body, palette[b].body), Distance(palette[a].accent, palette[b].accent)),
                          0.25f)
                    << "colours " << a << " and " << b << " of theme " << theme;
    }
    // The marked car of an unblock challenge wears theme 1's second colour.
    const Vec4 marked = Art::CarPalette(1)[1].body;
    EXPECT_GT(Saturation(marked), 0.7f);
    // A blocker has to be both dull and far from the marked car: low saturation alone would still
    // let a colour come close to it.
    for (const auto& blocker : Art::BlockerPalette()) {
        EXPECT_LT(Saturation(blocker.body), 0.3f);
        EXPECT_GT(Distance(blocker.body, marked), 0.5f);
    }
}

TEST(CarArt, ATextureIsFourSwatchesOfItsColours)
{
    const Art::CarColours colours{{0.9f, 0.2f, 0.1f, 1.f}, {0.1f, 0.3f, 0.9f, 1.f}};
    const engine::Texture texture = Art::CarTexture("test", colours);
    // The tolerance of 0.01 leaves room for a channel rounded to 8 bits, where one step is about
    // 0.004.
    auto near = [](const Vec4& a, const Vec4& b) { return Distance(a, b) < 0.01f; };
    // The points at 8 and 24 land in four different swatches: body, accent, white and trim.
    EXPECT_TRUE(near(texture.GetPixel(8, 8), colours.body));
    EXPECT_TRUE(near(texture.GetPixel(24, 8), colours.accent));
    EXPECT_TRUE(near(texture.GetPixel(8, 24), Vec4{1.f}));
    EXPECT_LT(texture.GetPixel(24, 24).r, colours.body.r) << "the trim is the body darkened";
}

TEST(BoardArt, PropsStandInsideTheirCellsAndTheRightOnesMove)
{
    int moveable = 0;
    for (int kind = 0; kind < Art::ObstacleKinds(); ++kind) {
        const engine::Mesh obstacle = Art::Obstacle(kind);
        EXPECT_TRUE(obstacle.Problem().empty()) << kind;
        EXPECT_LE(obstacle.bounds.size().x, geo::kBlockSize + 0.01f) << kind;
        EXPECT_LE(obstacle.bounds.size().z, geo::kBlockSize + 0.01f) << kind;
        EXPECT_LE(obstacle.bounds.max.y, geo::kBlockHeight) << kind;
        moveable += Art::ObstacleIsMoveable(kind) ? 1 : 0;
    }
    // The count of moveable kinds must lie strictly between none and all, so at least one kind
    // moves and at least one stays put.
    EXPECT_GE(Art::ObstacleKinds(), 6);
    EXPECT_GT(moveable, 0);
    EXPECT_LT(moveable, Art::ObstacleKinds());
    for (const engine::Mesh& block : {Art::Wall(), Art::WallCorner()}) {
        EXPECT_LE(block.bounds.size().x, geo::kBlockSize + 0.01f);
        EXPECT_LE(block.bounds.size().z, geo::kBlockSize + 0.01f);
    }
}

TEST(BoardArt, FiguresHangTheirLimbsFromTheirJointsAndSomeHop)
{
    int hoppers = 0;
    for (int theme = 1; theme <= Art::kCharecterThemes; ++theme) {
        const engine::Mesh body = Art::FigureBody(theme), leg = Art::FigureLeg(theme), arm = Art::FigureArm(theme);
        for (const auto* mesh : {&body, &leg, &arm}) EXPECT_TRUE(mesh->Problem().empty()) << theme;
        // Limbs hang down from the joint at their origin; feet reach the ground.
        EXPECT_LE(leg.bounds.max.y, 0.6f);
        // A leg's lowest point is measured from its joint, so adding the hip's height gives the
        // foot's height above the ground. A hip at 5 needs a leg reaching down to about -5.
        EXPECT_NEAR(Art::FigureHip(theme, true).y + leg.bounds.min.y, 0.f, 0.1f) << theme;
        EXPECT_LE(arm.bounds.max.y, 0.6f);
        // The flag picks the side: true lies at negative x and false at positive x. Swapping them
        // would cross the limbs over the body.
        EXPECT_LT(Art::FigureHip(theme, true).x, 0.f);
        EXPECT_GT(Art::FigureShoulder(theme, false).x, 0.f);
        hoppers += Art::FigureHops(theme) ? 1 : 0;
    }
    EXPECT_GT(hoppers, 0);
    EXPECT_LT(hoppers, Art::kCharecterThemes);
}

TEST(BoardArt, RoadThemesLookApart)
{
    std::vector<Vec4> means;
    for (int theme = 1; theme <= Art::kRoadThemes; ++theme) {
        const engine::Texture texture = Art::RoadTexture(theme);
        // Pixels are summed and divided by their number, giving one average colour per theme.
        // Roads that differ just in pattern, with the same average, would not pass.
        Vec4 sum{0.f};
        for (int y = 0; y < texture.height(); ++y)
            for (int x = 0; x < texture.width(); ++x) sum += texture.GetPixel(x, y);
        means.push_back(sum / static_cast<float>(texture.width() * texture.height()));
    }
    // Themes count from 1 but the list from 0, hence the + 1 in the message.
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b)
            EXPECT_GT(Distance(means[a], means[b]), 0.08f) << a + 1 << " and " << b + 1;
}

}  // namespace
