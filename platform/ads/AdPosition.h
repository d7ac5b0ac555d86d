#pragma once
// Where a banner sits: along the bottom or the top edge of the screen, across its width.
namespace engine::ads {

enum class AdPosition { Bottom, Top };

}  // namespace engine::ads
