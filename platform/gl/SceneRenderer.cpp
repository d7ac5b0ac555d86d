/*
 * Draws one camera's view of the scene with OpenGL, from a list of meshes, sprites and lights to
 * finished pixels in a render target. Draw is the main path: it finishes any shader program still
 * to be built, sorts the list into a plan, merges the static meshes, uploads the instance data in
 * one go, renders the shadow map, and then draws opaque meshes, outlines, transparent meshes and
 * sprites in that order. The passes share the view-projection matrix, the instance buffer with its
 * byte offsets, and the mesh program picked after the shadow pass, so none of them stands alone.
 * Static batches, shader variants and the shadow map of motionless casters are kept between calls
 * and remade only when their inputs change.
 */
#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/gl/ShaderSources.h"
#include "platform/render/MeshDetail.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ParticleSystem.h"

namespace engine::gl {
namespace {

// Samplers are pointed at these units once, when a program is built, so the draw code has to bind
// its textures to the same units.
constexpr int kBaseMapUnit = 0;
constexpr int kShadowUnit = 1;

TextureName SolidTexture(const Vec4& color) { return UploadTexture(Texture::Solid("white", color)); }

// A round, soft-edged dot: what a particle looks like.
TextureName SoftDot()
{
    // Pixel centres map to -1..1 on both axes. Alpha is full out to a radius of 0.55 and falls to
    // 0 at 1 along a smooth curve: at r = 0.775, a is 0.5 and the alpha 0.25 * 2 = 0.5. The
    // corners lie beyond radius 1 and stay transparent.
    Texture dot = Texture::Generate("particle", 64, 64, [](int x, int y) {
        const float dx = (float(x) + 0.5f) / 32.f - 1.f, dy = (float(y) + 0.5f) / 32.f - 1.f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::clamp((1.f - r) / 0.45f, 0.f, 1.f);
        return Vec4{1.f, 1.f, 1.f, a * a * (3.f - 2.f * a)};
    });
    // Clamping keeps filtering at one edge from mixing in texels of the opposite edge.
    dot.wrap = TextureWrap::Clamp;
    return UploadTexture(dot);
}

// A mesh whose material names the sprite shader still goes through the mesh program, only with
// lighting turned off.
bool IsUnlit(const std::string& shader) { return shader == Material::kUnlit || shader == Material::kSprite; }

// Runs for each material set-up, so it has to stay quiet after the first message. An unknown name
// is not unlit, which is why SetMaterialUniforms then draws it lit.
void WarnUnknownShader(const std::string& shader)
{
    // Shared by every renderer in the process: a name is reported once, not once per renderer.
    static std::set<std::string> warned;
    if (shader == Material::kLit || IsUnlit(shader)) return;
    if (warned.insert(shader).second) Log::Warning("Renderer: unknown shader \"" + shader + "\"; drawn as Lit");
}

}  // namespace

// Makes the fallback texture, the particle dot and the sprite vertex layout, but no shader
// program; those come from BuildNext. Returns null with `error` set when GL reported an error on
// the way.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(GpuCache& cache, const RendererSettings& settings, std::string& error)
{
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(cache, settings));
    r->Apply(settings);
    r->white_ = SolidTexture(Vec4{1.f});
    r->particle_ = SoftDot();

    r->spriteVao_ = MakeVertexArray();
    glBindVertexArray(r->spriteVao_.id());
    // Empty uploads give the buffers their names before the layout is described:
    // glVertexAttribPointer records the array buffer bound at that moment, and the index buffer
    // binding is stored in the vertex array bound above.
    r->spriteVertices_.Upload(nullptr, 0);
    r->spriteIndices_.Upload(nullptr, 0);
    constexpr auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    // Four normalised bytes: 255 reaches the shader as 1.0. AddQuad packs the colour to match.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    if (!CheckErrors("scene renderer set-up")) {
        error = "GL errors while setting up the scene renderer";
        return nullptr;
    }
    return r;
}

