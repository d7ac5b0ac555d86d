#pragma once
// Draws its object's MeshFilter mesh: sub-mesh i with material i. A sub-mesh without a
// material is not drawn. Disabled renderers and inactive objects draw nothing.
#include <vector>

#include "platform/render/BoundingBox.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialRef material) { SetSharedMaterial(std::move(material)); }

    // The materials as given: shared with whoever else holds them.
    const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialRef> materials);
    MaterialRef sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the first material (adds one if there is none).
    void SetSharedMaterial(MaterialRef material);
    // Gives the renderer this very material, as the usual engines' material setter does: no copy.
    void SetMaterial(MaterialRef material) { SetSharedMaterial(std::move(material)); }

    // This renderer's own copy of its first material: made on first use, so changing it leaves
    // every other renderer alone. None when there is no material.
    MaterialRef material();
    // The same for every slot.
    const std::vector<MaterialRef>& materials();

    bool castShadows = true;
    bool receiveShadows = true;
    // Higher draws later among renderers of the same queue.
    int sortingOrder = 0;

    MeshFilter* filter() const;
    // The mesh's bounds in world space; empty without a mesh.
    BoundingBox worldBounds() const;

private:
    MaterialRef OwnCopy(std::size_t slot);

    std::vector<MaterialRef> materials_;
    std::vector<bool> owned_;  // slot i already holds this renderer's own copy
};

}  // namespace engine
