#pragma once
// The cards of the theme screen, one template per category.
#include "themes/AssetSpawner.h"
#include "themes/ShopItemData.h"

namespace AddressableManager {

struct ThemeItemClass {
    engine::Ref<engine::GameObject> Parent;  // the tab's content container
    ThemeSelection::ShopItemData ShopItemData;
};

// What a card component offers the spawner: it is handed the catalogue entry it shows.
class ThemeItemCard {
public:
    virtual ~ThemeItemCard() = default;
    virtual void SetShopItemData(const ThemeSelection::ShopItemData& item) = 0;
};

class ThemeItemSpawner : public AssetSpawner<ThemeItemSpawner, ThemeItemClass> {
public:
    engine::AssetReference carThemeItem, environmentThemeItem, roadThemeItem, trailThemeItem, charecterThemeItem;

    void SpawnItem(const ThemeItemClass& request);

protected:
    engine::Transform* ParentFor(const ThemeItemClass& request) const override;
    void Setup(engine::GameObject& copy, const ThemeItemClass& request) override;
};

}  // namespace AddressableManager