// Takes new settings between frames and drops only what they make stale. The comparisons with the
// old values have to come before the assignment for the mesh error, while the shadow map carries
// its own size to compare with.
void SceneRenderer::Apply(const RendererSettings& settings)
{
    // Merged again, coarser or not.
    if (settings.meshError != settings_.meshError) staticBatches_.clear();
    settings_ = settings;
    // Made again, at the new size, when next drawn.
    if (shadowMap_ && (!settings.shadows || shadowMap_->size() != settings.shadowMapSize)) {
        // Both maps go together, since the still one is copied into this one and must match its
        // size. The old still signature may stay: RenderShadows resets it when it makes the new
        // map.
        shadowMap_.reset();
        stillShadows_.reset();
    }
}

// Builds at most one program per call, so the cost can be spread out. True means a build was tried
// and another call may find more to do; false means nothing is left or a build has failed. A
// failure is final, which is what ends the loop in Draw.
bool SceneRenderer::BuildNext()
{
    if (buildFailed_) return false;
    std::string error;
    if (!shadow_) {
        shadow_ = ShaderProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error);
        if (shadow_) shadowLightViewProjection_ = shadow_->Uniform("uLightViewProjection");
    } else if (!sprite_) {
        sprite_ = ShaderProgram::Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, error);
        if (sprite_) {
            sprite_->Use();
            sprite_->SetSampler("uTexture", kBaseMapUnit);
            spriteViewProjection_ = sprite_->Uniform("uViewProjection");
        }
    } else if (!outline_) {
        outline_ = ShaderProgram::Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment, error);
        if (outline_) {
            const ShaderProgram& o = *outline_;
            outlineUniforms_ = {o.Uniform("uViewProjection"), o.Uniform("uUvTransform"),    o.Uniform("uOutlineWidth"),
                                o.Uniform("uOutlineShade"),   o.Uniform("uCameraPosition"), o.Uniform("uFogColor"),
                                o.Uniform("uFogRange")};
            o.Use();
            o.SetSampler("uBaseMap", kBaseMapUnit);
        }
    } else if (!meshPrograms_.contains(MeshVariant(settings_.shadows))) {
        MeshProgramFor(MeshVariant(settings_.shadows));
        // MeshProgramFor logs its own failure and unbinds its program, so the shared ending below
        // is not needed.
        return true;
    } else {
        return false;
    }
    glUseProgram(0);
    if (!error.empty() && !buildFailed_) {
        buildFailed_ = true;
        Log::Error("Renderer: " + error + "; the scene is not drawn");
    }
    return true;
}

// The key of a mesh program. Shadowed variants use the number of taps, held to 1..9 so that it
// cannot become 0, the key of the unshadowed per-pixel variant: 12 taps gives 9, and 0 gives 1.
// Vertex lighting counts only without shadows.
int SceneRenderer::MeshVariant(bool shadowed) const
{
    if (shadowed) return std::clamp(settings_.shadowTaps, 1, 9);
    return settings_.vertexLighting ? kVertexLit : 0;
}

