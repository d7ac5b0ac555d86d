#pragma once
// Draws one camera's view of the scene (RenderList) into the bound frame: the sun's shadow map,
// opaque meshes (instanced and static batches), the outlines of those whose material asks for
// one, transparent meshes, then sprites and particles in the world.
#include <cstdint>
#include <memory>
#include <optional>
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
    int spriteDraws = 0;
    int instances = 0;
    int staticBatches = 0;
    int staticRebuilds = 0;
    int culled = 0;
};

class SceneRenderer {
public:
    // Needs a current GL ES 3 context; none (with `error` set) when the shaders do not build.
    static std::unique_ptr<SceneRenderer> Create(GpuCache& cache, const RendererSettings& settings, std::string& error);

    // Draws into `target`. `clearColor`: the first camera of a frame clears to its background,
    // later ones only the depth. Shadows are sharpest around `groundHeight`, where the camera
    // looks.
    void Draw(const RenderList& list, bool clearColor, const RenderTarget& target, float groundHeight);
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

    std::optional<LightFit> RenderShadows(const RenderList& list, const Vec3& sunDirection, float groundHeight,
                                          const DrawPlan& plan, const std::vector<StaticBatch*>& statics,
                                          const std::vector<std::size_t>& casterOffsets);
    std::vector<StaticBatch*> PrepareStatics(const DrawPlan& plan);
    void SetMaterialUniforms(const Look& look, const Material& material);
    void DrawOutlines(const RenderList& list, const DrawPlan& plan, const std::vector<StaticBatch*>& statics,
                      const std::vector<std::size_t>& opaqueOffsets);
    void DrawSprites(const RenderList& list);
    void AddQuad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, const Vec4& color, GLuint texture);
    GLuint TextureOrWhite(const TextureRef& texture);

    GpuCache& cache_;
    RendererSettings settings_;
    std::optional<ShaderProgram> mesh_, shadow_, sprite_, outline_;
    MeshUniforms meshUniforms_{};
    OutlineUniforms outlineUniforms_{};
    GLint shadowLightViewProjection_ = -1, spriteViewProjection_ = -1;
    std::unique_ptr<ShadowMap> shadowMap_;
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
