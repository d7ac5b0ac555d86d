#pragma once
// The asset catalogue of the content folder (content/Assets.json): sound infos, spawner
// templates and themed parts, loaded through the asynchronous asset loader.
namespace Manager {

// Points the loader at the built-in resources and registers every asset of the catalogue.
// Returns false (with a log line) when the catalogue is missing.
bool LoadContentCatalogue();

}  // namespace Manager
