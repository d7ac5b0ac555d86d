/*
 * Plays a sound when the button on the same object is clicked, through the shared SoundManager if
 * there is one.
 */
#include "sound/ButtonSound.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "sound/SoundManager.h"

namespace Audio {

void ButtonSound::Awake()
{
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Warning("ButtonSound on " + name() + " has no button to listen to");
        return;
    }
    // The listener keeps a Ref and checks it on each click, so a click after this component is
    // gone does nothing.
    engine::Ref<ButtonSound> self(this);
    button->onClick.AddListener([self] {
        if (ButtonSound* sound = self.get()) sound->PlaySound();
    });
}

void ButtonSound::PlaySound()
{
    if (SoundManager* manager = SoundManager::inst.get()) manager->Play(soundId, false, 0.f);
}

}  // namespace Audio