// Finds a variant or compiles it on first use. Null means that it failed, and callers have to
// check for that.
const SceneRenderer::MeshProgram* SceneRenderer::MeshProgramFor(int variant)
{
    if (auto found = meshPrograms_.find(variant); found != meshPrograms_.end()) return found->second ? &*found->second : nullptr;
    std::string error;
    const bool vertexLit = variant == kVertexLit;
    // The variants share one source and differ by these defines: variant 4 gets SHADOW_TAPS 4 and
    // VERTEX_LIGHT 0, the vertex-lit one gets 0 and 1.
    const std::string defines = "#define SHADOW_TAPS " + std::to_string(vertexLit ? 0 : variant) + "\n#define VERTEX_LIGHT " +
                                (vertexLit ? "1" : "0") + "\n";
    auto program = ShaderProgram::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error, defines);
    // The slot is made before the result is checked, so a failed variant leaves an empty entry and
    // is not compiled again on later frames.
    auto& slot = meshPrograms_[variant];
    if (!program) {
        if (!buildFailed_) Log::Error("Renderer: " + error + "; the scene is not drawn");
        buildFailed_ = true;
        return nullptr;
    }
    const ShaderProgram& m = *program;
    // Filled by position: the order here has to follow the order of the fields in MeshUniforms, or
    // values would go to the wrong uniforms without any error from the compiler.
    const MeshUniforms u{m.Uniform("uViewProjection"),
                         m.Uniform("uLightViewProjection"),
                         m.Uniform("uUvTransform"),
                         m.Uniform("uLit"),
                         m.Uniform("uAmbient"),
                         m.Uniform("uSunCount"),
                         m.Uniform("uSunToLight"),
                         m.Uniform("uSunRadiance"),
                         m.Uniform("uShadowStrength"),
                         m.Uniform("uShadowTexel"),
                         m.Uniform("uShadowNormalOffset"),
                         m.Uniform("uCameraPosition"),
                         m.Uniform("uFogColor"),
                         m.Uniform("uFogRange"),
                         m.Uniform("uWorldUv")};
    m.Use();
    m.SetSampler("uBaseMap", kBaseMapUnit);
    m.SetSampler("uShadowMap", kShadowUnit);
    glUseProgram(0);
    // The move comes last, because `m` refers to the program being moved from and is not to be
    // used after it.
    slot = MeshProgram{std::move(*program), u};
    return &*slot;
}

// A material without a texture samples plain white, so it needs no shader variant of its own.
GLuint SceneRenderer::TextureOrWhite(const TextureRef& texture) { return texture ? cache_.TextureFor(texture) : white_.id(); }

// Finds or merges one batch per static group. The result has the same order and length as
// plan.statics, and Draw and DrawOutlines rely on that when they pair batch i with the material of
// group i. The pointers stay valid as the list grows, since each batch is held by a unique_ptr.
std::vector<SceneRenderer::StaticBatch*> SceneRenderer::PrepareStatics(const DrawPlan& plan)
{
    // The marks serve twice: a batch already taken cannot serve a second identical group, and Draw
    // erases those still unmarked at its end.
    for (auto& b : staticBatches_) b->used = false;
    std::vector<StaticBatch*> out;
    for (const StaticGroup& group : plan.statics) {
        auto found = std::find_if(staticBatches_.begin(), staticBatches_.end(), [&](const auto& b) {
            return !b->used && b->look == group.look && b->castShadows == group.castShadows && b->signature == group.signature;
        });
        if (found == staticBatches_.end()) {
            // Something in the group changed (or it is new): merge it again.
            auto batch = std::make_unique<StaticBatch>();
            batch->look = group.look;
            batch->castShadows = group.castShadows;
            batch->signature = group.signature;
            const Mesh merged = MergeStatic(group.members);
            // The mesh error is not part of the signature matched above, which is why Apply clears
            // the batches when it changes. Where no simplified copy comes back, the full mesh is
            // used.
            const auto coarse = settings_.meshError > 0.f ? SimplifiedMesh(merged, settings_.meshError) : std::nullopt;
            batch->mesh = std::make_unique<GpuMesh>(GpuMesh::From(coarse ? *coarse : merged));
            batch->bounds = merged.bounds;
            staticBatches_.push_back(std::move(batch));
            // Adding to the vector may move its elements, so the iterator is taken afresh.
            found = std::prev(staticBatches_.end());
            ++stats_.staticRebuilds;
        }
        (*found)->used = true;
        out.push_back(found->get());
    }
    return out;
}

