#pragma once
// The mesh a scene object shows; its MeshRenderer draws it.
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshRef mesh) : mesh_(std::move(mesh)) {}

    const MeshRef& mesh() const { return mesh_; }
    void SetMesh(MeshRef mesh) { mesh_ = std::move(mesh); }

private:
    MeshRef mesh_;
};

}  // namespace engine
