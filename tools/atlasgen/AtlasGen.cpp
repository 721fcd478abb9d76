// Build step for our art: gathers each scene's SVG sources into the asset folder, checks that
// every one renders, writes the atlas index the game reads, and a contact sheet of every sprite.
//
//   velloquin-atlasgen OUT_ART_DIR CONTACT_SHEET.png SCENE=DIR [SCENE=DIR ...]
//   velloquin-atlasgen --png IN.svg OUT.png        (one picture at its native size, for raw data files)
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
// One sprite that passed the checks. w and h are its native size in pixels as measured by Load,
// and they go into the index unchanged.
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

// Leaves a file with equal contents untouched, so its modification time stays and steps that
// depend on it need not run again. The result tells main whether anything was written.
bool WriteIfChanged(const fs::path& p, const std::string& bytes) {
    if (fs::exists(p) && ReadAll(p) == bytes) return false;
    std::ofstream(p, std::ios::binary) << bytes;
    return true;
}

// Returns a handle the caller must release with g_object_unref, or null with the reason in err. On
// success w and h are both above zero, so callers may divide by them.
RsvgHandle* Load(const fs::path& p, double& w, double& h, std::string& err) {
    GError* e = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(p.c_str(), &e);
    if (!handle) {
        err = e ? e->message : "not an SVG document";
        if (e) g_error_free(e);
        return nullptr;
    }
    // A size given in percent, such as width="100%", has no pixel value of its own and is refused
    // here.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        err = "the svg element needs a width and a height in pixels";
        g_object_unref(handle);
        return nullptr;
    }
    return handle;
}

// The tank's depths shown on the sheet: a fish scaled by its depth and tinted (c, c, 1) as the tank does.
constexpr double kTankDepths[] = {0.6, 1.0, 1.4};
// When no sprite has this name, the sheet simply leaves out the tank cells.
constexpr const char* kTankFish = "fish1_3";

// Gives the red and green share for a depth, clamped to 0..1. Depth 0.6 gives (-175 + 305) / 255,
// about 0.51; 1.0 gives 230 / 255, about 0.90; 1.4 would give 1.29 and is cut to 1, so the nearest
// fish keeps its own colours.
double TankTint(double z) { return std::clamp(((1.3 - z) * -2.0 * 125.0 + 310.0 - 5.0) / 255.0, 0.0, 1.0); }

// Draws one cell per sprite, eight to a row, each with a caption strip below, then the tank cells
// straight after the last sprite. It loads the SVGs again from their source paths, so those must
// still be in place.
void ContactSheet(const std::vector<Entry>& all, const fs::path& out) {
    const int cell = 150, label = 16, cols = 8;
    const Entry* tankFish = nullptr;
    for (const Entry& e : all)
        if (e.name == kTankFish) tankFish = &e;
    const size_t cells = all.size() + (tankFish ? std::size(kTankDepths) : 0);
    // Rounds up to whole rows: 20 cells give (20 + 7) / 8 = 3. With no cells at all, the max below
    // still keeps the image one row high.
    const int rows = static_cast<int>((cells + cols - 1) / cols);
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
            // Shrinks to fit with 4 pixels free on each side but never enlarges. A 284x100 sprite
            // gets 142 / 284 = 0.5 and is drawn 142x50, centred in the cell.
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
    for (size_t k = 0; tankFish && k < std::size(kTankDepths); ++k) {
        const size_t i = all.size() + k;
        const double x0 = static_cast<double>((i % cols) * cell), y0 = static_cast<double>((i / cols) * (cell + label));
        cairo_set_source_rgb(cr, 0.16, 0.36, 0.56);  // tank water behind
        cairo_rectangle(cr, x0, y0, cell, cell);
        cairo_fill(cr);
        double w = 0, h = 0;
        std::string err;
        RsvgHandle* handle = Load(tankFish->source, w, h, err);
        if (!handle) continue;
        const double z = kTankDepths[k];
        // Dividing by 1.4, the greatest depth, leaves room for the nearest fish: one 284 pixels
        // long is drawn about 61, 101 and 142 pixels long at the three depths. All three share one
        // base scale, so their sizes compare truly.
        const double s = std::min(1.0, (cell - 8) / std::max(w, h) / 1.4) * z;
        RsvgRectangle vp{x0 + (cell - w * s) / 2, y0 + (cell - h * s) / 2, w * s, h * s};
        // Rendered into a group first, because the fish is needed twice: as the picture and as the
        // mask for its tint.
        cairo_push_group(cr);
        rsvg_handle_render_document(handle, cr, &vp, nullptr);
        cairo_pattern_t* fish = cairo_pop_group(cr);
        g_object_unref(handle);
        cairo_set_source(cr, fish);
        cairo_paint(cr);
        const double c = TankTint(z);
        // Multiplying through the fish's own alpha darkens only the fish and leaves the water as
        // it is. Blue is multiplied by 1 and so stays unchanged.
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(cr, c, c, 1);
        cairo_mask(cr, fish);
        // Back to normal painting, since the caption and the next cell use the same context.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_destroy(fish);
        char text[64];
        std::snprintf(text, sizeof text, "tank fish, depth %.1f", z);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_move_to(cr, x0 + 3, y0 + cell + 12);
        cairo_show_text(cr, text);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surf, out.c_str());
    cairo_surface_destroy(surf);
}
} // namespace

