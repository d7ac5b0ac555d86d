#pragma once
// Merges the static meshes under its object into one mesh with a part per material, 8 seconds
// after it starts (once the scenery has settled), so the scenery draws in a few calls.
#include "platform/render/MeshCombiner.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Screens {

class CombineMeshOnStart : public engine::Component {
public:
    static constexpr float kDelaySeconds = 8.f;

    // What becomes of the merged children: they go (neither kept inactive nor kept without renderers).
    engine::MeshCombiner::MergedObjects mergedObjects = engine::MeshCombiner::MergedObjects::Destroy;

    void Start() override;
    // The number of meshes merged.
    int merged() const { return merged_; }

private:
    engine::Routine Combine();
    int merged_ = 0;
};

}  // namespace Screens
