/*
 * Gives store tests a clean start: SetUp swaps in empty preferences and stops the clock before it
 * resets the theme statics, and TearDown lifts the stop and resets them again, so one test's
 * selections can't reach the next. Item makes a bare item with just its type and index filled in.
 */
#pragma once
// A fresh in-memory store, a wall clock stopped at a known local time, no listeners connected.
#include <gtest/gtest.h>

#include <string>

#include "flow/LocalTime.h"
#include "flow/StaticState.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "themes/ShopItemData.h"
#include "themes/ThemeSavedDataManager.h"

namespace theme_test {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Prefs::UseInMemory();
        engine::Time::SetNow(start);
        engine::Resources::SetRoot(VQ_SHIPPED_CONTENT);
        // Reset last, so that state rebuilt on later use starts from the new store, clock and
        // content root.
        Manager::ResetStaticState();
    }
    void TearDown() override
    {
        engine::Time::SetNow(std::nullopt);
        Manager::ResetStaticState();
    }

    static ThemeSelection::ShopItemData Item(ThemeSelection::ItemType type, int index = 1)
    {
        ThemeSelection::ShopItemData item;
        item.itemType = type;
        item.index = index;
        return item;
    }

    // Mid-June: no daylight-saving change near it.
    const Manager::TimePoint start = *Manager::ParsePointInTime("06/15/2025 12:00:00");
    testing_support::LogCapture log;
};

inline std::string Name(ThemeSelection::ItemType type) { return ThemeSelection::ToString(type); }

}  // namespace theme_test
