// What may leave the game as a link: https pages, the support mail and the store, with package
// identifiers checked before they become part of a store address.
#include <gtest/gtest.h>

#include "flow/GeneralDataManager.h"
#include "flow/Links.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Manager;

// Device records the links it is asked to open instead of a test having to watch for them. It is
// global, so it is reset before each test.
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
    // The scheme is compared without regard to case, as the capital HTTPS shows. An allowed scheme
    // is not enough by itself: the last address starts with https but is refused for its line
    // break.
    for (const Case& c :
         {Case{"https://www.vornique.example/privacy", true}, Case{"HTTPS://www.vornique.example/", true},
          Case{"mailto:support@vornique.example?subject=Hi", true}, Case{"market://details?id=com.vornique.parking", true},
          Case{"http://www.vornique.example/", false}, Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
          Case{"intent://x#Intent;end", false}, Case{"no scheme at all", false}, Case{"", false},
          Case{"https://www.vornique.example/\nLocation: elsewhere", false}}) {
        SCOPED_TRACE(c.url);
        // Clears the links of the previous case, so that the counts below belong to this address
        // alone.
        engine::Device::Reset();
        log.Clear();
        EXPECT_EQ(OpenLink(c.url), c.opens);
        EXPECT_EQ(engine::Device::openedLinks().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(log.Count("Link refused"), c.opens ? 0 : 1);
    }
}

// A settings file cannot widen what opens: its store address of another scheme is refused with
// the rest.
TEST_F(Links, AStoreAddressOfAnotherSchemeInTheSettingsOpensNothing)
{
    auto& root = engine::GameObject::Create("GameRoot");
    auto& data = root.AddComponent<GeneralDataManager>();
    GameSettings settings;
    settings.storeAppPageAddress = "file:///data/app?id=";
    data.ApplySettings(settings);
    // The link functions take no settings argument, so the changed settings matter only if this
    // object is the shared instance.
    ASSERT_EQ(GeneralDataManager::Instance.get(), &data);
    for (const std::string& url : {StoreAppPageOf("com.vornique.harborhop"), std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(url);
        log.Clear();
        EXPECT_FALSE(OpenLink(url));
        EXPECT_EQ(log.Count("Link refused"), 1);
    }
    EXPECT_TRUE(engine::Device::openedLinks().empty());
    // The refusals above do not block the store itself: its usual scheme still opens with the
    // changed settings in place.
    EXPECT_TRUE(OpenLink("market://details?id=com.vornique.harborhop"));
}

TEST_F(Links, StorePagesAreMadeOnlyForPackageIdentifiers)
{
    EXPECT_EQ(StoreAppPageOf("com.vornique.harborhop"), "market://details?id=com.vornique.harborhop");
    // Capitals, underscores and digits inside a part are allowed, and the identifier goes into the
    // address unchanged.
    EXPECT_EQ(StoreAppPageOf("com.Vornique.Tiny_Train2"), "market://details?id=com.Vornique.Tiny_Train2");
    // An identifier needs at least two parts joined by dots. Empty parts, a part that begins with
    // a digit, and characters such as a colon, slash, ampersand or control code are each refused.
    for (const char* hostile : {"javascript:alert(1)", "../../../etc/passwd", "com.vornique.harborhop&referrer=elsewhere",
                                "market://details?id=com.other", "", "com.vornique.\x1b[31mred", "single", "com..double",
                                "com.9starts.digit", ".com.lead", "com.trail."}) {
        SCOPED_TRACE(hostile);
        log.Clear();
        EXPECT_FALSE(IsPackageIdentifier(hostile));
        EXPECT_EQ(StoreAppPageOf(hostile), "");
        // Both functions have just judged the same text, yet one line is expected, so only one of
        // them may log the refusal.
        EXPECT_EQ(log.Count("not a package identifier"), 1);
    }
    // Four characters and 147 more make 151, one over the limit, in a form that would otherwise be
    // valid.
    EXPECT_FALSE(IsPackageIdentifier(std::string("com.") + std::string(147, 'a'))) << "longer than 150";
}

}  // namespace
