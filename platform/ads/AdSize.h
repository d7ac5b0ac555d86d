#pragma once
// A banner's size in dp (see AdCanvas): the standard 320 x 50, or the anchored adaptive size,
// whose height follows the width it is given (50 dp on a phone, up to 90 on a tablet).
namespace engine::ads {

class AdSize {
public:
    // As a width: the whole width of the screen, followed when the screen changes.
    static constexpr int kFullWidth = -1;

    AdSize(int width, int height) : width_(width), height_(height) {}
    static AdSize Banner() { return {320, 50}; }
    // The anchored adaptive size for `width` dp (or kFullWidth) in the current orientation. A
    // width that is not positive (other than kFullWidth) is taken as the full width, logged.
    static AdSize CurrentOrientationAnchoredAdaptive(int width);

    int width() const { return width_; }
    int height() const { return height_; }
    bool fullWidth() const { return fullWidth_; }
    bool adaptive() const { return adaptive_; }

private:
    int width_;
    int height_;
    bool fullWidth_ = false;
    bool adaptive_ = false;
};

}  // namespace engine::ads
