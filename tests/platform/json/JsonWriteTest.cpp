/*
 * Checks the exact text WriteJson produces for small values, and that ReadJson turns the text of
 * fuller records back into equal ones. The round trip leans on both directions and on the records'
 * own comparison, so a field left out of a record's field list would show up as soon as it held
 * something other than its default. Values that JSON cannot hold, such as NaN or broken UTF-8,
 * must end in a JsonError; ValidUtf8 is the way to make outside text writable beforehand.
 */
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/json/JsonWrite.h"
#include "tests/platform/json/TestRecords.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine::test {
namespace {

// Filled with values that are easily lost on the way: 0.1f and 1e-7f have no exact binary form,
// the weights include the largest and the smallest positive float, and index is the lowest int.
Board SampleBoard()
{
    Board board;
    board.Name = "Level 7 \xC3\xA9";
    board.PlaneScale = {6, 1, 8};
    board.CarData = {Car{{-15, 0, 25.5f}, {2, 1, 4}}, Car{{0.1f, -4, 1e-7f}, {3, 1, 2}}};
    board.CarId = std::vector<int>{2, 0};
    board.ChallengeTimeMultiplier = 14;
    board.mode = Mode::Boss;
    board.isRightSide = false;
    board.index = std::numeric_limits<int>::min();
    board.weights = {0.3f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
    return board;
}

// Floats are written with the shortest digits that suffice, so 0.1f gives 0.1 and not the long
// tail of its double. Whole ones keep their .0, which tells them from ints; a missing optional
// becomes null and an enumeration its number.
TEST(JsonWrite, MembersAreNamedAsTheFieldsInDeclarationOrder)
{
    Board board;
    board.Name = "L";
    board.CarData = {Car{{1, 2, 3}, {0.1f, 1, 2.5f}}};
    board.mode = Mode::Unblock;
    EXPECT_EQ(WriteJson(board),
              R"({"Name":"L","PlaneScale":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("CarData":[{"Position":{"x":1.0,"y":2.0,"z":3.0},"Scale":{"x":0.1,"y":1.0,"z":2.5}}],)"
              R"("CarId":null,"ChallengeTimeMultiplier":0,"mode":2,"isRightSide":true,"index":1,"weights":[]})");
}

TEST(JsonWrite, WhatIsWrittenReadsBackTheSame)
{
    const Board board = SampleBoard();
    EXPECT_EQ(ReadJson<Board>(WriteJson(board)), board);
    EXPECT_EQ(ReadJson<Board>(WriteJson(board, 2)), board);

    // A default board writes CarId as null and the lists as [], and these must come back as no
    // value and as empty lists.
    Board empty;
    EXPECT_EQ(ReadJson<Board>(WriteJson(empty)), empty);
}

TEST(JsonWrite, PlainListsAndValues)
{
    EXPECT_EQ(WriteJson(std::vector<int>{1, 3}), "[1,3]");
    EXPECT_EQ(WriteJson(std::optional<std::vector<int>>{}), "null");
    // A vector of bool hands out proxy objects instead of references to bool, so both directions
    // are tried on it separately.
    EXPECT_EQ(WriteJson(std::vector<bool>{true, false}), "[true,false]");
    EXPECT_EQ(ReadJson<std::vector<bool>>("[true,false]"), (std::vector<bool>{true, false}));
}

TEST(JsonWrite, NumbersThatAreNotFiniteAreRefusedByMember)
{
    Board board;
    board.CarData = {Car{}, Car{}};
    board.CarData[1].Scale.y = std::numeric_limits<float>::quiet_NaN();
    try {
        WriteJson(board);
        ADD_FAILURE() << "no error";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "CarData[1].Scale.y: cannot write a number that is not finite");
    }

    // The NaN has to go first; otherwise it would cause the throw and the infinity in weights
    // would go untested.
    board.CarData[1].Scale.y = 0;
    board.weights = {1, -std::numeric_limits<float>::infinity()};
    EXPECT_THROW(WriteJson(board), JsonError);
}

TEST(JsonWrite, TextThatIsNotUtf8IsRefused)
{
    Board board;
    // The byte FF occurs nowhere in valid UTF-8.
    board.Name = "bad \xFF byte";
    try {
        WriteJson(board);
        ADD_FAILURE() << "no error";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("cannot write JSON: ", 0), 0u) << e.what();
    }
}

TEST(JsonWrite, OutsideTextIsMadeValidUtf8ByWritingStrayBytesOut)
{
    // A stray byte becomes four plain characters, a backslash, an x and two hex digits, one group
    // for each byte of a bad sequence. E6 97 lacks its third byte, C0 AF is a slash in two bytes
    // instead of one, ED A0 80 encodes U+D800 and F4 90 80 80 encodes U+110000. The last case
    // gives its length, 9, because the text would otherwise end at the zero byte.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain /path/level.json", "plain /path/level.json"},
        {"Z\xC3\xBCrich \xE6\x97\xA5 \xF0\x9F\x9A\x97", "Z\xC3\xBCrich \xE6\x97\xA5 \xF0\x9F\x9A\x97"},  // kept whole
        {"bad \xFF byte", "bad \\xff byte"},
        {"cut short \xE6\x97", "cut short \\xe6\\x97"},
        {"overlong \xC0\xAF", "overlong \\xc0\\xaf"},
        {"surrogate \xED\xA0\x80", "surrogate \\xed\\xa0\\x80"},
        {"past U+10FFFF \xF4\x90\x80\x80", "past U+10FFFF \\xf4\\x90\\x80\\x80"},
        {std::string("zero\0byte", 9), std::string("zero\0byte", 9)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidUtf8(c.in), c.out);
        EXPECT_NO_THROW(DumpJson(Json(ValidUtf8(c.in)))) << c.out;
    }
}

}  // namespace
}  // namespace engine::test
