/*
 * Draws textured meshes into a small square picture in software. The models are measured first, in
 * the world and then in the view, because the scale that fits them must be known before anything
 * is drawn. Triangles then go through a depth test into a grid finer than the picture, beside a
 * separate layer for the ground shadow, and the grid is finally averaged down to pixels. The
 * projection is parallel, so depth and texture coordinates interpolate linearly across a triangle
 * without perspective correction.
 */
#include "themes/ThemeIconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ThemeSelection {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Samples per pixel along each side: the edges come out smooth.
constexpr int kSamples = 2;
const Vec3 kShadowColour{0.04f, 0.1f, 0.18f};

// The viewer's three axes, unit length and at right angles, so projecting is three dot products
// and keeps world lengths. Yaw 0 and pitch 0 give right (1,0,0), up (0,1,0) and toViewer (0,0,1).
struct ViewFrame {
    Vec3 right, up, toViewer;

    static ViewFrame Of(const IconView& view)
    {
        const float yaw = glm::radians(view.yaw), pitch = glm::radians(view.pitch);
        const Vec3 d{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
        // Pitch must stay short of 90 degrees either way: looking straight along the world's up
        // axis, the cross product is zero and has no direction to normalise.
        const Vec3 r = glm::normalize(glm::cross(Vec3{0, 1, 0}, d));
        return {r, glm::cross(d, r), d};
    }
    // x right, y up, z towards the viewer.
    Vec3 Project(const Vec3& world) const { return {glm::dot(world, right), glm::dot(world, up), glm::dot(world, toViewer)}; }
};

struct Corner {
    Vec3 at;  // picture samples across and up, depth towards the viewer
    Vec3 normal;
    Vec2 uv;
    Vec4 colour;
};

Vec4 Texel(const engine::Texture& texture, int x, int y)
{
    const int w = texture.width(), h = texture.height();
    if (texture.wrap == engine::TextureWrap::Repeat) {
        // The second remainder is for negative coordinates, since C++ keeps the sign: with w = 4,
        // x = -1 gives -1, then 3, the last column.
        x = ((x % w) + w) % w;
        y = ((y % h) + h) % h;
    } else {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
    }
    const std::uint8_t* p = &texture.pixels()[static_cast<std::size_t>((y * w + x) * 4)];
    constexpr float k = 1.f / 255.f;
    return {static_cast<float>(p[0]) * k, static_cast<float>(p[1]) * k, static_cast<float>(p[2]) * k,
            static_cast<float>(p[3]) * k};
}

Vec4 Sample(const engine::Texture& texture, Vec2 uv)
{
    // Texel centres sit at half positions, hence the half subtracted. With a width of 4, u = 0.5
    // gives x = 1.5, so texels 1 and 2 are blended equally.
    const float x = uv.x * static_cast<float>(texture.width()) - 0.5f;
    const float y = uv.y * static_cast<float>(texture.height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    if (texture.filter == engine::TextureFilter::Point) return Texel(texture, x0, y0);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const Vec4 bottom = glm::mix(Texel(texture, x0, y0), Texel(texture, x0 + 1, y0), fx);
    const Vec4 top = glm::mix(Texel(texture, x0, y0 + 1), Texel(texture, x0 + 1, y0 + 1), fx);
    return glm::mix(bottom, top, fy);
}

// Twice the signed area of the triangle a, b, p; zero when p lies on the line through a and b. The
// sign tells the side, and flips with the winding.
float Edge(const Vec3& a, const Vec3& b, float px, float py) { return (px - a.x) * (b.y - a.y) - (py - a.y) * (b.x - a.x); }

// The samples of the picture before they are averaged into pixels.
class Raster {
public:
    // Minus infinity marks a sample no model has touched: any real depth beats it, and Resolve
    // reads it as "not covered".
    explicit Raster(int side)
        : side_(side),
          colour_(static_cast<std::size_t>(side * side), Vec3{0.f}),
          depth_(static_cast<std::size_t>(side * side), -std::numeric_limits<float>::infinity()),
          shadow_(static_cast<std::size_t>(side * side), 0.f)
    {}

    int side() const { return side_; }

    // The board's light: soft sky light, and a sun from the viewer's upper left.
    void Triangle(const Corner& a, const Corner& b, const Corner& c, const IconPart& part, const Vec3& toLight,
                  const Vec3& toViewer)
    {
        float area = Edge(a.at, b.at, c.at.x, c.at.y);
        // A triangle seen edge-on or collapsed to a line covers nothing, and its area is the
        // divisor of the weights below.
        if (std::fabs(area) < 1e-6f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.at.x, b.at.x, c.at.x}))));
        const int x1 = std::min(side_ - 1, static_cast<int>(std::ceil(std::max({a.at.x, b.at.x, c.at.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.at.y, b.at.y, c.at.y}))));
        const int y1 = std::min(side_ - 1, static_cast<int>(std::ceil(std::max({a.at.y, b.at.y, c.at.y}))));
        for (int y = y0; y <= y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                // Dividing by the signed area makes inside weights positive for both windings, so
                // back faces are drawn too. For corners (0,0), (4,0), (0,4) and the point (1,1),
                // area is -16 and the weights are 0.5, 0.25 and 0.25.
                const float w0 = Edge(b.at, c.at, px, py) / area;
                const float w1 = Edge(c.at, a.at, px, py) / area;
                const float w2 = 1.f - w0 - w1;
                if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
                const float depth = w0 * a.at.z + w1 * b.at.z + w2 * c.at.z;
                const std::size_t i = Index(x, y);
                // Larger is nearer. At equal depth the earlier triangle stays, so the order of the
                // parts decides between coinciding surfaces.
                if (depth <= depth_[i]) continue;
                depth_[i] = depth;
                colour_[i] = Shade(w0, w1, w2, a, b, c, part, toLight, toViewer);
            }
        }
    }

    // A soft dark ellipse on the ground under the models.
    void Shadow(Vec2 centre, Vec2 radii, float alpha)
    {
        if (alpha <= 0.f || radii.x <= 0.f || radii.y <= 0.f) return;
        const int x0 = std::max(0, static_cast<int>(centre.x - radii.x)),
                  x1 = std::min(side_ - 1, static_cast<int>(centre.x + radii.x) + 1);
        const int y0 = std::max(0, static_cast<int>(centre.y - radii.y)),
                  y1 = std::min(side_ - 1, static_cast<int>(centre.y + radii.y) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Dividing by the radii turns the ellipse into a unit circle, so r is 1 on its rim
                // in every direction.
                const Vec2 d = (Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre) / radii;
                const float r = glm::length(d);
                // Full strength up to r = 0.45, then a smooth fade: with alpha 0.28, r = 0.725 is
                // halfway and gives 0.14. The value replaces what was there, so overlapping
                // shadows would not add up.
                if (r < 1.f) shadow_[Index(x, y)] = alpha * (1.f - glm::smoothstep(0.45f, 1.f, r));
            }
    }

    // Averages each square of samples into one pixel (premultiplied, so edges do not darken).
    engine::Texture Resolve(const std::string& name, int size) const
    {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
        const float weight = 1.f / static_cast<float>(kSamples * kSamples);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                Vec3 premultiplied{0.f};
                float alpha = 0.f;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const std::size_t i = Index(x * kSamples + sx, y * kSamples + sy);
                        const bool covered = depth_[i] > -std::numeric_limits<float>::infinity();
                        // A model hides the shadow behind it completely; the shadow counts only in
                        // samples left uncovered.
                        const float a = covered ? 1.f : shadow_[i];
                        premultiplied += (covered ? colour_[i] : kShadowColour) * a;
                        alpha += a;
                    }
                premultiplied *= weight;
                alpha *= weight;
                // Back to straight colour for the texture. One red sample among four empty ones'
                // places, three of them clear, gives alpha 0.25 and still full red. A wholly clear
                // pixel has nothing to divide by and takes the shadow's colour.
                const Vec3 straight = alpha > 0.f ? premultiplied / alpha : kShadowColour;
                auto* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
                p[0] = engine::ToByte(straight.r);
                p[1] = engine::ToByte(straight.g);
                p[2] = engine::ToByte(straight.b);
                p[3] = engine::ToByte(alpha);
            }
        return engine::Texture(name, size, size, std::move(rgba));
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * side_ + x); }

    static Vec3 Shade(float w0, float w1, float w2, const Corner& a, const Corner& b, const Corner& c, const IconPart& part,
                      const Vec3& toLight, const Vec3& toViewer)
    {
        // Only the colour of this product is used in the end; its alpha is dropped, as a covered
        // sample counts as opaque.
        Vec4 base = (w0 * a.colour + w1 * b.colour + w2 * c.colour) * part.tint;
        if (part.texture) base *= Sample(*part.texture, (w0 * a.uv + w1 * b.uv + w2 * c.uv) * part.textureScale);
        Vec3 n = w0 * a.normal + w1 * b.normal + w2 * c.normal;
        const float length = glm::length(n);
        // Blending unit normals shortens them, and opposite ones can cancel to zero; such a point
        // is lit as if it faced up.
        n = length > 0.f ? n / length : Vec3{0, 1, 0};
        // Thin parts are seen from either side: light the side that faces the viewer.
        if (glm::dot(n, toViewer) < 0.f) n = -n;
        // Ranges from 0.38 for a surface facing down to 0.5 for one facing up.
        const float sky = 0.5f * (0.88f + 0.12f * n.y);
        // The offset lets sunlight reach a little past the edge of the lit side: a surface at
        // right angles to the sun still gets 0.144, and it ends at a dot product of -0.25. Facing
        // the sun, sky and sun together exceed 1, hence the clamp below.
        const float sun = 0.72f * std::clamp((glm::dot(n, toLight) + 0.25f) / 1.25f, 0.f, 1.f);
        return glm::clamp(Vec3(base) * (sky + sun), Vec3{0.f}, Vec3{1.f});
    }

    int side_;
    std::vector<Vec3> colour_;
    std::vector<float> depth_;
    std::vector<float> shadow_;
};

}  // namespace

