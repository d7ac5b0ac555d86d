/*
 * Checks how resource paths are turned into files below one folder, and what is read, refused or
 * logged on the way. The fixture's constructor writes one set of files with deliberate clashes of
 * names and extensions, and the tests read them through a single ResourceFolder. Tests that expect
 * messages open their own log capture around the calls and count the lines, so a silent failure
 * and a repeated message both fail.
 */
#include "platform/json/Record.h"
#include "platform/resources/ResourceFolder.h"
#include "tests/platform/resources/ContentFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// A small record for LoadRecord; its defaults show which fields the JSON left alone.
struct Item {
    int index = 1;
    std::string name = "Cars";
    static constexpr auto fields = Fields(Field("index", &Item::index), Field("name", &Item::name));
};

class ResourceFolderTest : public ContentFixture {
protected:
    // The base constructor has already made root, so the files can be written here. Several names
    // differ only in their extension, to make the order of choice visible.
    ResourceFolderTest()
    {
        Write("Data/LevelData/Level0.json", R"({"index": 0})");
        Write("Data/LevelData/Level1.txt", "level one");
        Write("Data/LevelData/Level2", "level two");
        Write("Data/LevelData/Level10.json", "ten");
        Write("Data/LevelData/Level3.png", "\x89PNG");
        Write("Data/LevelData/.Level4.json", "hidden");
        Write("Data/LevelData/Sub/Level5.json", "nested");
        Write("Both", "bare");
        Write("Both.json", "json");
        Write("Both.txt", "txt");
        Write("Pair.txt", "txt");
        Write("Pair.json", "json");
        Write("Folder/inside.json", "{}");
        Write("Folder.json", "beside the folder");
        Write("Bom.json", "\xEF\xBB\xBF{\"index\": 3}");
        // This lies beside root, where "../outside" would lead if such a path were followed.
        std::ofstream(base / "outside.txt") << "secret";
    }

    // Built from root after the base class has set it, and before the constructor's body writes
    // the files.
    ResourceFolder content{root};
};

TEST_F(ResourceFolderTest, APathNamesTheFileWithOrWithoutItsExtension)
{
    // No text means that the path must not resolve, so one field gives the expected answer for
    // both LoadText and Exists.
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"Data/LevelData/Level0", R"({"index": 0})"},
        {"Data/LevelData/Level0.json", R"({"index": 0})"},
        {"Data/LevelData/Level1", "level one"},
        {"Data/LevelData/Level2", "level two"},
        {"Data/LevelData/Level10", "ten"},
        {"Both", "bare"},  // the exact name first,
        {"Pair", "json"},  // then .json, then .txt
        {"Both.txt", "txt"},
        {"Folder", "beside the folder"},  // a folder is not a resource
        {"Data//LevelData/./Level1", "level one"},
        {"./Both", "bare"},
        {"Data/LevelData/Level3", std::nullopt},
        {"Data/LevelData/level0", std::nullopt},  // names are exact
        {"Data/LevelData", std::nullopt},
        {"Missing/Thing", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(content.LoadText(c.path), c.text);
        // Exists must agree with LoadText in each case, including the folder that has no file
        // beside it.
        EXPECT_EQ(content.Exists(c.path), c.text.has_value());
    }
}

