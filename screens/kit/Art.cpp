#include "screens/kit/Art.h"

#include "screens/kit/ArtBook.h"

namespace Screens::Kit {

void RegisterArt()
{
    // Each picture is painted when first asked for: start-up paints only what the first screens show.
    ArtBook::RefileAll();
}

void PaintAllArt()
{
    // Asking for each picture paints what is not painted yet.
    Sprites::Round();
    Sprites::RoundTop();
    Sprites::SoftShadow();
    Sprites::Ribbon();
    Sprites::BarFill();
    Sprites::Pointer();
    Sprites::Badge();
    Sprites::Puff();
    Sprites::Star(true);
    Sprites::Star(false);
    for (int piece = 0; piece < 3; ++piece) Sprites::Confetti(piece);
    for (Icon icon : kAllIcons) Sprites::IconSprite(icon);
    Sprites::Coin();
    Sprites::LogoCar();
    Sprites::CloudBank();
    Pictures::Hand();
    Pictures::SwipeCaption();
    for (int kind = 0; kind < 3; ++kind) Pictures::EmojiFaces(kind);
}

}  // namespace Screens::Kit
