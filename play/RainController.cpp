#include "play/RainController.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/ParticleSystem.h"

namespace GamePlay {

void RainController::Awake()
{
    Expose(kWeatherCheck, [this] { CheckWeather(); });
}

void RainController::Start()
{
    _time = engine::Time::time();
    _rainStartStopTime = engine::Random::Range(25, 35);
    SetRain(false);
    InvokeRepeating(kWeatherCheck, 5.f, 5.f);
}

void RainController::SetRain(bool on)
{
    // Drops already falling finish their fall.
    if (rain) rain->rateOverTime = on ? static_cast<float>(_rainParticleCount) : 0.f;
    if (rainDropRing) rainDropRing->rateOverTime = on ? static_cast<float>(_rainDropParticle) : 0.f;
}

void RainController::CheckWeather()
{
    // Whole seconds; a hair of slack keeps a check that lands on a whole second from rounding down.
    const int elapsed = static_cast<int>(std::floor(engine::Time::time() - _time + 1e-4));
    if (elapsed <= _rainStartStopTime) return;
    _isRainStart = !_isRainStart;
    SetRain(_isRainStart);
    _rainStartStopTime = _isRainStart ? engine::Random::Range(110, 130) : engine::Random::Range(25, 35);
    _time = engine::Time::time();
}

}  // namespace GamePlay
