/*
 * Feeds short JSON texts to ReadJson and compares the resulting records, or the exact wording of
 * the JsonError thrown. ReadJson starts from a default value, while ParseJson followed by FromJson
 * writes onto a record that already holds something, so a member missing from the text ends up as
 * the default in one case and as the former value in the other. Errors about a member begin with
 * its path; errors about the text as a whole have none. The tests share no state and can run in
 * any order.
 */
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "tests/platform/json/TestRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine::test {
namespace {

// The rule holds at each level: the outer name varies with the key, and the inner X and Z are
// capitals although the fields are lower case.
TEST(JsonRead, MatchesMembersWithoutRegardToCase)
{
    for (const char* key : {"Position", "position", "POSITION", "pOsItIoN"}) {
        SCOPED_TRACE(key);
        const auto car = ReadJson<Car>(std::string(R"({")") + key + R"(": {"X": 1, "y": 2, "Z": 3}})");
        EXPECT_EQ(car.Position, (Point{1, 2, 3}));
    }
}

// CarIdx begins like CarId but must not match it: names are compared whole. Its value would be the
// wrong type for that field, which shows that values of unknown members are not checked. The same
// goes for w and colour inside a list element.
TEST(JsonRead, IgnoresMembersThatNameNoField)
{
    const auto board = ReadJson<Board>(R"({
        "Name": "L0", "Unknown": 5, "Extra": {"nested": [1, "a", null]}, "CarIdx": "not a list",
        "CarData": [{"Position": {"x": 4, "w": 9}, "colour": "red"}]
    })");
    EXPECT_EQ(board.Name, "L0");
    ASSERT_EQ(board.CarData.size(), 1u);
    EXPECT_EQ(board.CarData[0].Position, (Point{4, 0, 0}));
    EXPECT_FALSE(board.CarId.has_value());
}

TEST(JsonRead, AbsentMembersKeepTheDefaults)
{
    const auto board = ReadJson<Board>(R"({"Name": "only a name"})");
    Board expected;
    expected.Name = "only a name";
    EXPECT_EQ(board, expected);
    // These two defaults are not zero or false, so a reader that cleared fields before filling
    // them would be caught here.
    EXPECT_EQ(board.index, 1);
    EXPECT_TRUE(board.isRightSide);
    EXPECT_FALSE(board.CarId.has_value());
    EXPECT_TRUE(board.CarData.empty());
}

TEST(JsonRead, ReadingIntoARecordOverwritesOnlyTheMembersPresent)
{
    Board board;
    board.Name = "kept";
    board.CarId = std::vector<int>{7, 8};
    board.CarData = {Car{}, Car{}};
    // Two cars stand in the list beforehand and one is read. The new element starts from a default
    // Car, which is why its Scale has y and z at 0.
    FromJson(ParseJson(R"({"index": 4, "CarData": [{"Scale": {"x": 2}}]})"), board);
    EXPECT_EQ(board.Name, "kept");
    EXPECT_EQ(board.CarId, (std::vector<int>{7, 8}));
    EXPECT_EQ(board.index, 4);
    // A list in the text replaces the whole list, it is not merged element by element.
    ASSERT_EQ(board.CarData.size(), 1u);
    EXPECT_EQ(board.CarData[0].Scale, (Point{2, 0, 0}));
}

TEST(JsonRead, ReadsNestedListsOfRecordsAndNumbers)
{
    const auto board = ReadJson<Board>(R"({
        "PlaneScale": {"x": 6, "y": 1, "z": 8.5},
        "CarData": [
            {"Position": {"x": -15, "y": 0, "z": 25}, "Scale": {"x": 2, "y": 1, "z": 4}},
            {"Position": {"x": 5.5, "y": 0, "z": -5}, "Scale": {"x": 3, "y": 1, "z": 2}}
        ],
        "CarId": [3, 1],
        "weights": [0.25, 1, -2e-3]
    })");
    EXPECT_EQ(board.PlaneScale, (Point{6, 1, 8.5f}));
    ASSERT_EQ(board.CarData.size(), 2u);
    EXPECT_EQ(board.CarData[0], (Car{{-15, 0, 25}, {2, 1, 4}}));
    EXPECT_EQ(board.CarData[1], (Car{{5.5f, 0, -5}, {3, 1, 2}}));
    EXPECT_EQ(board.CarId, (std::vector<int>{3, 1}));
    // The comparison is exact, so the number read for -2e-3 must land on the very float that the
    // literal -2e-3f gives.
    EXPECT_EQ(board.weights, (std::vector<float>{0.25f, 1.f, -2e-3f}));
}

