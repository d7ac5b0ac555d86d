/*
 * Chooses a card template by the entry's category and passes it with the request to the base
 * spawner; the overrides supply the copy's parent and hand the entry to its card component.
 */
#include "themes/ThemeItemSpawner.h"

#include "platform/core/Errors.h"

namespace AddressableManager {

void ThemeItemSpawner::SpawnItem(const ThemeItemClass& request)
{
    using ThemeSelection::ItemType;
    switch (request.ShopItemData.itemType) {
    case ItemType::Car: SpawnObject(carThemeItem, request); return;
    case ItemType::Environment: SpawnObject(environmentThemeItem, request); return;
    case ItemType::Road: SpawnObject(roadThemeItem, request); return;
    case ItemType::Trail: SpawnObject(trailThemeItem, request); return;
    case ItemType::Charecter: SpawnObject(charecterThemeItem, request); return;
    }
    // Reached only by a value outside the enum, since the five cases return.
    throw engine::OutOfRange("itemType", request.ShopItemData.itemType);
}

engine::Transform* ThemeItemSpawner::ParentFor(const ThemeItemClass& request) const
{
    return request.Parent ? &request.Parent->transform() : nullptr;
}

void ThemeItemSpawner::Setup(engine::GameObject& copy, const ThemeItemClass& request)
{
    // Inactive children are searched too, and only the first card found gets the entry.
    for (auto* component : copy.GetComponentsInChildren<engine::Component>(true))
        if (auto* card = dynamic_cast<ThemeItemCard*>(component)) {
            card->SetShopItemData(request.ShopItemData);
            return;
        }
}

}  // namespace AddressableManager
