#include "app/Startup.h"

#include "ads/MoreGameAd_Manager.h"
#include "app/PromoServiceProcess.h"
#include "assembly/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/DataFolder.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"

namespace app {

Startup::Startup() = default;
// A service still running stops with its process object.
Startup::~Startup() = default;

bool Startup::Begin(const StartupOptions& options)
{
    const auto folder = engine::DataFolder::Resolve(options.dataDir);
    if (!engine::DataFolder::Use(folder)) return false;
    engine::Log::OpenFile(engine::DataFolder::File("vornique.log").string());
    // The content folder: VQ_CONTENT_DIR when set, else the one this build was made from.
    engine::Resources::SetRoot(VQ_DEFAULT_CONTENT_DIR);
    engine::Prefs::Open(engine::DataFolder::File(engine::Prefs::fileName));
    engine::Random::Seed(options.seed);
    // Without it the game goes on as if offline. It gets ready while the scene is built.
    if (options.promoService) promo_ = PromoServiceProcess::Launch();
    RegisterGameScenes();
    engine::Engine::Get().LoadSceneNow(kStartupScene);
    if (promo_ && !promo_->AwaitPort()) promo_.reset();
    // Before the first frame, when the manager starts its fetch.
    if (promo_)
        if (auto* manager = Ads::MoreGameAd_Manager::inst.get()) manager->ServiceURL = promo_->serviceUrl();
    return true;
}

void Startup::End()
{
    engine::Engine::Get().Reset();
    if (promo_) promo_->Stop();
    promo_.reset();
    engine::Log::CloseFile();
}

}  // namespace app
