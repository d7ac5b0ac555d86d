/*
 * Answers whether a reference can be loaded by asking the shared catalogue.
 */
#include "platform/assets/AssetReference.h"

#include "platform/assets/Assets.h"

namespace engine {

bool AssetReference::RuntimeKeyIsValid() const { return !key_.empty() && Assets::Catalogue().Contains(key_); }

}  // namespace engine
