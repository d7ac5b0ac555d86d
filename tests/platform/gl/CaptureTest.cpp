// Screen capture: the renderer's last frame is what the game's screenshot key saves, under the
// name the game gives it, in the data folder's screenshots folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "platform/device/DataFolder.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshBuilder.h"
#include "tests/platform/gl/GlTestScene.h"

namespace gl_test {
namespace {

namespace fs = std::filesystem;

class Capture : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped()) return;
        folder = fs::temp_directory_path() / ("vornique-capture-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        ASSERT_TRUE(DataFolder::Use(folder));
        Prefs::UseInMemory();
        renderer->InstallScreenCapture();
        TopCamera({0.f, 0.f, 0.f, 1.f});
        Show("Red", Share(MeshBuilder::Box({40, 10, 40})), Solid({1, 0, 0, 1}), {25, 0, 25});
    }
    void TearDown() override
    {
        GlTest::TearDown();
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(Capture, TheScreenshotKeySavesTheLastFrameAsTestImageWithTheScreenSizeAndACounter)
{
    auto& managers = GameObject::Create("Managers");
    managers.AddComponent<Manager::GeneralDataManager>();
    managers.AddComponent<Manager::GameManager>();
    renderer->Attach();
    Engine::Get().Frame(kFrame);  // draws the first frame
    for (int shot = 0; shot < 2; ++shot) {
        Input::QueueKeyDown(Key::A);
        Input::QueueKeyUp(Key::A);
        Engine::Get().Frame(kFrame);
    }
    for (const char* name : {"TestImage128 x 128 0.png", "TestImage128 x 128 1.png"}) {
        SCOPED_TRACE(name);
        const auto picture = Texture::Load(folder / "screenshots" / name);
        ASSERT_TRUE(picture) << "missing in " << folder;
        EXPECT_EQ(picture->width(), kSize);
        EXPECT_EQ(picture->height(), kSize);
        // Files list rows from the top; the texture turns them over: the box is upper right.
        const Vec2 p = PixelOf(25, 25);
        EXPECT_EQ(picture->GetPixel(int(p.x), int(p.y)), (Vec4{1, 0, 0, 1}));
        EXPECT_EQ(picture->GetPixel(int(PixelOf(-25, -25).x), int(PixelOf(-25, -25).y)), (Vec4{0, 0, 0, 1}));
    }
}

TEST_F(Capture, NothingIsCapturedBeforeTheFirstFrameIsDrawn)
{
    EXPECT_FALSE(ScreenCapture::SaveToDataFolder("early.png"));
    EXPECT_TRUE(log.Contains("no screen to capture"));
    EXPECT_FALSE(fs::exists(folder / "screenshots" / "early.png"));
}

}  // namespace
}  // namespace gl_test
