#pragma once
// Which assets exist: each under a run-time key, of one kind, with any number of labels.
//
// A template asset names an engine template (Engine::RegisterTemplate); a data asset names a text
// resource (a JSON record, usually). The location is the template path or resource path; when it
// is left empty the key itself is the location. Content registers its assets at start-up, in
// code or from a catalogue text:
//
//   [ {"key": "Prefab/Spawner", "kind": "Template", "labels": ["Spawner"]},
//     {"key": "Sound/CarHit 0", "kind": "Data", "location": "Sound/Info/CarHit0", "labels": ["AudioInfo"]} ]
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AssetKind { Template, Data };

const char* ToString(AssetKind kind);

struct AssetInfo {
    std::string key;
    AssetKind kind = AssetKind::Template;
    std::string location;
    std::vector<std::string> labels;

    const std::string& Location() const { return location.empty() ? key : location; }
    bool HasLabel(std::string_view label) const;
};

class AssetCatalogue {
public:
    // An asset registered again under the same key replaces the earlier one and keeps its place
    // in label order. An empty key is refused with a log line.
    void Add(AssetInfo info);
    void AddTemplate(std::string key, std::vector<std::string> labels = {});
    void AddData(std::string key, std::string resourcePath, std::vector<std::string> labels = {});
    // Adds the entries of a catalogue text; an entry at fault is skipped with one log line naming
    // `where` and its position. Returns how many entries were added.
    int AddFromJson(std::string_view text, std::string_view where);

    bool Contains(const std::string& key) const { return index_.count(key) > 0; }
    const AssetInfo* Find(const std::string& key) const;
    // The keys carrying the label, in the order they were first registered.
    std::vector<std::string> KeysWithLabel(std::string_view label) const;
    std::size_t size() const { return entries_.size(); }
    void Clear();

private:
    std::vector<AssetInfo> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
