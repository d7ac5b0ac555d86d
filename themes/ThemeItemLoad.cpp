/*
 * Builds a list of cards over several frames and takes it down again on disable. OnEnable starts
 * the Fill coroutine, which compares the catalogue copy in _datas with the cards found under the
 * container, asks the spawner for the missing ones, then removes strays, sorts, fills and styles
 * the cards before showing them. No card pointer is used across a wait: Cards() reads the
 * container's children afresh. A non-empty _datas also marks the list as filled, so OnDisable must
 * clear it.
 */
#include "themes/ThemeItemLoad.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "themes/ShopThemeItemUiManager.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeIcons.h"
#include "themes/ThemeItemButtonController.h"
#include "themes/ThemeItemSpawner.h"
#include "themes/ThemeSavedDataManager.h"

namespace ThemeSelection {
namespace {

using AddressableManager::ThemeItemSpawner;

constexpr float kStepPause = 0.05f;
// A spawner swept away with its scene mid-fill leaves cards missing; they are asked for again.
constexpr int kSpawnAttempts = 3;

// A missing spawner counts as busy, so the wait in Fill lasts through a scene swap until a new one
// stands; the next attempt then asks for what was lost.
bool SpawnerIdle()
{
    const ThemeItemSpawner* spawner = ThemeItemSpawner::Instance();
    return spawner && spawner->CheckAllLoaded() && !spawner->CopiesPending();
}

}  // namespace

void ThemeItemLoad::OnEnable()
{
    // Already filled.
    if (!_datas.empty()) return;
    // An ended rent of this category is handled before its cards are built.
    if (itemType == ItemType::Car) ThemeSavedDataManager::CheckCarThemeNumber();
    // Either check may change the selected number, so both come before Fill; their results are
    // ignored because the list is built either way.
    if (itemType == ItemType::Environment) ThemeSavedDataManager::CheckSceneThemeNumber();
    StartCoroutine(Fill());
}

void ThemeItemLoad::OnDisable()
{
    for (ShopThemeItemUiManager* card : Cards()) engine::Destroy(&card->gameObject());
    _datas.clear();
    filled_ = false;
}

std::vector<ShopThemeItemUiManager*> ThemeItemLoad::Cards() const
{
    std::vector<ShopThemeItemUiManager*> cards;
    engine::ui::RectTransform* content = contentTransform.get();
    if (!content) return cards;
    for (engine::Transform* child : content->transform().children())
        if (child->gameObject().IsAlive())
            if (auto* card = child->gameObject().GetComponent<ShopThemeItemUiManager>()) cards.push_back(card);
    return cards;
}

void ThemeItemLoad::ShowContent(bool shown)
{
    if (engine::GameObject* busy = loader.get()) busy->SetActive(!shown);
    engine::ui::RectTransform* content = contentTransform.get();
    if (!content) return;
    // Faded rather than deactivated, so the cards wake and start as soon as they exist.
    auto* group = content->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &content->gameObject().AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(shown ? 1.f : 0.f);
    // Alpha changes only how the cards are drawn; these two keep hidden cards from taking presses.
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

engine::Routine ThemeItemLoad::Fill()
{
    // The busy sign while the list is made.
    filled_ = false;
    ShowContent(false);
    co_await engine::WaitForEndOfFrame{};

    // The catalogue in number order, a card for each.
    _datas = ThemeCatalogue::GetCategoryItems(itemType);
    engine::ui::RectTransform* content = contentTransform.get();
    if (!content) co_return;
    for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
        auto ready = engine::WaitUntil([] { return ThemeItemSpawner::Instance() != nullptr; });
        co_await ready;
        // Only the gaps are asked for: with entries 1 to 4 and cards 1, 2 and 4 standing, this
        // pass requests 3 alone.
        std::vector<int> shown;
        for (ShopThemeItemUiManager* card : Cards()) shown.push_back(card->shopItemData.index);
        bool asked = false;
        for (const ShopItemData& entry : _datas)
            if (std::find(shown.begin(), shown.end(), entry.index) == shown.end()) {
                ThemeItemSpawner::Instance()->SpawnItem({&content->gameObject(), entry});
                asked = true;
            }
        // If the first pass brought every card, the second finds no gap and leaves here. Cards
        // still missing after the last attempt are reported below and the list is shown without
        // them.
        if (!asked) break;
        auto idle = engine::WaitUntil([] { return SpawnerIdle(); });
        co_await idle;
    }
    // One card per theme, in number order, whatever order the copies came in.
    std::vector<ShopThemeItemUiManager*> cards = Cards();
    // Cards numbered 3, 1, 3 and 9 for a catalogue of 1 to 3 lose the second 3 and the 9; the
    // first card of a number stays.
    std::vector<int> seen;
    for (ShopThemeItemUiManager* card : cards) {
        const bool known =
            std::any_of(_datas.begin(), _datas.end(), [&](const ShopItemData& e) { return e.index == card->shopItemData.index; });
        if (!known || std::find(seen.begin(), seen.end(), card->shopItemData.index) != seen.end()) {
            engine::Destroy(&card->gameObject());
            continue;
        }
        seen.push_back(card->shopItemData.index);
    }
    // Read again, since the old vector still points at the cards just destroyed.
    cards = Cards();
    std::stable_sort(cards.begin(), cards.end(), [](const ShopThemeItemUiManager* a, const ShopThemeItemUiManager* b) {
        return a->shopItemData.index < b->shopItemData.index;
    });
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i]->transform().SetSiblingIndex(static_cast<int>(i));
    if (cards.size() < _datas.size())
        engine::Log::Error("[ThemeItemLoad] " + std::to_string(_datas.size() - cards.size()) + " of the " + ToString(itemType) +
                           " cards could not be made");

    // The cards' words and pictures, then their looks, then the list.
    co_await engine::WaitForSeconds(kStepPause);
    // The list is read again after each pause, as cards can be destroyed while the coroutine
    // waits.
    for (ShopThemeItemUiManager* card : Cards()) card->Set_Button_Data();
    co_await engine::WaitForSeconds(kStepPause);
    for (ShopThemeItemUiManager* card : Cards())
        if (auto* button = card->GetComponent<ThemeItemButtonController>()) button->Set_Button_Ui();
    co_await engine::WaitForSeconds(kStepPause);
    ShowContent(true);
    // Set before the signal, so a listener that asks filled() gets true.
    filled_ = true;
    onLoadComplete.Invoke();
}

}  // namespace ThemeSelection
