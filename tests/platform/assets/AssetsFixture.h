#pragma once
// A fresh loader over a small catalogue: two car templates, an inactive one, and data assets
// whose texts live in memory so a test can take them away or break them.
#include <map>
#include <optional>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineTest.h"

namespace assets_test {

// Remembers where its object stood when it woke, to check that placement comes first.
class Probe : public engine::Component {
public:
    engine::Vec3 positionAtAwake{0.f};
    void Awake() override { positionAtAwake = transform().position(); }
};

struct SoundInfoRecord {
    std::string id;
    float clipVolume = 1.f;
    bool playAndLoopOnStart = false;

    static constexpr auto fields =
        engine::Fields(engine::Field("id", &SoundInfoRecord::id), engine::Field("clipVolume", &SoundInfoRecord::clipVolume),
                       engine::Field("playAndLoopOnStart", &SoundInfoRecord::playAndLoopOnStart));
};

class AssetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto& engine = engine::Engine::Get();
        engine.RegisterTemplate("Test/Car", [](engine::GameObject& root) {
            root.transform().SetLocalPosition({1, 2, 3});
            root.AddComponent<Probe>();
        });
        engine.RegisterTemplate("Test/Truck", [](engine::GameObject& root) { root.AddComponent<Probe>(); });
        engine.RegisterTemplate("Test/Sleeping", [](engine::GameObject& root) { root.SetActive(false); });

        auto& catalogue = engine::Assets::Catalogue();
        catalogue.Clear();
        catalogue.AddTemplate("Test/Car", {"Cars"});
        catalogue.AddTemplate("Test/Truck", {"Cars"});
        catalogue.AddTemplate("Test/Sleeping");
        catalogue.AddTemplate("Test/Unbuilt");  // in the catalogue, but the engine has no such template
        catalogue.AddData("Sound/Horn", "Audio/horn", {"AudioInfo"});
        catalogue.AddData("Sound/Coin", "Audio/coin", {"AudioInfo"});
        catalogue.AddData("Sound/Music", "Audio/music", {"AudioInfo"});
        texts["Audio/horn"] = R"({"id": "Horn", "clipVolume": 0.5})";
        texts["Audio/coin"] = R"({"id": "Coin"})";
        texts["Audio/music"] = R"({"id": "HomeBg", "playAndLoopOnStart": true})";

        engine::Assets::SetTextSource([this](const std::string& path) -> std::optional<std::string> {
            ++reads[path];
            auto it = texts.find(path);
            if (it == texts.end()) return std::nullopt;
            return it->second;
        });
    }

    void TearDown() override
    {
        EngineTest::TearDown();
        engine::Assets::Catalogue().Clear();
        engine::Assets::SetTextSource(nullptr);
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, int> reads;
};

}  // namespace assets_test
