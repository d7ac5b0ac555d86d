#pragma once
// Weather for scenes that have it: a short dry spell, then a longer shower, over and over.
#include "platform/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace GamePlay {

class RainController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> rain;
    engine::Ref<engine::ParticleSystem> rainDropRing;
    double _time = 0.0;  // game seconds at which the current dry spell or shower began
    bool _isRainStart = false;
    static constexpr int _rainParticleCount = 100;
    static constexpr int _rainDropParticle = 125;
    int _rainStartStopTime = 30;

    static constexpr const char* kWeatherCheck = "CheckWeather";

    void Awake() override;
    void Start() override;
    void CheckWeather();

private:
    void SetRain(bool on);
};

}  // namespace GamePlay