engine::Texture PaintModel(const std::string& name, const std::vector<IconPart>& parts, const IconView& view)
{
    const ViewFrame frame = ViewFrame::Of(view);
    const int side = std::max(view.size, 1) * kSamples;
    Raster raster(side);

    // Where everything lands in the view, to fit it into the picture.
    Vec3 worldMin{std::numeric_limits<float>::max()}, worldMax{std::numeric_limits<float>::lowest()};
    for (const IconPart& part : parts) {
        if (!part.mesh) continue;
        for (const Vec3& p : part.mesh->positions) {
            const Vec3 w = Vec3(part.transform * Vec4(p, 1.f));
            worldMin = glm::min(worldMin, w);
            worldMax = glm::max(worldMax, w);
        }
    }
    // The bounds are still inverted when no part had a vertex, so there is nothing to fit and the
    // untouched grid resolves to a clear picture.
    if (worldMin.x > worldMax.x) return raster.Resolve(name, view.size);

    // The shadow's footprint, a little wider than the models, counts towards the fit.
    const Vec3 centre = (worldMin + worldMax) * 0.5f;
    const Vec3 half = (worldMax - worldMin) * 0.5f * 1.1f;
    Vec2 viewMin{std::numeric_limits<float>::max()}, viewMax{std::numeric_limits<float>::lowest()};
    Vec2 footMin = viewMin, footMax = viewMax;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            // The footprint lies at the models' lowest height, so the shadow touches the ground
            // under them even when some parts float higher.
            const Vec3 p = frame.Project({centre.x + sx * half.x, worldMin.y, centre.z + sz * half.z});
            footMin = glm::min(footMin, Vec2(p));
            footMax = glm::max(footMax, Vec2(p));
        }
    viewMin = footMin;
    viewMax = footMax;
    for (const IconPart& part : parts) {
        if (!part.mesh) continue;
        for (const Vec3& p : part.mesh->positions) {
            const Vec2 v = Vec2(frame.Project(Vec3(part.transform * Vec4(p, 1.f))));
            viewMin = glm::min(viewMin, v);
            viewMax = glm::max(viewMax, v);
        }
    }
    // The floor keeps the division below finite when everything projects to a single point.
    const Vec2 extent = glm::max(viewMax - viewMin, Vec2{1e-4f});
    // One scale for both axes keeps the proportions; the longer side fills what the margins leave.
    // A size of 256 makes side 512, and a margin of 0.06 leaves about 450 samples.
    const float scale = static_cast<float>(side) * (1.f - 2.f * view.margin) / std::max(extent.x, extent.y);
    const Vec2 middle = (viewMin + viewMax) * 0.5f;
    const auto toSamples = [&](const Vec3& v) {
        // Depth stays in world units, as it is only compared with other depths.
        return Vec3{(v.x - middle.x) * scale + static_cast<float>(side) / 2,
                    (v.y - middle.y) * scale + static_cast<float>(side) / 2, v.z};
    };

    const Vec3 footCentre = toSamples(Vec3((footMin + footMax) * 0.5f, 0.f));
    raster.Shadow(Vec2(footCentre), (footMax - footMin) * 0.5f * scale, view.shadowAlpha);

    // Built from the viewer's axes plus world up, so the light stays at the viewer's left whatever
    // the yaw.
    const Vec3 toLight = glm::normalize(-0.45f * frame.right + 0.8f * Vec3{0, 1, 0} + 0.45f * frame.toViewer);
    for (const IconPart& part : parts) {
        if (!part.mesh) continue;
        const engine::Mesh& mesh = *part.mesh;
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling,
        // where the plain matrix would tilt them. The part's transform must be invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        std::vector<Corner> corners(mesh.positions.size());
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vec3 world = Vec3(part.transform * Vec4(mesh.positions[i], 1.f));
            corners[i].at = toSamples(frame.Project(world));
            corners[i].normal = i < mesh.normals.size() ? glm::normalize(normalMatrix * mesh.normals[i]) : Vec3{0, 1, 0};
            corners[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{0.f};
            corners[i].colour = mesh.hasColors() && i < mesh.colors.size() ? mesh.colors[i] : Vec4{1.f};
        }
        // Written as t + 2 < size so that an incomplete last triple is ignored and an empty list
        // does not wrap below zero.
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            if (a >= corners.size() || b >= corners.size() || c >= corners.size()) continue;
            raster.Triangle(corners[a], corners[b], corners[c], part, toLight, frame.toViewer);
        }
    }
    return raster.Resolve(name, view.size);
}

}  // namespace ThemeSelection
