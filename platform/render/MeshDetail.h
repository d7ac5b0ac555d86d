#pragma once
// A coarser copy of a mesh, for frames short of time: far fewer triangles where the eye cannot
// tell (bevels and round parts a pixel or two across), the same outline and colours.
#include <optional>

#include "platform/render/Mesh.h"

namespace engine {

// Each sub-mesh simplified on its own, no surface moving by more than `maxError` (in the mesh's
// units), towards `keep` of its triangles. Vertices at one position with different normals,
// uv or colours (a hard edge, a part's border) stay a seam that moves only along itself. Where
// a flat face has swallowed the rounding beside it, its corners get the face's own normal, so
// it is shaded as flat as it now is. None when the mesh is too small to gain from it.
std::optional<Mesh> SimplifiedMesh(const Mesh& mesh, float maxError, float keep = 0.1f);

}  // namespace engine
