#pragma once
// Everything one camera's frame draws, gathered from the scene in draw order: what a GPU
// renderer reads, and what headless tests look at.
//
// Meshes come first: opaque ones by render queue, sorting order and material (so draws that
// share a material follow each other), then transparent ones by queue, sorting order and from
// far to near. Sprites follow, by sorting order and from far to near, with depth testing
// against the meshes.
#include <array>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/BoundingBox.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine {

class Camera;

struct MeshDraw {
    MeshRef mesh;
    int subMesh = 0;
    MaterialRef material;
    Mat4 world{1.f};
    BoundingBox bounds;    // world space, of the whole mesh
    float distance = 0.f;  // of the bounds' centre, in front of the camera
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool isStatic = false;
};

struct SpriteDraw {
    TextureRef texture;  // none draws the colour alone
    Vec4 color{1.f};
    std::array<Vec3, 4> corners{};  // bottom-left, bottom-right, top-right, top-left
    std::array<Vec2, 4> uvs{};
    float distance = 0.f;
    int sortingOrder = 0;
};

struct RenderList {
    Mat4 view{1.f};
    Mat4 projection{1.f};
    Vec3 cameraPosition{0.f};
    Vec4 backgroundColor{0.f, 0.f, 0.f, 1.f};
    Vec4 fogColor{0.f, 0.f, 0.f, 1.f};
    float fogStart = 0.f, fogEnd = 0.f;  // no fog unless fogEnd > fogStart
    SceneLighting lighting;
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;

    // Active objects on the camera's layers, with enabled renderers that have something to draw.
    static RenderList Collect(const Camera& camera);
};

}  // namespace engine
