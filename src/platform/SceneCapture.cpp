#include "platform/SceneCapture.h"

#include <cerrno>
#include <memory>

#include <unistd.h>

#include "platform/Engine.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"

namespace Platform {

std::string SceneCapture::PlaceNew(const std::string& temp, const std::string& folder, const std::string& baseName,
                                   const std::string& ext) {
    for (int n = 1; n < 1000; ++n) {
        const std::string name = baseName + (n == 1 ? "" : "-" + std::to_string(n)) + ext;
        const std::string path = FileSystem::Join(folder, name);
        if (::link(temp.c_str(), path.c_str()) == 0) {
            ::unlink(temp.c_str());
            return path;
        }
        if (errno != EEXIST) break;
    }
    ::unlink(temp.c_str());
    return "";
}

std::string SceneCapture::WriteNewPng(Engine& engine, int width, int height, const std::string& folder,
                                      const std::string& baseName, const std::string& ext) {
    if (!FileSystem::CreateDirectories(folder)) {
        Log::Warning("capture: the picture folder cannot be made");
        return "";
    }
    // One offscreen target per size, kept: making one costs more than the frame.
    static std::unique_ptr<SdlRenderer> target;
    if (!target || target->Width() != width || target->Height() != height)
        target = std::make_unique<SdlRenderer>(width, height, false);
    Renderer* screen = engine.GetRenderer();
    engine.SetRenderer(target.get());
    target->BeginFrame();
    RenderWidgets(engine, *target);
    target->EndFrame();
    engine.SetRenderer(screen);
    const std::string temp = FileSystem::Join(folder, "." + baseName + ext + ".part-" + std::to_string(::getpid()));
    static Texture picture(1, 1);
    // Written whole under a hidden name, then linked in: a killed capture leaves no partial picture.
    auto write = [&] {
        auto file = FileStream::Open(temp, FileStream::Mode::Create);
        if (!file || !file->Write(picture.EncodeToPNG())) return false;
        file->Close();
        return true;
    };
    if (!target->CopyPixels(picture) || !write()) {
        ::unlink(temp.c_str());
        Log::Warning("capture: the picture cannot be written");
        return "";
    }
    const std::string path = PlaceNew(temp, folder, baseName, ext);
    if (path.empty()) Log::Warning("capture: the picture cannot be placed in its folder");
    return path;
}

} // namespace Platform
