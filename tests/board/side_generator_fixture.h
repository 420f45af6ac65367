// Test helper: the edge generator as the game makes it, from the authored templates under
// assets/templates/board, in a scene of its own.
#pragma once

#include <filesystem>
#include <string>

#include "board/sprite_tile_side_line.h"
#include "board/sprite_tile_side_point.h"
#include "board/tile_side_generator.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace nightwall::testing {

// Runs again for each rig that is made, so the registrations must stand being repeated.
inline void RegisterSideTypes() {
    platform::SpriteRenderer::RegisterType();
    SpriteTileSideLine::RegisterType();
    SpriteTileSidePoint::RegisterType();
    TileSideGenerator::RegisterType();
}

// Takes the name without its extension. The file name goes along with the text as the second
// argument of FromJson.
inline platform::ObjectTemplate LoadBoardTemplate(const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(NIGHTWALL_ASSETS_DIR) / "templates" / "board" / (name + ".json");
    return platform::ObjectTemplate::FromJson(platform::ReadContentFile(file), file.filename().string());
}

class SideGeneratorRig {
public:
    // Types are registered first, then the templates are loaded, and only then is the generator
    // instantiated from them.
    explicit SideGeneratorRig(platform::Scene& scene) {
        RegisterSideTypes();
        for (const char* name : {"SideLine", "SidePoint", "TileSideGenerator"}) library.Add(LoadBoardTemplate(name));
        generator = scene.Instantiate(library.Get("TileSideGenerator"))->GetComponent<TileSideGenerator>();
        generator->SetTemplateLibrary(&library);
    }

    // The generator is given this member's address, so the rig must stay alive and in place while
    // the generator is used.
    platform::TemplateLibrary library;
    // Belongs to the scene passed to the constructor; the rig only points to it.
    TileSideGenerator* generator = nullptr;
};

}  // namespace nightwall::testing