// Sets what differs from one material to the next. The glUniform calls act on the program in use,
// so mesh_ must be chosen and its program current.
void SceneRenderer::SetMaterialUniforms(const Look& look, const Material& material)
{
    WarnUnknownShader(look.shader);
    const MeshUniforms& u = mesh_->uniforms;
    glUniform1i(u.lit, IsUnlit(look.shader) ? 0 : 1);
    glUniform4f(u.uvTransform, look.tiling.x, look.tiling.y, look.offset.x, look.offset.y);
    glUniform1f(u.worldUv, look.worldUv);
    glActiveTexture(GL_TEXTURE0 + kBaseMapUnit);
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(material.mainTexture()));
    // A strength of 0 switches the shadow off for meshes that do not receive it and for frames
    // without a shadow map, within the same program.
    glUniform1f(u.shadowStrength, look.receiveShadows && shadowOn_ ? settings_.shadowStrength : 0.f);
}

// Renders the casters' depth as the sun sees it and leaves the map to sample in shadowTexture_.
// Returns none, before touching GL, if nothing casts or no visible ground overlaps the scene; Draw
// then lights the frame without shadows. The instance buffer must already be uploaded, because the
// runs hold offsets into it.
std::optional<LightFit> SceneRenderer::RenderShadows(const RenderList& list, const Vec3& sunDirection, float groundHeight,
                                                     const std::vector<StaticBatch*>& statics, const CasterSplit& casters)
{
    BoundingBox scene, casterBounds;
    for (const MeshDraw& d : list.meshes) {
        scene.Encapsulate(d.bounds);
        if (d.castShadows) casterBounds.Encapsulate(d.bounds);
    }
    if (casterBounds.empty()) return std::nullopt;
    BoundingBox focus =
        VisibleGround(glm::inverse(viewProjection_), list.cameraPosition, groundHeight, scene, settings_.shadowReach);
    // Only where there is something to receive the shadow.
    focus.min = glm::max(focus.min, scene.min);
    focus.max = glm::min(focus.max, scene.max);
    if (focus.empty()) return std::nullopt;
    const LightFit fit = FitLightViewProjection(sunDirection, focus, casterBounds);

    // What stood still is drawn into a map of its own, again only when any of it changed.
    SignatureHash hash;
    // The light's matrix is part of the signature, so a changed fit redraws the still map even if
    // no caster moved.
    hash.Add(fit.viewProjection);
    hash.Add(casters.stillSignature);
    hash.Add(settings_.meshError);
    for (const StaticBatch* batch : statics)
        if (batch->castShadows) hash.Add(batch->signature);
    if (!stillShadows_ || stillShadows_->size() != shadowMap_->size()) {
        stillShadows_ = std::make_unique<ShadowMap>(shadowMap_->size());
        // A new map has no contents yet; an empty signature differs from any hash, which forces
        // the drawing below.
        stillSignature_.reset();
    }

    shadow_->Use();
    glUniformMatrix4fv(shadowLightViewProjection_, 1, GL_FALSE, glm::value_ptr(fit.viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides of the casters are written, so thin or open meshes cast a shadow whichever way
    // they face the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more so on slopes, to keep lit surfaces from
    // shadowing themselves.
    glPolygonOffset(2.f, 4.f);
    auto drawRuns = [&](const std::vector<CasterRun>& runs) {
        for (const CasterRun& run : runs) {
            const GpuMesh& mesh = cache_.MeshFor(run.group->mesh, settings_.meshError);
            mesh.Bind(instances_, run.offset);
            mesh.Draw(run.group->subMesh, run.count);
            ++stats_.shadowDraws;
        }
    };
    if (stillSignature_ != hash.value()) {
        stillShadows_->Begin();
        for (const StaticBatch* batch : statics) {
            if (!batch->castShadows) continue;
            // Static batches are already in world space and use the identity instance at offset 0.
            batch->mesh->Bind(instances_, 0);
            batch->mesh->Draw(0, 1);
            ++stats_.shadowDraws;
        }
        drawRuns(casters.still);
        stillShadows_->End();
        stillSignature_ = hash.value();
        ++stats_.shadowRebuilds;
    }
    shadowTexture_ = stillShadows_->texture();
    if (!casters.moving.empty()) {
        // Moving casters are added to a copy, so the still map remains clean for the next frame.
        // With nothing moving, the copy is skipped and the still map is sampled directly.
        stillShadows_->CopyTo(*shadowMap_);
        shadowMap_->Begin(false);
        drawRuns(casters.moving);
        shadowMap_->End();
        shadowTexture_ = shadowMap_->texture();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return fit;
}

// Sorts shadow casters into still and moving by asking whether the same mesh, part and world
// matrix was there in the previous call. A caster that stops counts as moving once more, then
// joins the still ones, and the changed signature redraws their map. The runs point into
// plan.casters, so the plan has to outlive the result.
SceneRenderer::CasterSplit SceneRenderer::SplitCasters(const DrawPlan& plan,
                                                       const std::function<std::size_t(const std::vector<InstanceData>&)>& append)
{
    CasterSplit split;
    std::unordered_set<std::uint64_t> seen;
    std::vector<InstanceData> still, moving;
    for (const InstancedGroup& g : plan.casters) {
        still.clear();
        moving.clear();
        for (const InstanceData& instance : g.instances) {
            SignatureHash key;
            key.Add(g.mesh.get());
            key.Add(g.subMesh);
            key.Add(instance.world);
            seen.insert(key.value());
            if (lastCasters_.contains(key.value())) {
                still.push_back(instance);
                // In any order: a sum of well-mixed keys.
                split.stillSignature += key.value() * 0x9E3779B97F4A7C15ull + 1;
            } else {
                moving.push_back(instance);
            }
        }
        if (!still.empty()) split.still.push_back({&g, append(still), static_cast<int>(still.size())});
        if (!moving.empty()) split.moving.push_back({&g, append(moving), static_cast<int>(moving.size())});
    }
    // Replaced only after the loop, since the loop compares with the previous call's set.
    lastCasters_ = std::move(seen);
    return split;
}

void SceneRenderer::Draw(const RenderList& list, bool clearColor, const RenderTarget& target, float groundHeight)
{
    // What is not built yet is built now: the first frame with a camera waits for it.
    while (BuildNext()) {}
    if (!shadow_ || !sprite_ || !outline_) return;
    viewProjection_ = list.projection * list.view;
    // The rows of the view matrix's rotation are the camera's axes in world space; glm indexes by
    // column first, hence [0][0], [1][0], [2][0]. Particles are built on these axes.
    cameraRight_ = glm::normalize(Vec3{list.view[0][0], list.view[1][0], list.view[2][0]});
    cameraUp_ = glm::normalize(Vec3{list.view[0][1], list.view[1][1], list.view[2][1]});
    const Frustum frustum(viewProjection_);
    const DrawPlan plan = DrawPlan::Make(list, &frustum);
    stats_.culled += plan.culled;
    const std::vector<StaticBatch*> statics = PrepareStatics(plan);
    stats_.staticBatches += static_cast<int>(statics.size());

    // Every instance of the frame in one upload: an identity for the static batches first.
    instanceData_.clear();
    instanceData_.push_back(InstanceData::Of(Mat4{1.f}, Vec4{1.f}));
    // Returns the byte offset where the items begin. With the identity in front, a first group of
    // 3 instances starts at 1 * sizeof(InstanceData) and the next at 4 * sizeof(InstanceData).
    auto append = [&](const std::vector<InstanceData>& items) {
        const std::size_t offset = instanceData_.size() * sizeof(InstanceData);
        instanceData_.insert(instanceData_.end(), items.begin(), items.end());
        return offset;
    };
    std::vector<std::size_t> opaqueOffsets, transparentOffsets;
    for (const InstancedGroup& g : plan.opaque) opaqueOffsets.push_back(append(g.instances));
    // Appends the casters' instances as well, so it has to run before the upload.
    const CasterSplit casters = SplitCasters(plan, append);
    for (const MeshDraw* d : plan.transparent)
        transparentOffsets.push_back(append({InstanceData::Of(d->world, d->material->color())}));
    instances_.Upload(instanceData_.data(), instanceData_.size() * sizeof(InstanceData));

    // The sun that casts shadows goes first: the shader shadows sun 0 only.
    std::vector<SceneLighting::Sun> suns = list.lighting.suns;
    std::stable_partition(suns.begin(), suns.end(), [](const SceneLighting::Sun& s) { return s.castShadows; });
    // Cut only after the partition, so a sun that casts shadows is not lost to the limit while
    // others are kept.
    if (suns.size() > static_cast<std::size_t>(shaders::kMaxSuns)) suns.resize(shaders::kMaxSuns);
    std::optional<LightFit> light;
    const bool sunShadows = settings_.shadows && !suns.empty() && suns.front().castShadows;
    if (sunShadows && !shadowMap_) shadowMap_ = std::make_unique<ShadowMap>(settings_.shadowMapSize);
    if (sunShadows && shadowMap_->ok()) light = RenderShadows(list, suns.front().direction, groundHeight, statics, casters);
    shadowOn_ = light.has_value();
    // Chosen by the outcome of the shadow pass, not by the setting: with shadows on but nothing
    // casting, the cheaper unshadowed variant is used.
    mesh_ = MeshProgramFor(MeshVariant(shadowOn_));
    if (!mesh_) return;

    // Bound only now, because the shadow pass draws into framebuffers of its own.
    target.BindForDrawing();
    // Clearing depth obeys the depth mask, so it has to be on first.
    glDepthMask(GL_TRUE);
    if (clearColor) {
        const Vec4& bg = list.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeps the colours already in the target, so this view is laid over them with depth of
        // its own.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    mesh_->program.Use();
    const MeshUniforms& u = mesh_->uniforms;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    const Mat4 lvp = light ? light->viewProjection : Mat4{1.f};
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lvp));
    // Two texels off the surface keeps a surface from shadowing itself.
    glUniform1f(u.shadowNormalOffset, light ? 2.f * light->width / float(shadowMap_->size()) : 0.f);
    glUniform3fv(u.ambient, 1, glm::value_ptr(list.lighting.ambient));
    std::vector<Vec3> toLight, radiance;
    for (const auto& sun : suns) {
        // The lists hold the direction the light travels in; the shader is given the direction
        // back towards the sun.
        toLight.push_back(-glm::normalize(sun.direction));
        radiance.push_back(sun.radiance);
    }
    glUniform1i(u.sunCount, static_cast<GLint>(suns.size()));
    if (!suns.empty()) {
        glUniform3fv(u.sunToLight, static_cast<GLsizei>(suns.size()), glm::value_ptr(toLight[0]));
        glUniform3fv(u.sunRadiance, static_cast<GLsizei>(suns.size()), glm::value_ptr(radiance[0]));
    }
    const float texel = shadowMap_ ? 1.f / float(shadowMap_->size()) : 0.f;
    glUniform2f(u.shadowTexel, texel, texel);
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(list.cameraPosition));
    glUniform3f(u.fogColor, list.fogColor.r, list.fogColor.g, list.fogColor.b);
    glUniform2f(u.fogRange, list.fogStart, list.fogEnd);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowOn_ ? shadowTexture_ : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view matrix mirrors z (see Camera.h)

    for (std::size_t i = 0; i < statics.size(); ++i) {
        const StaticBatch* batch = statics[i];
        SetMaterialUniforms(batch->look, *plan.statics[i].material);
        batch->mesh->Bind(instances_, 0);
        batch->mesh->Draw(0, 1);
        ++stats_.meshDraws;
    }
    for (std::size_t i = 0; i < plan.opaque.size(); ++i) {
        const InstancedGroup& g = plan.opaque[i];
        SetMaterialUniforms(g.look, *g.material);
        const GpuMesh& mesh = cache_.MeshFor(g.mesh, settings_.meshError);
        mesh.Bind(instances_, opaqueOffsets[i]);
        mesh.Draw(g.subMesh, static_cast<int>(g.instances.size()));
        ++stats_.meshDraws;
        stats_.instances += static_cast<int>(g.instances.size());
    }
    DrawOutlines(list, plan, statics, opaqueOffsets);
    if (!plan.transparent.empty()) {
        // DrawOutlines may have left its own program in use. The frame's uniforms set above are
        // kept by the mesh program and need no second upload.
        mesh_->program.Use();
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that an opaque target stays opaque: 0.5 over 1 gives 0.5
        // + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones in front, but do not hide each
        // other.
        glDepthMask(GL_FALSE);
        for (std::size_t i = 0; i < plan.transparent.size(); ++i) {
            const MeshDraw& d = *plan.transparent[i];
            SetMaterialUniforms(Look::Of(d), *d.material);
            const GpuMesh& mesh = cache_.MeshFor(d.mesh, settings_.meshError);
            mesh.Bind(instances_, transparentOffsets[i]);
            mesh.Draw(d.subMesh, 1);
            ++stats_.meshDraws;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // Batches no group asked for this frame are gone from the scene.
    std::erase_if(staticBatches_, [](const auto& b) { return !b->used; });

    DrawSprites(list);
    CheckErrors("scene drawing");
}

// Draws the outlined static and opaque meshes a second time with the outline program, reusing
// their instance offsets. It runs after the opaque pass, whose depths cover the pushed-out faces
// except at the rim. Transparent meshes get no outline.
void SceneRenderer::DrawOutlines(const RenderList& list, const DrawPlan& plan, const std::vector<StaticBatch*>& statics,
                                 const std::vector<std::size_t>& opaqueOffsets)
{
    const bool any = std::any_of(plan.opaque.begin(), plan.opaque.end(), [](const auto& g) { return g.look.outline > 0.f; }) ||
                     std::any_of(statics.begin(), statics.end(), [](const auto* b) { return b->look.outline > 0.f; });
    if (!any || !settings_.outlines) return;
    outline_->Use();
    const OutlineUniforms& u = outlineUniforms_;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(list.cameraPosition));
    glUniform3f(u.fogColor, list.fogColor.r, list.fogColor.g, list.fogColor.b);
    glUniform2f(u.fogRange, list.fogStart, list.fogEnd);
    // The back faces, pushed out: only the rim around the front faces stays in view.
    glCullFace(GL_FRONT);
    glActiveTexture(GL_TEXTURE0 + kBaseMapUnit);
    auto prepare = [&](const Look& look, const Material& material) {
        glUniform4f(u.uvTransform, look.tiling.x, look.tiling.y, look.offset.x, look.offset.y);
        glUniform1f(u.width, look.outline);
        glUniform1f(u.shade, look.outlineShade);
        glBindTexture(GL_TEXTURE_2D, TextureOrWhite(material.mainTexture()));
    };
    for (std::size_t i = 0; i < statics.size(); ++i) {
        const StaticBatch* batch = statics[i];
        if (batch->look.outline <= 0.f) continue;
        prepare(batch->look, *plan.statics[i].material);
        batch->mesh->Bind(instances_, 0);
        batch->mesh->Draw(0, 1);
        ++stats_.outlineDraws;
    }
    for (std::size_t i = 0; i < plan.opaque.size(); ++i) {
        const InstancedGroup& g = plan.opaque[i];
        if (g.look.outline <= 0.f) continue;
        prepare(g.look, *g.material);
        const GpuMesh& mesh = cache_.MeshFor(g.mesh, settings_.meshError);
        mesh.Bind(instances_, opaqueOffsets[i]);
        mesh.Draw(g.subMesh, static_cast<int>(g.instances.size()));
        ++stats_.outlineDraws;
    }
    // The transparent pass that follows relies on back faces being culled.
    glCullFace(GL_BACK);
}

// Adds four vertices and extends the last run if the texture is the same. Runs are not regrouped
// by texture, since blending depends on the order: textures A, A, B, A give three runs, starting
// at quads 0, 2 and 3.
void SceneRenderer::AddQuad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, const Vec4& color, GLuint texture)
{
    const std::uint32_t packed = PackColor(color);
    const int quad = static_cast<int>(spriteData_.size() / 4);
    for (std::size_t i = 0; i < 4; ++i) spriteData_.push_back({corners[i], uvs[i], packed});
    if (spriteRuns_.empty() || spriteRuns_.back().texture != texture) spriteRuns_.push_back({texture, quad, 0});
    ++spriteRuns_.back().quads;
}

// Gathers sprites and then particles as quads, uploads them together and draws one call per run.
// It uses the camera axes and matrix Draw has set, and the depth left by the meshes.
void SceneRenderer::DrawSprites(const RenderList& list)
{
    spriteData_.clear();
    spriteRuns_.clear();
    for (const SpriteDraw& s : list.sprites) AddQuad(s.corners, s.uvs, s.color, TextureOrWhite(s.texture));

    // Particles face the camera: far systems first, as the sprites are.
    std::vector<const ParticleSystem*> systems = particles_;
    const Vec3 forward = glm::cross(cameraUp_, cameraRight_);
    auto distance = [&](const ParticleSystem* p) { return glm::dot(p->transform().position() - list.cameraPosition, forward); };
    std::stable_sort(systems.begin(), systems.end(), [&](auto* a, auto* b) { return distance(a) > distance(b); });
    const std::array<Vec2, 4> uvs{Vec2{0.f, 0.f}, Vec2{1.f, 0.f}, Vec2{1.f, 1.f}, Vec2{0.f, 1.f}};
    for (const ParticleSystem* system : systems) {
        const bool local = system->simulationSpace == ParticleSystem::SimulationSpace::Local;
        const Mat4& toWorld = system->transform().localToWorldMatrix();
        for (const Particle& p : system->particles()) {
            // Particles simulated in local space are carried along by their system's transform;
            // the others are in world space already. The size is not scaled by the transform in
            // either case.
            const Vec3 centre = local ? Vec3(toWorld * Vec4(p.position, 1.f)) : p.position;
            const float half = p.size * 0.5f;
            const float a = glm::radians(p.rotation);
            // The camera's axes turned by the particle's rotation: at 90 degrees, right becomes
            // the camera's up, and up its left.
            const Vec3 right = (cameraRight_ * std::cos(a) + cameraUp_ * std::sin(a)) * half;
            const Vec3 up = (cameraUp_ * std::cos(a) - cameraRight_ * std::sin(a)) * half;
            AddQuad({centre - right - up, centre + right - up, centre + right + up, centre - right + up}, uvs, p.color,
                    particle_.id());
        }
    }
    if (spriteRuns_.empty()) return;

    const int quads = static_cast<int>(spriteData_.size() / 4);
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(quads) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(quads); ++q)
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    // Bound before the uploads, because an index buffer is attached to whichever vertex array is
    // current.
    glBindVertexArray(spriteVao_.id());
    spriteVertices_.Upload(spriteData_.data(), spriteData_.size() * sizeof(SpriteVertex));
    spriteIndices_.Upload(indices.data(), indices.size() * sizeof(std::uint32_t));
    // The attribute pointers live in the vertex array but point into the buffer bound when they
    // were set; the stream buffer keeps its name across uploads, so they stay right.
    sprite_->Use();
    glUniformMatrix4fv(spriteViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Sprite corners may wind either way, so neither side is culled.
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0 + kBaseMapUnit);
    for (const SpriteRun& run : spriteRuns_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        DrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                     static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t));
        ++stats_.spriteDraws;
    }
    // Left off, the mask would also keep later depth clears from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::gl
