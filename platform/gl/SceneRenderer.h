#pragma once
// Draws one camera's view of the scene (RenderList) into the bound frame: the sun's shadow map,
// opaque meshes (instanced and static batches), the outlines of those whose material asks for
// one, transparent meshes, then sprites and particles in the world.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/gl/DrawPlan.h"
#include "platform/gl/GpuCache.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/RendererSettings.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/ShadowMap.h"
#include "platform/render/RenderList.h"

namespace engine {
class ParticleSystem;
}

namespace engine::gl {

struct SceneStats {
    int meshDraws = 0;  // opaque, static and transparent calls
    int outlineDraws = 0;
    int shadowDraws = 0;
    int shadowRebuilds = 0;  // of the map of casters that stood still
    int spriteDraws = 0;
    int instances = 0;
    int staticBatches = 0;
    int staticRebuilds = 0;
    int culled = 0;
};

class SceneRenderer {
public:
    // Needs a current GL ES 3 context; none (with `error` set) when GL fails to set up. Its
    // programs are built later (BuildNext, or the first Draw); one that does not build is
    // logged once and the scene is not drawn.
    static std::unique_ptr<SceneRenderer> Create(GpuCache& cache, const RendererSettings& settings, std::string& error);

    // Draws into `target`. `clearColor`: the first camera of a frame clears to its background,
    // later ones only the depth. Shadows are sharpest around `groundHeight`, where the camera
    // looks.
    void Draw(const RenderList& list, bool clearColor, const RenderTarget& target, float groundHeight);
    // Shadows, their map and filter as `settings` say from the next frame on.
    void Apply(const RendererSettings& settings);
    // Builds one of the programs not built yet; false when there are none left. Draw builds
    // what is left, so a frame with nothing in 3D need not wait for them.
    bool BuildNext();
    // Particle systems in the world (not under a canvas), drawn with the sprites.
    void SetWorldParticles(std::vector<const ParticleSystem*> systems) { particles_ = std::move(systems); }

    const SceneStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    SceneRenderer(GpuCache& cache, const RendererSettings& settings) : cache_(cache), settings_(settings) {}

    struct StaticBatch {
        Look look;
        bool castShadows = true;
        std::uint64_t signature = 0;
        std::unique_ptr<GpuMesh> mesh;
        BoundingBox bounds;
        bool used = false;
    };
    struct SpriteVertex {
        Vec3 position;
        Vec2 uv;
        std::uint32_t color;
    };
    struct SpriteRun {
        GLuint texture;
        int firstQuad;
        int quads;
    };

    struct MeshUniforms {
        GLint viewProjection, lightViewProjection, uvTransform, lit, ambient, sunCount, sunToLight, sunRadiance, shadowStrength,
            shadowTexel, shadowNormalOffset, cameraPosition, fogColor, fogRange, worldUv;
    };
    struct OutlineUniforms {
        GLint viewProjection, uvTransform, width, shade, cameraPosition, fogColor, fogRange;
    };

    // A frame's shadow casters: those that stood still since the last frame, and the rest.
    struct CasterRun {
        const InstancedGroup* group;
        std::size_t offset;  // into the frame's instance buffer
        int count;
    };
    struct CasterSplit {
        std::vector<CasterRun> still, moving;
        std::uint64_t stillSignature = 0;
    };
    CasterSplit SplitCasters(const DrawPlan& plan, const std::function<std::size_t(const std::vector<InstanceData>&)>& append);
    std::optional<LightFit> RenderShadows(const RenderList& list, const Vec3& sunDirection, float groundHeight,
                                          const std::vector<StaticBatch*>& statics, const CasterSplit& casters);
    std::vector<StaticBatch*> PrepareStatics(const DrawPlan& plan);
    void SetMaterialUniforms(const Look& look, const Material& material);
    void DrawOutlines(const RenderList& list, const DrawPlan& plan, const std::vector<StaticBatch*>& statics,
                      const std::vector<std::size_t>& opaqueOffsets);
    void DrawSprites(const RenderList& list);
    void AddQuad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, const Vec4& color, GLuint texture);
    GLuint TextureOrWhite(const TextureRef& texture);

    GpuCache& cache_;
    RendererSettings settings_;
    struct MeshProgram {
        ShaderProgram program;
        MeshUniforms uniforms;
    };
    // The lit program of a variant: this many shadow taps (0: no shadow), or kVertexLit; none
    // when it does not build.
    static constexpr int kVertexLit = -1;  // no shadow, lit at the vertices
    const MeshProgram* MeshProgramFor(int variant);
    // The variant this frame's settings ask for, with or without the sun's shadow.
    int MeshVariant(bool shadowed) const;

    std::map<int, std::optional<MeshProgram>> meshPrograms_;
    const MeshProgram* mesh_ = nullptr;  // this frame's
    std::optional<ShaderProgram> shadow_, sprite_, outline_;
    bool buildFailed_ = false;
    OutlineUniforms outlineUniforms_{};
    GLint shadowLightViewProjection_ = -1, spriteViewProjection_ = -1;
    std::unique_ptr<ShadowMap> shadowMap_;
    // The casters that stood still (static scenery too), drawn again only when they change;
    // moving ones go over a copy of it each frame.
    std::unique_ptr<ShadowMap> stillShadows_;
    std::optional<std::uint64_t> stillSignature_;
    std::unordered_set<std::uint64_t> lastCasters_;
    GLuint shadowTexture_ = 0;  // this frame's map
    TextureName white_, particle_;
    StreamBuffer instances_{GL_ARRAY_BUFFER};
    StreamBuffer spriteVertices_{GL_ARRAY_BUFFER};
    StreamBuffer spriteIndices_{GL_ELEMENT_ARRAY_BUFFER};
    VertexArray spriteVao_;
    std::vector<std::unique_ptr<StaticBatch>> staticBatches_;
    std::vector<InstanceData> instanceData_;
    std::vector<SpriteVertex> spriteData_;
    std::vector<SpriteRun> spriteRuns_;
    std::vector<const ParticleSystem*> particles_;
    Mat4 viewProjection_{1.f};
    Vec3 cameraRight_{1.f, 0.f, 0.f}, cameraUp_{0.f, 1.f, 0.f};
    bool shadowOn_ = false;
    SceneStats stats_;
};

}  // namespace engine::gl
