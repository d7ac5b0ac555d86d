// What may leave the game as a link: https pages, the support mail and the store, with package
// identifiers checked before they become part of a store address.
#include <gtest/gtest.h>

#include "flow/Links.h"
#include "platform/device/Device.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Manager;

class Links : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Device::Reset();
    }
};

TEST_F(Links, OnlyTheSchemesTheGameNeedsOpen)
{
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c :
         {Case{"https://www.vornique.example/privacy", true}, Case{"HTTPS://www.vornique.example/", true},
          Case{"mailto:support@vornique.example?subject=Hi", true}, Case{"market://details?id=com.vornique.parking", true},
          Case{"http://www.vornique.example/", false}, Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
          Case{"intent://x#Intent;end", false}, Case{"no scheme at all", false}, Case{"", false},
          Case{"https://www.vornique.example/\nLocation: elsewhere", false}}) {
        SCOPED_TRACE(c.url);
        engine::Device::Reset();
        log.Clear();
        EXPECT_EQ(OpenLink(c.url), c.opens);
        EXPECT_EQ(engine::Device::openedLinks().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(log.Count("Link refused"), c.opens ? 0 : 1);
    }
}

TEST_F(Links, StorePagesAreMadeOnlyForPackageIdentifiers)
{
    EXPECT_EQ(StoreAppPageOf("com.vornique.harborhop"), "market://details?id=com.vornique.harborhop");
    EXPECT_EQ(StoreAppPageOf("com.Vornique.Tiny_Train2"), "market://details?id=com.Vornique.Tiny_Train2");
    for (const char* hostile : {"javascript:alert(1)", "../../../etc/passwd", "com.vornique.harborhop&referrer=elsewhere",
                                "market://details?id=com.other", "", "com.vornique.\x1b[31mred", "single", "com..double",
                                "com.9starts.digit", ".com.lead", "com.trail."}) {
        SCOPED_TRACE(hostile);
        log.Clear();
        EXPECT_FALSE(IsPackageIdentifier(hostile));
        EXPECT_EQ(StoreAppPageOf(hostile), "");
        EXPECT_EQ(log.Count("not a package identifier"), 1);
    }
    EXPECT_FALSE(IsPackageIdentifier(std::string("com.") + std::string(147, 'a'))) << "longer than 150";
}

}  // namespace
