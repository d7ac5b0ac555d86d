#include "app/Startup.h"

#include "app/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/DataFolder.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"

namespace app {

bool Startup::Begin(const StartupOptions& options)
{
    const auto folder = engine::DataFolder::Resolve(options.dataDir);
    if (!engine::DataFolder::Use(folder)) return false;
    engine::Log::OpenFile(engine::DataFolder::File("vornique.log").string());
    // The content folder: VQ_CONTENT_DIR when set, else the one this build was made from.
    engine::Resources::SetRoot(VQ_DEFAULT_CONTENT_DIR);
    engine::Prefs::Open(engine::DataFolder::File(engine::Prefs::fileName));
    engine::Random::Seed(options.seed);
    RegisterGameScenes();
    engine::Engine::Get().LoadSceneNow(kStartupScene);
    return true;
}

RunSummary Startup::RunHeadless(long long frames)
{
    engine::HeadlessLoop loop;
    RunSummary summary;
    summary.frames = loop.Run(frames);
    summary.gameSeconds = static_cast<double>(summary.frames) * loop.frameSeconds();
    summary.objects = engine::Engine::Get().objects().size();
    summary.scene = engine::Engine::Get().activeSceneName();
    summary.dataFolder = engine::DataFolder::Current().string();
    return summary;
}

void Startup::End()
{
    engine::Engine::Get().Reset();
    engine::Log::CloseFile();
}

}  // namespace app
