/*
 * Indexes the font files by lower-case stem once, when the library is built, and opens a file only
 * when a text first asks for it. Resolve turns a name and style into candidate stems, tries them
 * through FirstOf and Open, and remembers the outcome, misses included. The fonts are owned by
 * opened_; resolved_ and atlases_ hold plain pointers to them, so none may outlive the library.
 * InstallTextMetrics gives the layout callbacks that capture this object, which the destructor
 * withdraws.
 */
#include "platform/gl/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/ui/TextMetrics.h"

namespace engine::gl {
namespace {

std::string Lower(std::string s)
{
    // std::tolower is undefined for negative values other than EOF, and a plain char holding a
    // UTF-8 byte may be negative, hence unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsFontFile(const std::filesystem::path& p)
{
    const std::string ext = Lower(p.extension().string());
    return ext == ".ttf" || ext == ".otf";
}

bool WantsBold(ui::FontStyle style) { return style == ui::FontStyle::Bold || style == ui::FontStyle::BoldItalic; }

// Stems in order of preference. A name that already carries its weight still works with a bold
// style: "LeagueSpartan-Bold" first tries "LeagueSpartan-Bold-Bold", misses, and ends at the bare
// name.
std::vector<std::string> CandidatesFor(const std::string& family, bool bold, bool body)
{
    if (bold) return {family + "-Bold", family + "-SemiBold", family};
    if (body) return {family + "-Medium", family + "-Regular", family};
    return {family, family + "-Regular", family + "-Medium"};
}

}  // namespace

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders)
{
    for (const auto& folder : folders) {
        // The error_code overloads keep an absent or unreadable folder from throwing; a failed
        // step ends the walk of that folder alone.
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // emplace keeps the first path for a stem, so earlier folders win over later ones.
            if (it->is_regular_file(ec) && IsFontFile(it->path())) files_.emplace(Lower(it->path().stem().string()), it->path());
        }
    }
}

FontLibrary::~FontLibrary()
{
    if (metricsInstalled_) ui::TextMetrics::UseEstimate();
}

std::vector<std::filesystem::path> FontLibrary::DefaultFolders() { return {"/usr/share/fonts", "/usr/local/share/fonts"}; }

Font* FontLibrary::Open(const std::string& stem)
{
    const std::string key = Lower(stem);
    if (auto found = opened_.find(key); found != opened_.end()) return found->second.get();
    auto file = files_.find(key);
    if (file == files_.end()) return nullptr;
    std::string error;
    auto font = Font::Load(file->second, error);
    if (!font) Log::Warning("Text: " + error);
    // A failed load is stored as null, so the file is not read and warned about again.
    return opened_.emplace(key, std::move(font)).first->second.get();
}

Font* FontLibrary::FirstOf(const std::vector<std::string>& stems)
{
    for (const auto& stem : stems)
        if (Font* font = Open(stem)) return font;
    return nullptr;
}

Font* FontLibrary::Resolve(const std::string& name, ui::FontStyle style)
{
    const bool bold = WantsBold(style);
    // Bold and BoldItalic share one entry, "Quicksand|bold"; other styles share
    // "Quicksand|normal".
    const std::string key = name + (bold ? "|bold" : "|normal");
    if (auto found = resolved_.find(key); found != resolved_.end()) return found->second;

    Font* font = name.empty() ? nullptr : FirstOf(CandidatesFor(name, bold, false));
    if (!font) {
        font = FirstOf(CandidatesFor(kBodyFamily, bold, true));
        if (!font) font = FirstOf(CandidatesFor(kFallbackFamily, bold, false));
        if (font && !name.empty()) Log::Warning("Text: font \"" + name + "\" is not installed; using " + font->name());
        else if (font && font->name().rfind(kBodyFamily, 0) != 0)
            Log::Info(std::string("Text: the ") + kBodyFamily + " font is not installed; using " + font->name());
    }
    if (!font && !noneReported_) {
        Log::Error("Text: no font could be read from the system font folders; text is not drawn");
        noneReported_ = true;
    }
    // Null is stored as well, which limits the search and its log line to once per name and
    // weight.
    resolved_.emplace(key, font);
    return font;
}

GlyphAtlas& FontLibrary::AtlasFor(const Font& font)
{
    // operator[] leaves a null slot for a new font, filled here on first use.
    auto& atlas = atlases_[&font];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(font);
    return *atlas;
}

void FontLibrary::InstallTextMetrics()
{
    ui::TextMetrics::Functions functions;
    functions.lineWidth = [this](std::string_view line, const std::string& name, float size) {
        const Font* font = Resolve(name);
        return font ? font->LineWidth(line, size) : ui::TextMetrics::EstimateWidth(line, size);
    };
    functions.lineHeight = [this](const std::string& name, float size) {
        const Font* font = Resolve(name);
        return font ? font->LineHeight(size) : ui::TextMetrics::EstimateLineHeight(size);
    };
    ui::TextMetrics::Install(std::move(functions));
    metricsInstalled_ = true;
}

void FontLibrary::Prepare(const ui::Text& text)
{
    Font* font = Resolve(text.font, text.fontStyle);
    if (!font) return;
    GlyphAtlas& atlas = AtlasFor(*font);
    // The returned entry is not needed: Find bakes the glyph and queues it for the renderer.
    for (char32_t c : DecodeUtf8(text.text())) atlas.Find(c);
}

}  // namespace engine::gl
