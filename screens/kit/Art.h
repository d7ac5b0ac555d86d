#pragma once
// The interface's pictures, painted in code at twice the reference size (crisp on a 1080-wide
// screen) and registered with the texture cache under "UI/Kit/...": shapes to build panels and
// buttons from, flat icons tinted by their image, and coloured pictures (coin, stars, emoji,
// the pointing hand, the logo, clouds).
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace Screens::Kit {

enum class Icon {
    Reset,
    Home,
    Hint,
    Help,
    Settings,
    Shop,
    Challenge,
    MoreGames,
    Sound,
    Music,
    Vibration,
    Close,
    Coin,
    Video,
    Lock,
    Check,
    Arrow,
    Plus,
    Star,
    Share,
    Mail,
    Heart,
    Skip,
    Clock,
};
inline constexpr Icon kAllIcons[] = {Icon::Reset,     Icon::Home,      Icon::Hint,  Icon::Help,  Icon::Settings,  Icon::Shop,
                                     Icon::Challenge, Icon::MoreGames, Icon::Sound, Icon::Music, Icon::Vibration, Icon::Close,
                                     Icon::Coin,      Icon::Video,     Icon::Lock,  Icon::Check, Icon::Arrow,     Icon::Plus,
                                     Icon::Star,      Icon::Share,     Icon::Mail,  Icon::Heart, Icon::Skip,      Icon::Clock};
const char* IconName(Icon icon);

// Hands every picture painted so far to the texture cache again (after the cache was cleared);
// the others are painted and filed when first asked for. Every builder of the kit calls it;
// calling it often costs little.
void RegisterArt();
// Paints every picture not painted yet.
void PaintAllArt();

namespace Sprites {
// A circle. Drawn whole it is a round button; sliced (see RoundCorners) it is a box with
// rounded corners of any radius.
engine::ui::Sprite Round();
// Rounded top corners only: header bands that sit on a panel's top edge.
engine::ui::Sprite RoundTop();
// A blurred rounded box, sliced, laid under panels and toasts as their drop shadow.
engine::ui::Sprite SoftShadow();
// How far the soft shadow's picture reaches past the box it shades, in reference units.
float SoftShadowReach();
// A header ribbon with folded tails, sliced across; the band is the upper part.
engine::ui::Sprite Ribbon();
// A bar of the standard width (BarWidth x BarHeight) with rounded ends, for horizontal fills.
engine::ui::Sprite BarFill();
inline constexpr float kBarWidth = 400.f, kBarHeight = 28.f;
// A triangle pointing down (the reward bar's arrow).
engine::ui::Sprite Pointer();
engine::ui::Sprite Badge();
// A small flat cloud for skies.
engine::ui::Sprite Puff();
engine::ui::Sprite Star(bool earned);
// Confetti pieces: 0 a strip, 1 a square, 2 a disc; white, coloured by the particles.
engine::ui::Sprite Confetti(int piece);
engine::ui::Sprite IconSprite(Icon icon);
engine::ui::Sprite Coin();
// The logo's car, side on, over a strip of road.
engine::ui::Sprite LogoCar();
// One bank of clouds, bulging to the right; tiles from top to bottom.
engine::ui::Sprite CloudBank();
// Cheering words for a won level's popup ("AWESOME!", "GREAT!", ...), kCheerCount of them.
engine::ui::Sprite Cheer(int variant);
}  // namespace Sprites
inline constexpr int kCheerCount = 5;

// Pictures the board shows in the world.
namespace Pictures {
// A white glove pointing up; its fingertip is at kHandTip (a fraction of the picture from its
// lower-left corner).
engine::TextureRef Hand();
inline constexpr float kHandTipX = 0.41f, kHandTipY = 0.97f;
// The word under the hand.
engine::TextureRef SwipeCaption();
// Three faces per reaction: 0 a car that was bumped (angry, dizzy, shocked), 1 a car waiting
// at the edge (bored, impatient, sleepy), 2 a driving car that blocks another (grinning, cool,
// cheeky).
const std::vector<engine::TextureRef>& EmojiFaces(int kind);
}  // namespace Pictures

}  // namespace Screens::Kit
