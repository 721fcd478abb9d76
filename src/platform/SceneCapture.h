#pragma once
// Pictures of the scene: the active scene drawn through its main camera into a picture of its own
// size (not the screen), and picture files that appear whole or not at all.
#include <string>

namespace Platform {

class Engine;

class SceneCapture {
public:
    // Draws the scene's widgets into a width x height RGBA picture and writes it as PNG to a new
    // file "<folder>/<baseName><ext>" ("-2", "-3", ... before the extension when that name is
    // taken: an existing picture is never replaced). The file is written beside and linked into
    // place, so a kill leaves no partial picture. The path, or "" (logged) on failure.
    static std::string WriteNewPng(Engine& engine, int width, int height, const std::string& folder,
                                   const std::string& baseName, const std::string& ext = ".png");
    // Links `temp` to the first free name and removes `temp`; the name, or "" on failure.
    static std::string PlaceNew(const std::string& temp, const std::string& folder, const std::string& baseName,
                                const std::string& ext);
};

} // namespace Platform