// No value and an empty list are different states of the optional: null clears a list that was
// there, while [] yields a list with no elements.
TEST(JsonRead, NullEmptiesAnOptionalListAndAnEmptyListIsKept)
{
    Board board;
    board.CarId = std::vector<int>{1};
    FromJson(ParseJson(R"({"CarId": null})"), board);
    EXPECT_FALSE(board.CarId.has_value());

    const auto withEmpty = ReadJson<Board>(R"({"CarId": []})");
    ASSERT_TRUE(withEmpty.CarId.has_value());
    EXPECT_TRUE(withEmpty.CarId->empty());
}

TEST(JsonRead, EnumerationsAndFlags)
{
    const auto board = ReadJson<Board>(R"({"mode": 2, "isRightSide": false})");
    EXPECT_EQ(board.mode, Mode::Unblock);
    EXPECT_FALSE(board.isRightSide);
}

// What counts is the value, not the spelling: 3.0 and 1e2 are whole and accepted, 2.5 is not. The
// range is checked for both spellings, as 2147483648 and 2147483648.0 are both one past the
// largest int.
TEST(JsonRead, IntegerFieldsTakeWholeNumbersOnly)
{
    struct Case {
        const char* text;
        std::int64_t value;  // read value when error is empty
        const char* error;
    };
    // The longest number is 2 to the 64th less one. Turned into a signed 64-bit value it would
    // become -1 and pass a range check, so it has to be refused while still unsigned.
    const Case cases[] = {
        {"7", 7, ""},
        {"-7", -7, ""},
        {"3.0", 3, ""},
        {"1e2", 100, ""},
        {"-2147483648", INT32_MIN, ""},
        {"2147483647", INT32_MAX, ""},
        {"2147483647.0", INT32_MAX, ""},
        {"2147483648", 0, "index: integer 2147483648 is out of range"},
        {"-2147483649", 0, "index: integer -2147483649 is out of range"},
        {"2147483648.0", 0, "index: integer 2147483648.0 is out of range"},
        {"18446744073709551615", 0, "index: integer 18446744073709551615 is out of range"},
        {"2.5", 0, "index: expected integer, found 2.5"},
        {"\"3\"", 0, "index: expected integer, found string"},
        {"true", 0, "index: expected integer, found boolean"},
        {"null", 0, "index: expected integer, found null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = std::string(R"({"index": )") + c.text + "}";
        if (std::string(c.error).empty()) {
            EXPECT_EQ(ReadJson<Board>(text).index, c.value);
        } else {
            try {
                ReadJson<Board>(text);
                // Reached when the read did not throw. An exception of another type is not caught
                // below and fails the test as well.
                ADD_FAILURE() << "no error";
            } catch (const JsonError& e) {
                EXPECT_STREQ(e.what(), c.error);
                EXPECT_EQ(e.Path(), "index");
            }
        }
    }
}

TEST(JsonRead, WrongTypesNameTheMemberPath)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Paths use the spelling of the field, not of the text: cardata, scale and Z are reported as
    // CarData[0].Scale.z. List positions count from 0, and a fault at the root has no path in
    // front. 1e39 fits a double but not a float, so it parses and is then refused with its member
    // named.
    const Case cases[] = {
        {R"({"CarData": [{}, {}, {}, {"Position": {"x": "a"}}]})", "CarData[3].Position.x: expected number, found string"},
        {R"({"cardata": [{"scale": {"Z": [1]}}]})", "CarData[0].Scale.z: expected number, found array"},
        {R"({"CarData": {"Position": {}}})", "CarData: expected array, found object"},
        {R"({"CarData": [5]})", "CarData[0]: expected object, found 5"},
        {R"({"CarId": [1, 2, 3.5]})", "CarId[2]: expected integer, found 3.5"},
        {R"({"Name": 12})", "Name: expected string, found 12"},
        {R"({"isRightSide": 1})", "isRightSide: expected true or false, found 1"},
        {R"({"PlaneScale": null})", "PlaneScale: expected object, found null"},
        {R"({"weights": [1e39]})", "weights[0]: number 1e+39 is out of range"},
        {R"([1, 2])", "expected object, found array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadJson<Board>(c.text);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(JsonRead, TextThatIsNotJsonSaysWhere)
{
    for (const char* text : {"", "{", R"({"Name": "a",})", "not json", R"({"Name": "a"} trailing)"}) {
        SCOPED_TRACE(text);
        try {
            ReadJson<Board>(text);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            const std::string message = e.what();
            // Finding the prefix at position 0 means the message starts with it. The checks after
            // it want a position in the text, no tag from the JSON library and a message of one
            // line.
            EXPECT_EQ(message.rfind("not valid JSON: ", 0), 0u) << message;
            EXPECT_NE(message.find("line 1, column"), std::string::npos) << message;
            EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// The largest double is about 1.8e308, so 1e400 already fails in the parser, before any member is
// looked at. That is why this message has no path, unlike the one for 1e39.
TEST(JsonRead, NumbersTooLargeForADoubleAreNotJson)
{
    try {
        ReadJson<Board>(R"({"weights": [1e400]})");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "not valid JSON: number overflow parsing '1e400'");
    }
}

// Both ends of the float range are still accepted, and 1e-50, too small for a float, quietly
// becomes 0. The lower end is lowest(), since min() is the smallest positive normal number.
TEST(JsonRead, FloatFieldsRefuseOnlyWhatWouldOverflow)
{
    EXPECT_EQ(ReadJson<Point>(R"({"x": 3.4028235e+38, "y": -3.4028235e+38, "z": 1e-50})"),
              (Point{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 0.f}));
    EXPECT_THROW(ReadJson<Point>(R"({"x": 3.5e38})"), JsonError);
    EXPECT_THROW(ReadJson<Point>(R"({"z": -1e300})"), JsonError);
}

TEST(JsonRead, PlainListsAndAByteOrderMark)
{
    EXPECT_EQ(ReadJson<std::vector<int>>("[1, 4, 2]"), (std::vector<int>{1, 4, 2}));
    // The three bytes in front are the UTF-8 byte order mark, which some editors put at the start
    // of a file; it must not count as part of the JSON.
    EXPECT_EQ(ReadJson<Point>("\xEF\xBB\xBF{\"x\": 1}"), (Point{1, 0, 0}));
}

// Names match without regard to case, so x and X are the same member and the later 2 replaces the
// 1.
TEST(JsonRead, TheLastOfRepeatedMembersWins) { EXPECT_EQ(ReadJson<Point>(R"({"x": 1, "X": 2})").x, 2.f); }

TEST(JsonRead, TextsKeepTheirCharacters)
{
    // In a raw string the escapes reach the JSON parser untouched. The pair d83d and de97 joins
    // into the one character U+1F697, which is four bytes in UTF-8, not two characters of three
    // bytes.
    EXPECT_EQ(ReadJson<Board>(R"({"Name": "Zürich \u00e9 \ud83d\ude97 \"q\" \\"})").Name,
              "Z\xC3\xBCrich \xC3\xA9 \xF0\x9F\x9A\x97 \"q\" \\");
}

}  // namespace
}  // namespace engine::test
