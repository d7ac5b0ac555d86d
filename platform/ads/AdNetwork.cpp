/*
 * Plays the part of an ad network inside the game, answering load requests from the house ads.
 * Request decides the outcome at once but queues the answer through Post, and Tick delivers it at
 * the start of a later frame. Counters, the random sequence and the full-screen view now showing
 * are shared state, which Reset returns to a fresh start. Initialize has to come before Request,
 * or the load fails.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>

#include "platform/ads/FullScreenAdView.h"
#include "platform/ads/HouseAdArt.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace engine::ads {
namespace {

// Lets an answer count as due when rounding leaves the clock a hair short of its time.
constexpr double kTimeSlack = 1e-6;

}  // namespace

AdNetwork& AdNetwork::Get()
{
    static AdNetwork network;
    return network;
}

AdNetwork::AdNetwork() : random_(settings_.seed)
{
    // Answers are handed out at the start of a frame, before the game's own updates see it.
    Engine::Get().AddPhaseHandler(FramePhase::Input, [this] { Tick(); });
    Engine::Get().AddResetHandler([this] { Reset(); });
}

void AdNetwork::Configure(const AdSettings& settings)
{
    settings_ = settings.Checked();
    random_.seed(settings_.seed);
    lastCreative_ = -1;
}

void AdNetwork::Initialize(std::function<void()> done)
{
    initialized_ = true;
    // The flag is already set when the callback runs, so loads can be requested from inside it.
    Post(0.0, [done = std::move(done)] {
        if (done) done();
    });
}

void AdNetwork::Request(AdFormat format, const std::string& unitId, std::function<void(const Outcome&)> answer)
{
    FormatCounters& counted = counters_.For(format);
    ++counted.requested;
    // Runs after Request has returned, so it holds its own copies of the format, unit id and
    // callback. Counting, logging and painting come before the caller hears the outcome.
    auto finish = [this, format, unitId, answer = std::move(answer)](const Outcome& outcome) {
        FormatCounters& c = counters_.For(format);
        if (outcome.error) {
            ++c.failed;
            const LogLevel level = outcome.error->code == AdErrorCode::InvalidUnit ? LogLevel::Warning : LogLevel::Info;
            Log::Write(level, std::string("Ads: ") + ToString(format) + " load of " + QuoteForLog(unitId) +
                                  " failed: " + outcome.error->ToString());
        } else {
            ++c.filled;
            // The creative's pictures are painted now, so the show itself never waits for them.
            PicturesOf(*outcome.creative);
        }
        answer(outcome);
    };
    auto fail = [&](AdErrorCode code, std::string message, double delay) {
        Post(delay, [finish, error = AdError{code, std::move(message)}] { finish(Outcome{nullptr, false, error}); });
    };

    // These three checks come before any random draw, so a request refused here leaves the
    // sequence untouched.
    if (!initialized_) return fail(AdErrorCode::NotInitialized, "MobileAds::Initialize has not been called", 0.0);
    const UnitCheck unit = CheckUnit(unitId, format);
    if (!unit.ok) return fail(AdErrorCode::InvalidUnit, unit.problem, 0.0);
    if (settings_.noNetwork) return fail(AdErrorCode::NetworkError, "no network connection", 0.0);

    // The draws happen now, in request order, so a seed gives the same run every time.
    const bool fills = DrawFill() || unit.testUnit;
    // A fill takes a second draw for the creative and a miss takes none. The fill draw is made for
    // test units too, although they fill whatever it says.
    const HouseAd* creative = fills ? &DrawCreative() : nullptr;
    if (!fills) return fail(AdErrorCode::NoFill, "no ad to show for this request", settings_.loadLatencySeconds);
    Post(settings_.loadLatencySeconds, [finish, creative, test = unit.testUnit] {
        finish(Outcome{creative, test, std::nullopt});
    });
}

FullScreenAdView* AdNetwork::showing() const
{
    FullScreenAdView* view = showing_.get();
    // A view that has closed but is still registered counts as nothing showing.
    return view && !view->closed() ? view : nullptr;
}

void AdNetwork::SetShowing(FullScreenAdView& view) { showing_ = Ref<FullScreenAdView>(view); }

void AdNetwork::ClearShowing(const FullScreenAdView& view)
{
    // Only the registered view can clear the slot, so an older one closing late doesn't remove its
    // successor.
    if (showing_.get() == &view) showing_.Reset();
}

void AdNetwork::Post(double delaySeconds, std::function<void()> call)
{
    pending_.push_back(
        {static_cast<double>(Time::time()) + delaySeconds, Engine::Get().frameIndex(), nextOrder_++, std::move(call)});
}

void AdNetwork::Tick()
{
    const double now = Time::time();
    const std::int64_t frame = Engine::Get().frameIndex();
    // Earliest first; an answer may post more work, which waits for a later frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The frame test holds even a zero delay back: a call posted in frame 10 runs in frame 11
        // at the earliest, never inside the code that posted it.
        if (it->dueAt <= now + kTimeSlack && it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls due at the same time run in the order they were posted.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order; });
    for (Pending& p : due) Guarded("ad network answer", p.call);
}

void AdNetwork::Reset()
{
    // Waiting answers are dropped without being called. The settings stay, and reseeding from them
    // makes the next run repeat the same draws.
    pending_.clear();
    initialized_ = false;
    showing_.Reset();
    counters_ = {};
    random_.seed(settings_.seed);
    lastCreative_ = -1;
}

bool AdNetwork::DrawFill()
{
    const double value = static_cast<double>(random_() >> 11) * 0x1.0p-53;  // [0, 1)
    // The value stays below 1, so a fill rate of 1 always fills and a rate of 0 never does.
    return value < static_cast<double>(settings_.fillRate);
}

const HouseAd& AdNetwork::DrawCreative()
{
    // Never the same sister game twice in a row.
    const auto ads = HouseAds();
    const int count = static_cast<int>(ads.size());
    int index = 0;
    if (lastCreative_ < 0 || count < 2) {
        index = static_cast<int>(random_() % static_cast<std::uint64_t>(count));
    } else {
        index = static_cast<int>(random_() % static_cast<std::uint64_t>(count - 1));
        // Drawing from one fewer and stepping over the last index keeps the others equally likely.
        // With 4 ads and 1 shown last, draws 0, 1 and 2 become 0, 2 and 3.
        if (index >= lastCreative_) ++index;
    }
    lastCreative_ = index;
    return ads[static_cast<std::size_t>(index)];
}

}  // namespace engine::ads
