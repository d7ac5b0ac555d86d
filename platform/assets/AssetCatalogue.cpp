/*
 * Keeps the list of known assets in registration order, with a map from key to position for quick
 * lookup. Every registration, whether from code or from a JSON text, ends in Add, which keeps the
 * list and the map in step. JSON entries are read and checked one at a time, so a bad entry costs
 * only itself, while a text that does not parse or is not a list adds nothing.
 */
#include "platform/assets/AssetCatalogue.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"

namespace engine {
namespace {

// One entry of a catalogue text, read as written before it is checked.
struct CatalogueEntry {
    std::string key;
    // Kept as text until ParseKind checks it, so the log can quote an unknown kind.
    std::string kind = "Template";
    std::string location;
    std::vector<std::string> labels;

    static constexpr auto fields = Fields(Field("key", &CatalogueEntry::key), Field("kind", &CatalogueEntry::kind),
                                          Field("location", &CatalogueEntry::location), Field("labels", &CatalogueEntry::labels));
};

bool ParseKind(std::string_view text, AssetKind& kind)
{
    for (AssetKind k : {AssetKind::Template, AssetKind::Data}) {
        if (json_detail::EqualsIgnoringCase(text, ToString(k))) {
            kind = k;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* ToString(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Template: return "Template";
    case AssetKind::Data: return "Data";
    }
    return "?";
}

bool AssetInfo::HasLabel(std::string_view label) const { return std::find(labels.begin(), labels.end(), label) != labels.end(); }

void AssetCatalogue::Add(AssetInfo info)
{
    if (info.key.empty()) {
        Log::Error("Asset catalogue: an asset without a key was not added");
        return;
    }
    if (auto it = index_.find(info.key); it != index_.end()) {
        // Overwriting in place keeps the positions in index_ valid.
        entries_[it->second] = std::move(info);
        return;
    }
    // Must come before the move, which may empty info.key. The size before the push is the new
    // entry's position: with three entries, the fourth gets 3.
    index_.emplace(info.key, entries_.size());
    entries_.push_back(std::move(info));
}

void AssetCatalogue::AddTemplate(std::string key, std::vector<std::string> labels)
{
    Add({std::move(key), AssetKind::Template, {}, std::move(labels)});
}

void AssetCatalogue::AddData(std::string key, std::string resourcePath, std::vector<std::string> labels)
{
    Add({std::move(key), AssetKind::Data, std::move(resourcePath), std::move(labels)});
}

int AssetCatalogue::AddFromJson(std::string_view text, std::string_view where)
{
    const std::string source(where);
    Json document;
    try {
        document = ParseJson(text);
    } catch (const JsonError& error) {
        Log::Error("Asset catalogue " + source + ": " + error.what());
        return 0;
    }
    if (!document.is_array()) {
        Log::Error("Asset catalogue " + source + ": expected a list of assets, found " + std::string(KindName(document)));
        return 0;
    }
    int added = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const std::string at = "Asset catalogue " + source + " [" + std::to_string(i) + "]: ";
        CatalogueEntry entry;
        try {
            FromJson(document[i], entry);
        } catch (const JsonError& error) {
            Log::Error(at + error.what());
            continue;
        }
        AssetKind kind{};
        if (entry.key.empty()) {
            Log::Error(at + "the key is missing or empty");
            continue;
        }
        if (!ParseKind(entry.kind, kind)) {
            Log::Error(at + "unknown kind \"" + entry.kind + "\" of " + entry.key + " (Template or Data)");
            continue;
        }
        // The key is known to be non-empty here, so Add does not refuse it and the count holds; an
        // entry that replaces an earlier one counts too.
        Add({std::move(entry.key), kind, std::move(entry.location), std::move(entry.labels)});
        ++added;
    }
    return added;
}

// The pointer leads into entries_, so a later Add or Clear can leave it dangling; use it at once
// and do not store it.
const AssetInfo* AssetCatalogue::Find(const std::string& key) const
{
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

std::vector<std::string> AssetCatalogue::KeysWithLabel(std::string_view label) const
{
    std::vector<std::string> keys;
    // Walks the list, not the map, because the map has no order of its own.
    for (const auto& entry : entries_)
        if (entry.HasLabel(label)) keys.push_back(entry.key);
    return keys;
}

void AssetCatalogue::Clear()
{
    entries_.clear();
    index_.clear();
}

}  // namespace engine
