/*
 * A small stage for drawing game models outside a board. The constructor creates lights and a
 * camera aimed at one point; the other methods add cars, figures, roads, trails and a floor to the
 * engine's current world; Draw then renders what is there. The objects belong to that world and
 * the Showroom keeps only a pointer to its camera, so it must be used while the world that held it
 * at construction still exists. For a transparent picture Draw renders twice and works out the
 * alpha from the difference.
 */
#include "tools/art/Showroom.h"

#include <algorithm>
#include <cmath>

#include "assembly/BoardTemplates.h"
#include "level/ArtKit.h"
#include "level/BoardArt.h"
#include "level/CarArt.h"
#include "platform/gl/Renderer.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ParticleSystem.h"
#include "themes/CarThemeParts.h"

namespace art {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;

namespace {

// Without a parent the object is placed at the root. Meshes and materials are shared references,
// so several objects can use the same one.
GameObject& Shown(const std::string& name, engine::MeshRef mesh, engine::MaterialRef material, GameObject* parent = nullptr)
{
    auto& object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object.AddComponent<engine::MeshFilter>(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>(std::move(material));
    return object;
}

engine::MaterialRef CarMaterial(int theme, int colour)
{
    // Works on a copy, because setting the texture on the shared material would repaint the other
    // cars that use it.
    auto material = ThemeSelection::CarThemeParts::Material(GamePlay::Art::kCarMaterial)->Copy();
    const int count = static_cast<int>(GamePlay::Art::CarPalette(theme).size());
    // Colours past the end of the palette wrap round: with 6 colours, 7 picks colour 1. The
    // palette must not be empty, or the remainder divides by zero.
    material->SetMainTexture(engine::TextureCache::Load(GamePlay::Art::CarTexturePath(theme, colour % count)));
    return material;
}

}  // namespace

Showroom::Showroom(const Vec3& target, float distance, float pitch, float yaw, float fieldOfView)
{
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -35, 0});
    auto& light = sun.AddComponent<engine::Light>();
    light.intensity = 0.95f;
    light.castShadows = true;
    auto& ambient = GameObject::Create("Ambient").AddComponent<engine::Light>();
    ambient.type = engine::LightType::Ambient;
    ambient.color = Vec4{0.85f, 0.9f, 1.f, 1.f};
    ambient.intensity = 0.55f;

    auto& object = GameObject::Create("ShowroomCamera");
    object.SetTag(engine::Camera::kMainCameraTag);
    // The camera backs away from the target along its own line of sight, so the target stays in
    // the middle of the picture at any pitch and yaw.
    const engine::Quat turn = math::Euler(pitch, yaw, 0);
    object.transform().SetRotation(turn);
    object.transform().SetPosition(target - turn * math::Forward() * distance);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = fieldOfView;
    camera.nearClipPlane = 1.f;
    // Grows with the distance so that the scene behind the target is not cut off: a distance of
    // 360 gives a far plane of 1440.
    camera.farClipPlane = distance * 4.f;
    camera.backgroundColor = Vec4{0.93f, 0.96f, 1.f, 1.f};
    camera_ = &object;
}

void Showroom::SetBackground(const Vec4& colour)
{
    // Matters for opaque pictures only; a transparent Draw puts its own two backgrounds in place
    // of this one.
    if (auto* camera = camera_->GetComponent<engine::Camera>()) camera->backgroundColor = colour;
}

GameObject& Showroom::Car(int theme, int cells, int colour, const Vec3& at, float yaw)
{
    auto& car =
        Shown("Car", ThemeSelection::CarThemeParts::Mesh(GamePlay::Art::CarMeshName(theme, cells)), CarMaterial(theme, colour));
    car.transform().SetPosition(at);
    car.transform().SetEulerAngles({0, yaw, 0});
    return car;
}

GameObject& Showroom::Figure(int theme, const Vec3& at, float yaw, float stride)
{
    namespace Art = GamePlay::Art;
    const auto material = Art::Outlined("Figure", 0.3f);
    auto& figure = Shown("Figure", engine::Share(Art::FigureBody(theme)), material);
    figure.transform().SetPosition(at);
    figure.transform().SetEulerAngles({0, yaw, 0});
    // The limbs are children of the figure, so this scale enlarges them and their offsets together
    // with the body.
    figure.transform().SetLocalScale(Vec3{1.4f});
    const auto leg = engine::Share(Art::FigureLeg(theme)), arm = engine::Share(Art::FigureArm(theme));
    // Arm and leg on the same side swing in opposite directions, as in walking. With stride 1,
    // side 0 has its leg at 32 degrees and its arm at -26, and side 1 the reverse; stride 0 leaves
    // the limbs hanging straight.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.f : -1.f;
        auto& l = Shown("Leg", leg, material, &figure);
        l.transform().SetLocalPosition(Art::FigureHip(theme, side == 0));
        l.transform().SetLocalEulerAngles({sign * 32.f * stride, 0, 0});
        auto& a = Shown("Arm", arm, material, &figure);
        a.transform().SetLocalPosition(Art::FigureShoulder(theme, side == 0));
        a.transform().SetLocalEulerAngles({-sign * 26.f * stride, 0, 0});
    }
    return figure;
}

