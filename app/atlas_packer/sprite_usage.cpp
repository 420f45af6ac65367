// Sprite names in authored content: which fields name a sprite is decided here, once.
#include "atlas_packer/sprite_usage.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace nightwall::art {

namespace {

using nlohmann::json;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A field naming one sprite: a renderer's or image's "sprite", a hint corner's "conner_*".
bool NamesOneSprite(const std::string& key) {
    return key == "sprite" || (key.rfind("conner_", 0) == 0 && key != "conner_length");
}

// A field naming a list of sprites: "castle_sprites", "tower_sprites", a skin's "type0_lst".
// "sprites" alone is a sorter's list of child paths, and "night_bg_sprite" a path, not sprites.
bool NamesSpriteList(const std::string& key) {
    if (EndsWith(key, "_sprites")) return true;
    return key.size() == 9 && key.rfind("type", 0) == 0 && EndsWith(key, "_lst");
}

}  // namespace

SpriteUsage SpriteUsage::Scan(const std::filesystem::path& assets_dir) {
    SpriteUsage usage;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(assets_dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) usage.errors_.push_back(assets_dir.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string rel = std::filesystem::relative(path, assets_dir).generic_string();
        if (rel.rfind("locales/", 0) == 0) continue;  // words, never sprites
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
        if (doc.is_discarded()) {
            usage.errors_.push_back(rel + ": not valid JSON");
            continue;
        }
        usage.Walk(&doc, rel);
    }
    return usage;
}

void SpriteUsage::Use(const std::string& name, const std::string& file) {
    if (!name.empty()) users_.emplace(name, file);
}

void SpriteUsage::Walk(const void* node_ptr, const std::string& file) {
    const json& node = *static_cast<const json*>(node_ptr);
    if (node.is_array()) {
        for (const json& child : node) Walk(&child, file);
        return;
    }
    if (!node.is_object()) return;
    // An animation track of sprite keys: every key's value is a sprite.
    if (node.value("property", "") == "sprite" && node.contains("keys") && node["keys"].is_array()) {
        for (const json& key : node["keys"]) {
            if (key.is_object() && key.contains("value") && key["value"].is_string())
                Use(key["value"].get<std::string>(), file);
        }
    }
    for (const auto& [key, value] : node.items()) {
        if (value.is_string() && NamesOneSprite(key)) Use(value.get<std::string>(), file);
        if (value.is_array() && NamesSpriteList(key)) {
            for (const json& v : value)
                if (v.is_string()) Use(v.get<std::string>(), file);
        }
        if (value.is_structured()) Walk(&value, file);
    }
}

}  // namespace nightwall::art
