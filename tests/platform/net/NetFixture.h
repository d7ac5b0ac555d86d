#pragma once
// Tests of the network code: a fresh data folder, and frames that wait on the real sockets of
// a local service between them.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/device/DataFolder.h"
#include "platform/net/Http.h"
#include "tests/support/EngineTest.h"

namespace net_testing {

class NetTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        root = std::filesystem::path(::testing::TempDir()) /
               ("net-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        data = root / "data";
        ASSERT_TRUE(engine::DataFolder::Use(data));
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        std::filesystem::remove_all(root);
    }

    // Runs frames until `done` holds, letting the peer answer between them; false when it
    // still does not hold after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            if (!done()) engine::net::Http::WaitForActivity(50);
        }
        return done();
    }

    std::filesystem::path root;  // holds the data folder, so a file that escaped it is seen
    std::filesystem::path data;
};

}  // namespace net_testing
