#pragma once
// What the theme cards' pictures show: each category's own models (car bodies in their colours,
// a scene's diorama, road pieces in the road's texture, a car with its trail, a pedestrian).
namespace GamePlay {

void RegisterThemeIconModels();

}  // namespace GamePlay
