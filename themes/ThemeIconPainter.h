#pragma once
// Pictures of a theme's own models for the theme cards, drawn on the processor so they exist in
// headless runs too: the parts are seen from above at a three-quarter angle, lit as the board is
// lit, with a soft shadow under them on a clear background.
//
//   std::vector<IconPart> parts{{carMesh, Mat4{1.f}, carTexture}};
//   engine::Texture picture = PaintModel("UI/ThemeIcon/CarTheme2", parts, IconView{});
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace ThemeSelection {

struct IconPart {
    IconPart(engine::MeshRef m, const engine::Mat4& placement, engine::TextureRef t = nullptr,
             engine::Vec4 colour = engine::Vec4{1.f}, engine::Vec2 tiling = engine::Vec2{1.f})
        : mesh(std::move(m)), transform(placement), tint(colour), texture(std::move(t)), textureScale(tiling)
    {}

    engine::MeshRef mesh;
    engine::Mat4 transform{1.f};  // the part's place in the picture's world
    engine::Vec4 tint{1.f};       // multiplies the vertex colours, as a material colour does
    engine::TextureRef texture;   // sampled at the mesh's uvs; none: white
    engine::Vec2 textureScale{1.f};
};

struct IconView {
    float yaw = 35.f;      // degrees the viewer stands to the right of the models' front (+z)
    float pitch = 32.f;    // degrees the view looks down
    int size = 256;        // pixels of the square picture
    float margin = 0.06f;  // fraction of the picture kept free on every side
    float shadowAlpha = 0.28f;
};

// A square RGBA picture, rows from the bottom up as every texture; empty parts leave it clear.
engine::Texture PaintModel(const std::string& name, const std::vector<IconPart>& parts, const IconView& view = {});

}  // namespace ThemeSelection
