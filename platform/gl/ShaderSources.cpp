/*
 * Holds the GLSL text for meshes, outlines, shadows, sprites, the interface and the final copy to
 * the window. The mesh pair is compiled in variants: SHADOW_TAPS and VERTEX_LIGHT must both be
 * defined, since GLSL ES rejects an undefined name in #if, and both stages need the same values so
 * that outputs match inputs. Mesh, outline and shadow shaders agree on the attribute locations
 * they share; sprites and the interface have layouts of their own.
 */
#include "platform/gl/ShaderSources.h"

namespace engine::gl::shaders {

// A mat4 takes four locations and a mat3 three, so aWorld fills 4 to 7, aNormalMatrix 8 to 10, and
// the instance colour follows at 11. With uWorldUv at 4, a point at world x 10 gets u = 2.5 before
// tiling. The wrapped light gives 1 for a face towards the sun, 0.2 for one edge-on (0.25 / 1.25)
// and 0 from a dot product of -0.25 down. The arrays and the loop hold two suns, as kMaxSuns does,
// and the light sum must stay the same as in the fragment shader.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aWorld;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aInstanceColor;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;  // tiling xy, offset zw
uniform float uWorldUv;  // > 0: uv from the world's x and z, one repeat per this many units
uniform float uShadowNormalOffset;  // world units: lifts the shadow lookup off its own surface

out vec2 vUv;
out vec4 vColor;
#if SHADOW_TAPS > 0
out vec4 vShadowPosition;
#endif
out vec3 vWorld;
#if VERTEX_LIGHT
// Lit at the corners: the same light on a flat face, a little less round on a curved one.
uniform int uLit;
uniform vec3 uAmbient;
uniform int uSunCount;
uniform vec3 uSunToLight[2];
uniform vec3 uSunRadiance[2];
out vec3 vLight;

vec3 Light(vec3 n)
{
    vec3 light = uAmbient * (0.88 + 0.12 * n.y);
    for (int i = 0; i < 2; ++i) {
        if (i >= uSunCount) break;
        light += uSunRadiance[i] * clamp((dot(n, uSunToLight[i]) + 0.25) / 1.25, 0.0, 1.0);
    }
    return light;
}
#else
out vec3 vNormal;
#endif

void main()
{
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#if VERTEX_LIGHT
    vLight = uLit == 0 ? vec3(1.0) : Light(normalize(aNormalMatrix * aNormal));
#else
    vNormal = aNormalMatrix * aNormal;
#endif
    vec2 uv = uWorldUv > 0.0 ? world.xz / uWorldUv : aUv;
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor * aInstanceColor;
#if SHADOW_TAPS > 0
    // Left out without shadows: each output is work on every triangle for a software
    // rasteriser.
    vShadowPosition = uLightViewProjection * (world + vec4(normalize(aNormalMatrix * aNormal) * uShadowNormalOffset, 0.0));
#endif
    gl_Position = uViewProjection * world;
}
)";

// Only the first sun casts shadows, and only on faces turned towards it. Points outside the shadow
// map's box count as lit, so the map's border never darkens the scene. With uShadowStrength 0.6 a
// fully hidden point keeps 0.4 of that sun's light; ambient and the second sun are untouched. The
// normal is normalised again because interpolation shortens it. Fog eases in and out: with a range
// of 20 to 60, a distance of 30 gives f = 0.25 and a fog share of about 0.16. Fog changes the
// colour but leaves alpha alone.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;

in vec2 vUv;
in vec4 vColor;
#if SHADOW_TAPS > 0
in vec4 vShadowPosition;
#endif
in vec3 vWorld;
#if VERTEX_LIGHT
in vec3 vLight;
#else
in vec3 vNormal;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uSunCount;
uniform vec3 uSunToLight[2];
uniform vec3 uSunRadiance[2];
#endif

uniform sampler2D uBaseMap;
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
#endif
uniform float uShadowStrength;  // 0: no shadow
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, end in world units from the camera; end <= start: no fog

out vec4 fragColor;

vec3 Fogged(vec3 c)
{
    if (uFogRange.y <= uFogRange.x) return c;
    float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return mix(c, uFogColor, f * f * (3.0 - 2.0 * f));
}

#if SHADOW_TAPS > 0
float SunVisibility()
{
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // Each tap is a filtered 2 x 2 comparison. Nine give a soft edge; a software rasteriser
    // runs them for every pixel, shadowed or not, so slower levels take fewer.
#if SHADOW_TAPS >= 9
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.25, p.z));
    return sum / 9.0;
#elif SHADOW_TAPS >= 4
    vec2 d = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) + texture(uShadowMap, vec3(p.xy + d, p.z)));
#else
    return texture(uShadowMap, p);
#endif
}
#endif

