/*
 * Keeps the material slots in step with flags telling which slots hold a private copy. Setting a
 * shared material clears its flag, and asking for an own material copies it once and sets the
 * flag.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"

namespace engine {

void MeshRenderer::SetSharedMaterials(std::vector<MaterialRef> materials)
{
    materials_ = std::move(materials);
    // The old copies went with the old list, so every slot counts as shared again.
    owned_.assign(materials_.size(), false);
}

void MeshRenderer::SetSharedMaterial(MaterialRef material)
{
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    owned_.front() = false;
}

// The slot must exist. An empty slot stays empty and unflagged, so a material set there later is
// still copied on first use.
MaterialRef MeshRenderer::OwnCopy(std::size_t slot)
{
    if (!materials_[slot]) return nullptr;
    if (!owned_[slot]) {
        materials_[slot] = materials_[slot]->Copy();
        owned_[slot] = true;
    }
    return materials_[slot];
}

MaterialRef MeshRenderer::material() { return materials_.empty() ? nullptr : OwnCopy(0); }

const std::vector<MaterialRef>& MeshRenderer::materials()
{
    for (std::size_t slot = 0; slot < materials_.size(); ++slot) OwnCopy(slot);
    return materials_;
}

MeshFilter* MeshRenderer::filter() const { return GetComponent<MeshFilter>(); }

BoundingBox MeshRenderer::worldBounds() const
{
    const MeshFilter* meshFilter = filter();
    // Checked before the mesh is used, as a renderer may lack a filter or its filter a mesh.
    if (!meshFilter || !meshFilter->mesh()) return {};
    return meshFilter->mesh()->bounds.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