TEST_F(ResourceFolderTest, PathsThatCouldLeaveTheFolderAreRefused)
{
    const std::string absolute = (base / "outside.txt").string();
    // The list covers climbing with "..", also where the result would stay inside, as well as
    // absolute paths, backslashes and a null character. The length 6 keeps the null and the x
    // after it, since a plain C string would end at "Both".
    for (const std::string& path :
         {std::string("../outside"), std::string("../outside.txt"), absolute, std::string("Data/../../outside"),
          std::string("Data/LevelData/../Level0"), std::string(".."), std::string("..\\outside"),
          std::string("Data\\LevelData\\Level1"), std::string("/"), std::string("Both\0x", 6)}) {
        SCOPED_TRACE(path);
        testing_support::LogCapture log;
        EXPECT_EQ(content.LoadText(path), std::nullopt);
        EXPECT_FALSE(content.LoadJson(path).has_value());
        EXPECT_TRUE(content.LoadAll(path).empty());
        // One line for each of the three calls above.
        ASSERT_EQ(log.lines().size(), 3u);
        EXPECT_NE(log.lines()[0].find("refused"), std::string::npos) << log.lines()[0];
    }

    // The empty path names the folder itself: a whole-folder read, never a file.
    testing_support::LogCapture log;
    // Read as a single resource the empty path fails with one line, while LoadAll accepts it and
    // lists the files at the top.
    EXPECT_EQ(content.LoadText(""), std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(content.LoadAll("").empty());
}

TEST_F(ResourceFolderTest, AMissingResourceLogsOneLineNamingItAndTheFolder)
{
    testing_support::LogCapture log;
    // Asking whether something exists is an ordinary question, so a "no" is not logged; a failed
    // load is.
    EXPECT_FALSE(content.Exists("Data/LevelData/Level9"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(content.LoadText("Data/LevelData/Level9"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Data/LevelData/Level9"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(root.string()), std::string::npos) << log.lines()[0];
}

TEST_F(ResourceFolderTest, ALeadingByteOrderMarkIsNotPartOfTheText)
{
    // The file starts with the three bytes EF BB BF, and the text must begin at the brace.
    EXPECT_EQ(content.LoadText("Bom"), "{\"index\": 3}");
    EXPECT_EQ(content.LoadRecord<Item>("Bom")->index, 3);
}

TEST_F(ResourceFolderTest, JsonAndRecordsLoadOrLogWhatIsWrong)
{
    // The key is in capitals, "other" has no field and "name" is absent, so the record takes index
    // 4, ignores the extra key and keeps its default name.
    Write("Good.json", R"({"INDEX": 4, "other": true})");
    Write("NotJson.json", R"({"index": )");
    Write("WrongType.json", R"({"name": 5})");

    const auto json = content.LoadJson("Good");
    ASSERT_TRUE(json.has_value());
    // Plain JSON keeps the key as it was written; only the record matches it without regard to
    // case.
    EXPECT_EQ((*json)["INDEX"], 4);
    const auto item = content.LoadRecord<Item>("Good");
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->index, 4);
    EXPECT_EQ(item->name, "Cars");

    struct Case {
        const char* path;
        const char* logged;
    };
    // The first fragment shows the path followed by its place, the second the field, the type it
    // wanted and the value it found.
    for (const Case& c : {Case{"NotJson", "\"NotJson\" (in "}, Case{"WrongType", "): name: expected string, found 5"}}) {
        SCOPED_TRACE(c.path);
        testing_support::LogCapture log;
        EXPECT_FALSE(content.LoadRecord<Item>(c.path).has_value());
        // A broken file is reported once, not once by the JSON reader and again by the record.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
    testing_support::LogCapture log;
    EXPECT_FALSE(content.LoadJson("NotJson").has_value());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not valid JSON"), std::string::npos) << log.lines()[0];
}

TEST_F(ResourceFolderTest, LoadAllReadsTheTextFilesOfOneFolderInByteOrder)
{
    const auto all = content.LoadAll("Data/LevelData");
    std::vector<std::string> paths;
    for (const auto& resource : all) paths.push_back(resource.path);
    // Byte order puts Level10 before Level2, because '1' comes before '2'. The picture, the hidden
    // file and the one in Sub are left out, and the extensions are dropped.
    EXPECT_EQ(paths, (std::vector<std::string>{"Data/LevelData/Level0", "Data/LevelData/Level1", "Data/LevelData/Level10",
                                               "Data/LevelData/Level2"}));
    // Every listed path loads the same text again.
    for (const auto& resource : all) EXPECT_EQ(content.LoadText(resource.path), resource.text) << resource.path;
    EXPECT_EQ(all.at(1).text, "level one");
}

TEST_F(ResourceFolderTest, LoadAllListsWhatLoadTextWouldRead)
{
    const auto all = content.LoadAll("");
    std::vector<std::pair<std::string, std::string>> listed;
    // Both has three files and Pair two, yet each may appear only once, with the text LoadText
    // would choose.
    for (const auto& resource : all)
        if (resource.path == "Both" || resource.path == "Pair") listed.emplace_back(resource.path, resource.text);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{{"Both", "bare"}, {"Pair", "json"}}));

    // A slash at the end changes nothing, and the listed paths are joined with a single slash.
    EXPECT_EQ(content.LoadAll("Folder/").size(), 1u);
    EXPECT_EQ(content.LoadAll("Folder").at(0).path, "Folder/inside");
}

TEST_F(ResourceFolderTest, LoadAllOfAMissingFolderIsEmptyAndSaysSo)
{
    // A folder that is there but empty is a valid answer and stays quiet; only the missing one is
    // logged.
    std::filesystem::create_directories(root / "Empty");
    testing_support::LogCapture log;
    EXPECT_TRUE(content.LoadAll("Empty").empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(content.LoadAll("ShopTheme/NoSuchThemeShopItem").empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ShopTheme/NoSuchThemeShopItem"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace engine::test
