// A process that ends with objects still alive, as a game does when its window closes without a
// reset: the objects go with the engine at exit, and every handle in them must still find the
// registry. Run under the sanitizer preset, a use after free here fails the test.
#include <cstdio>

#include "platform/routine/Routine.h"
#include "platform/scene/Engine.h"

namespace {

class Holder : public engine::Component {
public:
    engine::Ref<engine::GameObject> other;
    void Start() override { StartCoroutine(Wait()); }
    engine::Routine Wait() { co_await engine::WaitForSeconds(100.f); }
};

}  // namespace

int main()
{
    auto& parent = engine::GameObject::Create("parent");
    auto& child = engine::GameObject::Create("child", &parent.transform());
    parent.AddComponent<Holder>().other = &child;
    child.AddComponent<Holder>().other = &parent;
    engine::DontDestroyOnLoad(parent);
    for (int i = 0; i < 3; ++i) engine::Engine::Get().Frame(1.f / 60.f);
    std::puts("exiting with live objects");
    return 0;
}
