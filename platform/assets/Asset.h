#pragma once
// A loaded asset as a load hands it over: its key, kind and location, and for a data asset its
// text. The value keeps the text alive, so it stays readable after the asset is unloaded.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/assets/AssetCatalogue.h"
#include "platform/assets/AssetReference.h"
#include "platform/json/Json.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"

namespace engine {

class Asset {
public:
    Asset() = default;
    Asset(const AssetInfo& info, std::shared_ptr<const std::string> text)
        : key_(info.key), kind_(info.kind), location_(info.Location()), text_(std::move(text))
    {}

    const std::string& key() const { return key_; }
    AssetKind kind() const { return kind_; }
    bool IsTemplate() const { return kind_ == AssetKind::Template; }
    // The template path or resource path the asset was loaded from.
    const std::string& location() const { return location_; }
    AssetReference reference() const { return AssetReference(key_); }
    // The resource text of a data asset; empty for a template.
    const std::string& Text() const;

private:
    std::string key_;
    AssetKind kind_ = AssetKind::Template;
    std::string location_;
    std::shared_ptr<const std::string> text_;
};

// Reads a loaded asset as a T: Asset itself (any kind), or, for data assets, its text
// (std::string), its JSON value (Json) or a record or list read from that JSON. On a fault it
// returns false and says why in `error`; `out` is left as it was.
template <class T>
bool ReadAsset(const Asset& asset, T& out, std::string& error)
{
    if constexpr (std::is_same_v<T, Asset>) {
        out = asset;
        return true;
    } else {
        if (asset.IsTemplate()) {
            error = "a template cannot be read as data";
            return false;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            out = asset.Text();
            return true;
        } else {
            try {
                Json json = ParseJson(asset.Text());
                if constexpr (std::is_same_v<T, Json>) {
                    out = std::move(json);
                } else {
                    T value = out;
                    FromJson(json, value);
                    out = std::move(value);
                }
                return true;
            } catch (const JsonError& fault) {
                error = fault.what();
                return false;
            }
        }
    }
}

}  // namespace engine