int main(int argc, char** argv) {
    // Checked first, because a normal call with one scene also has four arguments and "--png"
    // would be taken for the output folder.
    if (argc == 4 && std::string(argv[1]) == "--png") {
        double w = 0, h = 0;
        std::string err;
        RsvgHandle* handle = Load(argv[2], w, h, err);
        if (!handle) {
            std::fprintf(stderr, "atlasgen: %s: %s\n", argv[2], err.c_str());
            return 1;
        }
        // Rounded up so that a fractional size loses no edge: 31.5 becomes 32. The picture itself
        // is still drawn at its exact size.
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(w)),
                                                           static_cast<int>(std::ceil(h)));
        cairo_t* cr = cairo_create(surf);
        RsvgRectangle vp{0, 0, w, h};
        rsvg_handle_render_document(handle, cr, &vp, nullptr);
        cairo_destroy(cr);
        const bool ok = cairo_surface_write_to_png(surf, argv[3]) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surf);
        g_object_unref(handle);
        return ok ? 0 : 1;
    }
    // Wrong usage exits with 2, bad art with 1. Naming no scene is allowed and gives an empty
    // index.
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
        // Splits at the first '=', so the folder path may contain more of them; an empty scene
        // name is refused.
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
        // Directory order is unspecified; sorting keeps the order of error messages and the file
        // counted as first of a duplicate pair the same on every run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            Entry e{f.stem().string(), scene, f};
            std::string err;
            RsvgHandle* handle = Load(f, e.w, e.h, err);
            if (!handle) {
                std::fprintf(stderr, "atlasgen: %s: %s\n", f.c_str(), err.c_str());
                // Counted rather than ending the run, so one build reports all bad files. Nothing
                // has been written by then, and main stops before the output part.
                ++errors;
                continue;
            }
            // The handle was only needed to check and measure the file.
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
    // Ordering by scene, then name makes the index independent of the order of the arguments, so
    // swapping two scenes does not count as a change.
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.scene != b.scene ? a.scene < b.scene : a.name < b.name;
    });

    std::ostringstream index;
    bool changed = false;
    for (const auto& e : all) {
        const fs::path rel = fs::path(e.scene) / e.source.filename();
        fs::create_directories(outDir / e.scene);
        // The |= calls WriteIfChanged for each file; a short-circuiting || would skip the copies
        // after the first change.
        changed |= WriteIfChanged(outDir / rel, ReadAll(e.source));
        // One line per sprite with tabs between name, path below the art folder, width and height.
        index << e.name << '\t' << rel.string() << '\t' << e.w << '\t' << e.h << '\n';
    }
    fs::create_directories(outDir);
    changed |= WriteIfChanged(outDir / "atlas.index", index.str());
    // Drawing the sheet renders each sprite again, so it is done only when an output changed or
    // the sheet is not there.
    if (changed || !fs::exists(sheet)) ContactSheet(all, sheet);
    std::printf("atlasgen: %zu sprites%s\n", all.size(), changed ? "" : " (unchanged)");
    return 0;
}
