// The swipe script the solver prints and the simulate tool reads.
#include <gtest/gtest.h>

#include "tools/levels/SwipeScript.h"

namespace levels::test {
namespace {

// Checks the text form of swipe lists in both directions: FormatScript writes car:Direction items
// with an optional @wait, and ParseScript reads them back, giving either the swipes or an error
// that says where the bad item is. The cases are independent and build their own input.
TEST(SwipeScript, FormatsItemsJoinedBySemicolons)
{
    const std::vector<ScriptSwipe> swipes{
        {3, ScriptDirection::Left, {}}, {0, ScriptDirection::Up, 0.5f}, {12, ScriptDirection::Down, {}}};
    EXPECT_EQ(FormatScript(swipes), "3:Left;0:Up@0.5;12:Down");
    const auto parsed = ParseScript(FormatScript(swipes));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.swipes, swipes);
}

TEST(SwipeScript, ReadsTheSeparatorsAndCommentsOfScriptFiles)
{
    const auto parsed = ParseScript("# level 12\n1:Right, 0:Up@0.4\n\n  2:Left 5:Down # the last\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The four items are parted by a comma, a blank line and a plain space, and a # drops the rest
    // of its line, so neither comment adds a swipe.
    const std::vector<ScriptSwipe> expected{{1, ScriptDirection::Right, {}},
                                            {0, ScriptDirection::Up, 0.4f},
                                            {2, ScriptDirection::Left, {}},
                                            {5, ScriptDirection::Down, {}}};
    EXPECT_EQ(parsed.swipes, expected);
    EXPECT_TRUE(ParseScript("").ok());
}

TEST(SwipeScript, BadItemsAreReportedWithTheirPlace)
{
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"1:Right;2:Sideways", "line 1, item 2 \"2:Sideways\": the direction"},
        {"1:Right\n0Up", "line 2, item 1 \"0Up\": should read car:Direction"},
        {"x:Left", "item 1 \"x:Left\": the car"},
        {"-1:Left", "the car"},
        {"3:Up@soon", "the wait"},
        {":Up", "the car"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseScript(c.text);
        EXPECT_FALSE(parsed.ok());
        // A script with one bad item yields no swipes at all, even when an earlier item such as
        // 1:Right was good.
        EXPECT_TRUE(parsed.swipes.empty());
        EXPECT_NE(parsed.error.find(c.where), std::string::npos) << parsed.error;
    }
}

TEST(SwipeScript, DirectionsCarryTheGamesNumbers)
{
    EXPECT_EQ(static_cast<int>(ScriptDirection::Left), 1);
    EXPECT_EQ(static_cast<int>(ScriptDirection::Right), 2);
    EXPECT_EQ(static_cast<int>(ScriptDirection::Up), 3);
    EXPECT_EQ(static_cast<int>(ScriptDirection::Down), 4);
    for (auto d : {ScriptDirection::Left, ScriptDirection::Right, ScriptDirection::Up, ScriptDirection::Down})
        EXPECT_EQ(DirectionNamed(DirectionName(d)), d);
}

}  // namespace
}  // namespace levels::test
