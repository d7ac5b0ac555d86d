/*
 * Tells the loader, by object id, when a copy is destroyed.
 */
#include "platform/assets/AssetInstance.h"

#include "platform/assets/AssetLoader.h"

namespace engine {

void AssetInstance::OnDestroy() { AssetLoader::Get().OnCopyDestroyed(gameObject().id()); }

}  // namespace engine