void Showroom::Road(int theme, const Vec3& at, int pieces)
{
    namespace Art = GamePlay::Art;
    auto material = Art::Painted("Road");
    material->SetMainTexture(engine::TextureCache::Load(Art::RoadTexturePath(theme)));
    const auto straight = engine::Share(Art::RoadStraight());
    // Pivots are 10 apart and start one piece in, since each piece reaches back from its pivot: 3
    // pieces have pivots 10, 20 and 30 beyond `at`.
    for (int i = 0; i < pieces; ++i) {
        auto& piece = Shown("Road", straight, material);
        // A piece runs along -z from its pivot.
        piece.transform().SetPosition(at + Vec3{0, 0, 10.f * static_cast<float>(i + 1)});
    }
    // Placed at the middle of the run, 15 along for 3 pieces.
    auto& arrow = Shown("Arrow", engine::Share(Art::RoadArrow()), Art::Painted("Arrow"));
    arrow.transform().SetPosition(at + Vec3{0, 0, 5.f * static_cast<float>(pieces)});
}

GameObject& Showroom::TrailRun(int theme, const Vec3& from, const Vec3& to, float seconds)
{
    const Vec3 way = to - from;
    // Yaw is measured from +z towards +x: a way along +z gives 0 degrees, one along +x gives 90.
    const float yaw = glm::degrees(std::atan2(way.x, way.z));
    auto& car = Car(1, 3, 1, from, yaw);
    // As a child of the car, the emitter is carried along with it and turned to its heading, 13
    // units back from the car's pivot.
    auto& trail = GameObject::Create("Trail", &car.transform());
    trail.transform().SetLocalPosition({0, 0.5f, -13.f});
    auto& particles = trail.AddComponent<engine::ParticleSystem>();
    GamePlay::Art::DressTrail(particles, theme);
    particles.Play();
    // Drive the car along and let the trail settle behind it, a thirtieth of a second at a time.
    const int steps = std::max(1, static_cast<int>(seconds * 30.f));
    // Moving and simulating in turn spreads the particles along the path; one jump to the end
    // would not. 1.5 seconds make 45 steps, and at least one is taken however short the time.
    // Counting from 1 to steps puts the car exactly on `to` at the end.
    for (int i = 1; i <= steps; ++i) {
        car.transform().SetPosition(from + way * (static_cast<float>(i) / static_cast<float>(steps)));
        particles.Simulate(1.f / 30.f);
    }
    particles.Stop();
    return car;
}

void Showroom::Floor(const Vec4& colour, float radius)
{
    auto& floor =
        Shown("Floor", engine::Share(engine::MeshBuilder::Cylinder(radius, 1.f, 40)), GamePlay::Art::Painted("Floor", colour));
    floor.transform().SetPosition({0, -0.5f, 0});
}

std::optional<engine::Image> Showroom::Draw(engine::gl::Renderer& renderer, int width, int height, bool transparent)
{
    // The screen size is set before rendering so that it agrees with the picture's width and
    // height.
    engine::Screen::SetSize(width, height);
    auto* camera = camera_->GetComponent<engine::Camera>();
    if (!transparent) {
        renderer.Render(width, height);
        return renderer.Capture();
    }
    // Both renders must show the same scene, with nothing but the background changed, or the
    // difference would not measure coverage. The camera is left with the white background
    // afterwards.
    camera->backgroundColor = Vec4{0.f, 0.f, 0.f, 1.f};
    renderer.Render(width, height);
    auto onBlack = renderer.Capture();
    camera->backgroundColor = Vec4{1.f};
    renderer.Render(width, height);
    auto onWhite = renderer.Capture();
    if (!onBlack || !onWhite) return std::nullopt;
    // Over black a pixel is c·a, over white c·a + (1 - a): their difference gives the coverage.
    engine::Image out = *onBlack;
    // A pixel with 100 in each channel on black and 228 on white differs by 128, so coverage is 1
    // - 128 / 255, about 0.498. The colour is restored as 100 / 0.498, stored as 200, and alpha
    // becomes 127.
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        float covered = 0.f;
        for (int c = 0; c < 3; ++c)
            covered += 1.f - (static_cast<float>(onWhite->rgba[i + c]) - static_cast<float>(onBlack->rgba[i + c])) / 255.f;
        // Averages the three channels to even out rounding in the captures. Where nothing is
        // covered the colour is set to 0, which avoids dividing by zero.
        const float a = std::clamp(covered / 3.f, 0.f, 1.f);
        for (int c = 0; c < 3; ++c)
            out.rgba[i + c] =
                static_cast<std::uint8_t>(a > 0.f ? std::clamp(static_cast<float>(onBlack->rgba[i + c]) / a, 0.f, 255.f) : 0.f);
        out.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
    }
    return out;
}

}  // namespace art
