// Build step for our art: gathers each scene's SVG sources into the asset folder, checks that
// every one renders, writes the atlas index the game reads, and a contact sheet of every sprite.
//
//   velloquin-atlasgen OUT_ART_DIR CONTACT_SHEET.png SCENE=DIR [SCENE=DIR ...]
//
// A sprite's name is its file's stem; names are unique over all scenes.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct Entry {
    std::string name, scene;
    fs::path source;
    double w = 0, h = 0;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteIfChanged(const fs::path& p, const std::string& bytes) {
    if (fs::exists(p) && ReadAll(p) == bytes) return false;
    std::ofstream(p, std::ios::binary) << bytes;
    return true;
}

RsvgHandle* Load(const fs::path& p, double& w, double& h, std::string& err) {
    GError* e = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(p.c_str(), &e);
    if (!handle) {
        err = e ? e->message : "not an SVG document";
        if (e) g_error_free(e);
        return nullptr;
    }
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        err = "the svg element needs a width and a height in pixels";
        g_object_unref(handle);
        return nullptr;
    }
    return handle;
}

void ContactSheet(const std::vector<Entry>& all, const fs::path& out) {
    const int cell = 150, label = 16, cols = 8;
    const int rows = static_cast<int>((all.size() + cols - 1) / cols);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, std::max(1, rows) * (cell + label));
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 0.82, 0.84, 0.86);
    cairo_paint(cr);
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& e = all[i];
        const double x0 = static_cast<double>((i % cols) * cell), y0 = static_cast<double>((i / cols) * (cell + label));
        // A checker behind each sprite shows its transparent parts.
        for (int cy = 0; cy < cell; cy += 10)
            for (int cx = 0; cx < cell; cx += 10) {
                const bool dark = ((cx + cy) / 10) % 2;
                cairo_set_source_rgb(cr, dark ? 0.74 : 0.9, dark ? 0.76 : 0.9, dark ? 0.78 : 0.92);
                cairo_rectangle(cr, x0 + cx, y0 + cy, 10, 10);
                cairo_fill(cr);
            }
        double w = 0, h = 0;
        std::string err;
        if (RsvgHandle* handle = Load(e.source, w, h, err)) {
            const double s = std::min(1.0, (cell - 8) / std::max(w, h));
            RsvgRectangle vp{x0 + (cell - w * s) / 2, y0 + (cell - h * s) / 2, w * s, h * s};
            rsvg_handle_render_document(handle, cr, &vp, nullptr);
            g_object_unref(handle);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        const std::string text = e.name + " " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h));
        cairo_move_to(cr, x0 + 3, y0 + cell + 12);
        cairo_show_text(cr, text.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surf, out.c_str());
    cairo_surface_destroy(surf);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velloquin-atlasgen OUT_ART_DIR CONTACT_SHEET.png SCENE=DIR...\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    const fs::path sheet = argv[2];
    std::vector<Entry> all;
    std::map<std::string, std::string> seen;
    int errors = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "atlasgen: expected SCENE=DIR, got %s\n", arg.c_str());
            return 2;
        }
        const std::string scene = arg.substr(0, eq);
        const fs::path dir = arg.substr(eq + 1);
        std::error_code ec;
        std::vector<fs::path> files;
        for (auto& f : fs::directory_iterator(dir, ec))
            if (f.path().extension() == ".svg") files.push_back(f.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            Entry e{f.stem().string(), scene, f};
            std::string err;
            RsvgHandle* handle = Load(f, e.w, e.h, err);
            if (!handle) {
                std::fprintf(stderr, "atlasgen: %s: %s\n", f.c_str(), err.c_str());
                ++errors;
                continue;
            }
            g_object_unref(handle);
            if (auto it = seen.find(e.name); it != seen.end()) {
                std::fprintf(stderr, "atlasgen: sprite %s is in %s and %s\n", e.name.c_str(), it->second.c_str(), f.c_str());
                ++errors;
                continue;
            }
            seen[e.name] = f.string();
            all.push_back(e);
        }
    }
    if (errors) return 1;
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.scene != b.scene ? a.scene < b.scene : a.name < b.name;
    });

    std::ostringstream index;
    bool changed = false;
    for (const auto& e : all) {
        const fs::path rel = fs::path(e.scene) / e.source.filename();
        fs::create_directories(outDir / e.scene);
        changed |= WriteIfChanged(outDir / rel, ReadAll(e.source));
        index << e.name << '\t' << rel.string() << '\t' << e.w << '\t' << e.h << '\n';
    }
    fs::create_directories(outDir);
    changed |= WriteIfChanged(outDir / "atlas.index", index.str());
    if (changed || !fs::exists(sheet)) ContactSheet(all, sheet);
    std::printf("atlasgen: %zu sprites%s\n", all.size(), changed ? "" : " (unchanged)");
    return 0;
}