void main()
{
    vec4 base = texture(uBaseMap, vUv) * vColor;
#if VERTEX_LIGHT
    fragColor = vec4(Fogged(base.rgb * vLight), base.a);
#else
    if (uLit == 0) {
        fragColor = vec4(Fogged(base.rgb), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    // A little more light from the sky than from the ground.
    vec3 light = uAmbient * (0.88 + 0.12 * n.y);
    for (int i = 0; i < 2; ++i) {
        if (i >= uSunCount) break;
        float facing = dot(n, uSunToLight[i]);
        float diffuse = clamp((facing + 0.25) / 1.25, 0.0, 1.0);
        float visible = 1.0;
#if SHADOW_TAPS > 0
        if (i == 0 && uShadowStrength > 0.0 && facing > 0.0) visible = 1.0 - uShadowStrength * (1.0 - SunVisibility());
#endif
        light += uSunRadiance[i] * diffuse * visible;
    }
    fragColor = vec4(Fogged(base.rgb * light), base.a);
#endif
}
)";

// The push happens after the world matrix, so uOutlineWidth is in world units and a scaled object
// keeps the same outline width. It follows aEdgeNormal at location 12 rather than the lighting
// normal: at a hard edge the faces' own normals differ, and pushing along them would tear the
// shell open. aEdgeNormal must not be zero, as normalize has no defined result for it.
const char* const kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aWorld;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aInstanceColor;
layout(location = 12) in vec3 aEdgeNormal;

uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
uniform float uOutlineWidth;

out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;

void main()
{
    vec4 world = aWorld * vec4(aPosition, 1.0);
    world.xyz += normalize(aNormalMatrix * aEdgeNormal) * uOutlineWidth;
    vWorld = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor * aInstanceColor;
    gl_Position = uViewProjection * world;
}
)";

// The shade is applied before the fog, and the fog curve matches the mesh shader's, so a distant
// outline fades together with its surface. Alpha is 1 whatever the texture holds.
const char* const kOutlineFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uBaseMap;
uniform float uOutlineShade;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main()
{
    vec3 c = (texture(uBaseMap, vUv) * vColor).rgb * uOutlineShade;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c = mix(c, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(c, 1.0);
}
)";

// Position and world matrix sit at the mesh shader's locations 0 and 4. The normal offset is not
// applied here: it belongs to the lookup alone, and moving both would cancel its effect.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aWorld;
uniform mat4 uLightViewProjection;
void main()
{
    gl_Position = uLightViewProjection * (aWorld * vec4(aPosition, 1.0));
}
)";

// Depth is written without any help from the shader. No texture is read, so transparent parts of a
// picture still cast a shadow.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Corners arrive already in world space, so there is no world matrix. Locations 1 and 2 mean uv
// and colour here, unlike in the mesh shader, so the two cannot share a vertex array setup.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The limit is just above 1/255 (about 0.0039), so nearly invisible pixels are dropped and write
// neither colour nor depth.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// Pixels count from the bottom left: on an 800 x 600 screen, (400, 150) becomes (0, -0.5). Clip,
// parameters and mask are interpolated like the rest, so every corner of a quad must carry the
// same values.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;    // min xy, max xy in pixels; max < min: not clipped
// clip softness; 1 distance-field text, 2 a picture's shape only; soft mask on; how far a
// glyph's edge moves outwards (outlines)
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aMask;    // the soft mask's rectangle in pixels
uniform vec2 uScreenSize;
out vec2 vPixel;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out vec4 vParams;
out vec4 vMask;
void main()
{
    vPixel = aPosition;
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    vParams = aParams;
    vMask = aMask;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode is tested at 0.5 and 1.5, halfway between its values, so small interpolation errors do
// no harm. An edge shift of 0.2 moves a glyph's edge from 0.5 to 0.3, which makes it thicker. The
// floor of 0.001 on w keeps smoothstep's two edges apart. With a clip softness of 8, a pixel 2
// inside the rectangle keeps a quarter of its alpha; with 0 the cut is hard. Outside the mask's
// rectangle nothing shows, and its size is kept above zero for the division.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vPixel;
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec4 vParams;
in vec4 vMask;
uniform sampler2D uTexture;
uniform sampler2D uMask;
uniform vec4 uMaskUv;  // the mask picture's part of its texture: x, y, width, height
out vec4 fragColor;
void main()
{
    vec4 c = texture(uTexture, vUv);
    if (vParams.y > 1.5) {
        c = vec4(1.0, 1.0, 1.0, c.a);
    } else if (vParams.y > 0.5) {
        // Distance-field glyphs: 0.5 is the letter's edge; smooth over about one screen pixel.
        float d = c.r;
        float w = max(fwidth(d) * 0.7, 0.001);
        float edge = 0.5 - vParams.w;
        c = vec4(1.0, 1.0, 1.0, smoothstep(edge - w, edge + w, d));
    }
    c *= vColor;
    if (vClip.z >= vClip.x) {
        vec2 lo = vPixel - vClip.xy;
        vec2 hi = vClip.zw - vPixel;
        float inside = min(min(lo.x, lo.y), min(hi.x, hi.y));
        if (vParams.x > 0.0) c.a *= clamp(inside / vParams.x, 0.0, 1.0);
        else if (inside < 0.0) discard;
    }
    if (vParams.z > 0.5) {
        vec2 m = (vPixel - vMask.xy) / max(vMask.zw - vMask.xy, vec2(0.001));
        float shown = 0.0;
        if (m.x >= 0.0 && m.y >= 0.0 && m.x <= 1.0 && m.y <= 1.0) shown = texture(uMask, uMaskUv.xy + m * uMaskUv.zw).a;
        c.a *= shown;
    }
    if (c.a < 0.002) discard;
    fragColor = c;
}
)";

// Needs a draw of three vertices and no attributes, since positions come from gl_VertexID alone.
// The parts beyond the viewport are clipped away.
const char* const kPresentVertex = R"(#version 300 es
void main()
{
    // (-1, -1), (3, -1), (-1, 3): one triangle over the whole viewport.
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Dividing by the destination's size stretches the frame to fit it, whatever the frame's own size.
// gl_FragCoord counts from the window's corner, so this expects a viewport that starts at 0, 0.
const char* const kPresentFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uFrame;
uniform vec2 uDestinationSize;
out vec4 fragColor;
void main()
{
    fragColor = texture(uFrame, gl_FragCoord.xy / uDestinationSize);
}
)";

}  // namespace engine::gl::shaders
