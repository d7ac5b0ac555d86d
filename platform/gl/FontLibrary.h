#pragma once
// The fonts of the interface, found among the system's font files by name: a Text asking for
// "LeagueSpartan-Bold" gets LeagueSpartan-Bold.otf, a family name ("Quicksand") gets its
// regular or bold file by the text's style, and no name gets the game's body font. A font that
// is not installed falls back to the body font, then to DejaVu Sans, with one log line.
//
// InstallTextMetrics makes the interface's layout measure with these same fonts, so wrapping
// and best fit agree with what is drawn.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/Font.h"
#include "platform/gl/GlyphAtlas.h"
#include "platform/ui/Text.h"

namespace engine::gl {

class FontLibrary {
public:
    static constexpr const char* kBodyFamily = "Quicksand";
    static constexpr const char* kFallbackFamily = "DejaVuSans";

    explicit FontLibrary(std::vector<std::filesystem::path> folders = DefaultFolders());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static std::vector<std::filesystem::path> DefaultFolders();

    // None only when no font at all can be read (logged once).
    Font* Resolve(const std::string& name, ui::FontStyle style = ui::FontStyle::Normal);
    GlyphAtlas& AtlasFor(const Font& font);
    std::size_t fileCount() const { return files_.size(); }

    // Points the interface's text metrics at these fonts until this library goes.
    void InstallTextMetrics();
    // Makes the glyphs `text` shows now, so the frame that first draws it need not (start-up
    // does this beside the window opening, for the texts of its first frames).
    void Prepare(const ui::Text& text);

private:
    Font* Open(const std::string& stem);
    Font* FirstOf(const std::vector<std::string>& stems);

    std::map<std::string, std::filesystem::path> files_;   // lower-case file stem -> file
    std::map<std::string, std::unique_ptr<Font>> opened_;  // lower-case stem; null: unreadable
    std::map<std::string, Font*> resolved_;                // name + style -> font
    std::map<const Font*, std::unique_ptr<GlyphAtlas>> atlases_;
    bool metricsInstalled_ = false;
    bool noneReported_ = false;
};

}  // namespace engine::gl
