#pragma once
// The renderer's shaders, GLSL ES 3.00.
namespace engine::gl::shaders {

// Lit and unlit meshes: instanced, base map with tiling, vertex and instance colours, a soft
// directional light (wrapped, so faces turned away are not flat black) over a sky-tinted
// ambient, a filtered shadow map and distance fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Toon outlines: the back faces of a mesh pushed out along its corner normals, in the surface's
// colour darkened.
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// World-space sprites and particles: textured, coloured quads.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// The interface: pixel positions, pictures or distance-field text, rectangle clipping with a
// soft edge, and an optional soft mask picture.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// A finished frame onto the window: a screen-filling triangle reading the frame's texture.
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;

inline constexpr int kMaxSuns = 2;

}  // namespace engine::gl::shaders
