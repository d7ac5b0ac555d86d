#pragma once
// What the renderer is asked to do; the defaults suit the desktop game.
namespace engine::gl {

struct RendererSettings {
    int msaaSamples = 4;  // 0 turns anti-aliasing off
    bool shadows = true;  // from the first sun that casts shadows
    int shadowMapSize = 2048;
    // Filtered comparisons per shadowed pixel: 9 a soft edge, 4 a little harder, 1 a plain
    // bilinear one.
    int shadowTaps = 9;
    bool outlines = true;  // the dark rim of materials that ask for one
    // Above 0: meshes are drawn from coarser copies (SimplifiedMesh) that stray at most this far
    // from the surface, in world units.
    float meshError = 0.f;
    // Below 1: the 3D view is drawn at this fraction of the frame's width and height and scaled
    // up under the interface, which keeps its full size.
    float renderScale = 1.f;
    // Without shadows, light worked out at the vertices rather than at each pixel: the same on
    // flat faces, a little less round on curved ones, and far cheaper for a software rasteriser.
    bool vertexLighting = false;
    float shadowStrength = 0.72f;  // how much of the sun a shadow takes away, 0..1
    float groundHeight = 0.f;      // where shadows are focused, unless the camera's CameraFit says
    float shadowReach = 900.f;     // how far from the camera shadows are drawn, world units
    bool drawInterface = true;     // off: the 3D view alone (pictures of boards)
};

}  // namespace engine::gl
