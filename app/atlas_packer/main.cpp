// The art build's packer: checks that every sprite the authored content names has a drawing,
// then packs the rasterised sprites into atlas pages and atlas.json.
//   atlas_packer --assets DIR --manifest FILE --out DIR
// The manifest has one line per sprite: NAME<TAB>PNG<TAB>SVG.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "atlas_packer/atlas_packer.h"
#include "atlas_packer/sprite_usage.h"

namespace {

// Exits with 2 on wrong usage, 1 when a step fails and 0 once the atlas is written. The manifest
// becomes the sprite list, whose names are compared with those SpriteUsage found in the assets,
// and Pack runs only if none is missing. ReadManifest skips empty lines, but one line short of a
// field fails the whole manifest.
bool ReadManifest(const std::filesystem::path& file, std::vector<nightwall::art::SpriteSource>& out) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream parts(line);
        nightwall::art::SpriteSource s;
        std::string png, svg;
        if (!std::getline(parts, s.name, '\t') || !std::getline(parts, png, '\t') || !std::getline(parts, svg))
            return false;
        s.png = png;
        s.svg = svg;
        out.push_back(std::move(s));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    // Options are read in pairs; the bound drops a last option without a value, which then counts
    // as missing.
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    if (!args.count("--assets") || !args.count("--manifest") || !args.count("--out")) {
        std::cerr << "usage: atlas_packer --assets DIR --manifest FILE --out DIR\n";
        return 2;
    }
    std::vector<nightwall::art::SpriteSource> sources;
    if (!ReadManifest(args["--manifest"], sources)) {
        std::cerr << "atlas_packer: cannot read the manifest " << args["--manifest"] << "\n";
        return 1;
    }
    const auto usage = nightwall::art::SpriteUsage::Scan(args["--assets"]);
    bool ok = usage.errors().empty();
    for (const std::string& e : usage.errors()) std::cerr << "art: " << e << "\n";
    std::set<std::string> drawn;
    for (const auto& s : sources) drawn.insert(s.name);
    // Goes through all names before giving up, so one run lists the missing drawings together. The
    // check works one way: a drawn sprite that no content uses is packed without a message.
    for (const auto& [name, user] : usage.users()) {
        if (!drawn.count(name)) {
            std::cerr << "art: sprite \"" << name << "\" is used by assets/" << user
                      << " but has no SVG under assets/art/\n";
            ok = false;
        }
    }
    if (!ok) return 1;
    // Pack writes straight into this folder and does not create it, so it must exist by now.
    std::filesystem::create_directories(args["--out"]);
    nightwall::art::AtlasPacker packer;
    if (!packer.Pack(sources, args["--out"])) {
        for (const std::string& e : packer.errors()) std::cerr << "art: " << e << "\n";
        return 1;
    }
    return 0;
}
