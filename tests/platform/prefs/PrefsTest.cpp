/*
 * Checks the one current store that the whole program shares: it can be used in memory before
 * anything is opened, Open replaces it with a file's store, and UseInMemory with an empty one.
 */
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/TestSupport.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    // The current store outlives each test, so it is reset here, while the folder still exists.
    void TearDown() override { Prefs::UseInMemory(); }
    TempFolder folder;
};

TEST_F(PrefsTest, BeforeOpenTheStoreIsInMemory)
{
    EXPECT_FALSE(Prefs::Store().IsPersistent());
    Prefs::Store().SetInt("a", 1);
    EXPECT_EQ(Prefs::Store().GetInt("a"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(PrefsTest, OpenMakesTheFileTheCurrentStore)
{
    const auto first = folder / Prefs::fileName;
    Prefs::Store().SetInt("from memory", 1);
    Prefs::Open(first);
    EXPECT_TRUE(Prefs::Store().IsPersistent());
    EXPECT_EQ(Prefs::Store().File(), first);
    EXPECT_FALSE(Prefs::Store().HasKey("from memory"));
    Prefs::Store().SetInt("CommonGameData_Coin", 40);
    // A second connection reads the value while the current store is still open, so the write has
    // reached the file.
    EXPECT_EQ(KeyValueStore::Open(first).GetInt("CommonGameData_Coin"), 40);

    Prefs::Open(folder / "other.sqlite3");
    EXPECT_FALSE(Prefs::Store().HasKey("CommonGameData_Coin"));
    Prefs::Open(first);
    EXPECT_EQ(Prefs::Store().GetInt("CommonGameData_Coin"), 40);
}

TEST_F(PrefsTest, UseInMemoryStartsEmpty)
{
    Prefs::Store().SetInt("a", 1);
    Prefs::UseInMemory();
    EXPECT_FALSE(Prefs::Store().HasKey("a"));
}

}  // namespace
}  // namespace engine::test
