/*
 * Checks a store that keeps 32-bit integers and texts by key in an SQLite file, or in memory.
 * Tests write through the setters and read back with a default that differs from the written value
 * wherever a lost write could otherwise go unnoticed. Where the file itself matters, a store is
 * closed by leaving its scope and the path is opened again, either as a new store or directly
 * through SQLite, to look at or change what the store's own calls cannot reach. Captured log lines
 * show which reads were refused.
 */
#include "platform/prefs/KeyValueStore.h"
#include "tests/platform/prefs/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine::test {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in order of
    // declaration. Each test gets its own fixture object and with it its own path.
    std::filesystem::path file = folder / "prefs.sqlite3";
};

TEST_F(KeyValueStoreTest, IntegersRoundTripOverTheWhole32BitRange)
{
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store.IsPersistent());
    for (std::int32_t value :
         {0, 1, -1, 250, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(value);
        store.SetInt("CommonGameData_Coin", value);
        // 99 is not among the values, so a write that was lost cannot pass as a correct read.
        EXPECT_EQ(store.GetInt("CommonGameData_Coin", 99), value);
    }
}

TEST_F(KeyValueStoreTest, TextsAreStoredUnchanged)
{
    // The text with a zero byte passes its length, 4 + 1 + 4 = 9, because a plain literal would
    // end at the zero. The empty text must come back as empty and not as the default, which keeps
    // it apart from an absent key.
    const std::string texts[] = {
        "",
        "plain",
        "Z\xC3\xBCrich \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x97",  // two-, three- and four-byte characters
        std::string("zero\0byte", 9),
        R"([{"index":999,"time":"31/01/2024 14:25:01"}])",
        std::string(200000, 'x'),
        "'; DROP TABLE prefs; --",
    };
    auto store = KeyValueStore::Open(file);
    for (const auto& text : texts) {
        store.SetString("JsonDataString", text);
        EXPECT_EQ(store.GetString("JsonDataString", "default"), text);
    }
}

TEST_F(KeyValueStoreTest, AbsentKeysReadTheDefault)
{
    auto store = KeyValueStore::Open(file);
    EXPECT_FALSE(store.HasKey("ChallengeDataManager_CurrentChallengeNumber"));
    EXPECT_EQ(store.GetInt("ChallengeDataManager_CurrentChallengeNumber", 1), 1);
    // Without a default argument an absent integer reads 0 and an absent text reads empty.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("MoreGameOpenDate", "none"), "none");
    EXPECT_EQ(store.GetString("missing"), "");
}

TEST_F(KeyValueStoreTest, KeysAreExactTextsAndCaseMatters)
{
    auto store = KeyValueStore::Open(file);
    store.SetInt("Coin", 1);
    store.SetInt("coin", 2);
    store.SetInt("", 3);
    store.SetInt("k\xC3\xA9y with spaces", 4);
    // Keys and values are bound parameters, never part of a statement's text.
    store.SetInt("'); DELETE FROM prefs; --", 5);
    store.SetString("\" OR 1=1 --", "x");
    EXPECT_EQ(store.GetInt("'); DELETE FROM prefs; --"), 5);
    EXPECT_EQ(store.GetString("\" OR 1=1 --"), "x");
    // This key differs from a stored one by a single character and must not be found.
    EXPECT_FALSE(store.HasKey("\" OR 1=2 --"));
    EXPECT_EQ(store.GetInt("Coin"), 1);
    EXPECT_EQ(store.GetInt("coin"), 2);
    // The empty text is a key like any other.
    EXPECT_EQ(store.GetInt(""), 3);
    EXPECT_EQ(store.GetInt("k\xC3\xA9y with spaces"), 4);
    EXPECT_FALSE(store.HasKey("COIN"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopening)
{
    {
        // The scope closes the first store, so the values read below can only come from the file.
        auto store = KeyValueStore::Open(file);
        store.SetInt("CommonGameData_LevelNumber", 574);
        store.SetString("CarUnlockedData", "[1,3]");
        store.SetInt("overwritten", 1);
        store.SetInt("overwritten", 2);
        store.SetInt("deleted", 5);
        store.DeleteKey("deleted");
    }
    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store.GetInt("CommonGameData_LevelNumber"), 574);
    EXPECT_EQ(store.GetString("CarUnlockedData"), "[1,3]");
    EXPECT_EQ(store.GetInt("overwritten"), 2);
    EXPECT_FALSE(store.HasKey("deleted"));
}

TEST_F(KeyValueStoreTest, EveryWriteIsCommittedWhenTheCallReturns)
{
    auto writer = KeyValueStore::Open(file);
    // The reader is opened before any write and stays open, so each change it sees was committed
    // by the call just before it.
    auto reader = KeyValueStore::Open(file);  // a second connection sees only committed rows
    writer.SetInt("Coin", 120);
    EXPECT_EQ(reader.GetInt("Coin", -1), 120);
    // Writing a text over an integer replaces the value under that key, and the other connection
    // sees the new kind too.
    writer.SetString("Coin", "text now");
    EXPECT_EQ(reader.GetString("Coin"), "text now");
    writer.DeleteKey("Coin");
    EXPECT_FALSE(reader.HasKey("Coin"));
    writer.SetInt("a", 1);
    writer.DeleteAll();
    EXPECT_FALSE(reader.HasKey("a"));
}

TEST_F(KeyValueStoreTest, TheFileUsesTheWriteAheadJournal)
{
    {
        KeyValueStore::Open(file).SetInt("a", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is finalized, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, DeleteKeyRemovesOneAndDeleteAllRemovesEvery)
{
    auto store = KeyValueStore::Open(file);
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetInt("c", 3);
    store.DeleteKey("a");
    // Deleting a key that does not exist does nothing and leaves the other keys alone.
    store.DeleteKey("never written");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("a", 7), 7);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    // Clearing removes the rows but leaves the store usable.
    store.SetInt("after clear", 4);
    EXPECT_EQ(store.GetInt("after clear"), 4);
}

TEST_F(KeyValueStoreTest, AKeyHoldsOneKindAndTheOtherReadsTheDefaultLoggingOnce)
{
    auto store = KeyValueStore::Open(file);
    // Capturing starts after the store is opened, so only lines logged by the calls below are
    // counted.
    testing_support::LogCapture log;
    store.SetInt("isMusicOn", 1);
    store.SetString("isMusicOn", "yes");
    EXPECT_TRUE(store.HasKey("isMusicOn"));
    EXPECT_EQ(store.GetString("isMusicOn"), "yes");
    EXPECT_EQ(store.GetInt("isMusicOn", 5), 5);
    // Each refused read returns its own default, 5 and then 6, but only the first one logs.
    EXPECT_EQ(store.GetInt("isMusicOn", 6), 6);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"isMusicOn\""), std::string::npos) << log.lines()[0];

    store.SetInt("count", 3);
    // Another key logs its own line, so the limit is not one line per store. The refused read
    // leaves the integer 3 in place.
    EXPECT_EQ(store.GetString("count", "d"), "d");
    EXPECT_EQ(store.GetInt("count"), 3);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(KeyValueStoreTest, AnIntegerOutside32BitsWrittenElsewhereReadsTheDefault)
{
    {
        KeyValueStore::Open(file).SetInt("big", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // 1099511627776 is 2 to the power of 40, which SQLite's 64-bit integers can hold. Cut down to
    // 32 bits it would read 0, so getting 42 back shows that the range is checked.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET int_value = 1099511627776 WHERE key = 'big'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = KeyValueStore::Open(file);
    testing_support::LogCapture log;
    EXPECT_EQ(store.GetInt("big", 42), 42);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("1099511627776"), std::string::npos) << log.lines()[0];
}

TEST_F(KeyValueStoreTest, AnInMemoryStoreWorksAndKeepsNothing)
{
    {
        auto store = KeyValueStore::InMemory();
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("a", 1);
        store.SetString("b", "x");
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_EQ(store.GetString("b"), "x");
    }
    // Each in-memory store starts empty and shares nothing with one made earlier.
    EXPECT_FALSE(KeyValueStore::InMemory().HasKey("a"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(KeyValueStoreTest, TheDataFolderIsCreatedWhenMissing)
{
    // Neither a nor b exists yet, so two levels of folders have to be created.
    const auto nested = folder / "a" / "b" / "prefs.sqlite3";
    {
        KeyValueStore::Open(nested).SetInt("a", 9);
    }
    EXPECT_EQ(KeyValueStore::Open(nested).GetInt("a"), 9);
}

}  // namespace
}  // namespace engine::test
