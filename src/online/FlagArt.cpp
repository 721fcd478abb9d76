/*
 * Turns the rows of the text asset "Flags" into painters held by Platform::SpriteArt and answers
 * which sprite name a country code maps to. Register parses each row into a Flag, adds its code to
 * the set behind Codes, and hands SpriteArt a lambda that carries the Flag. Drawing later goes
 * through Paint, which scales its shapes to the rectangle it is given and multiplies every colour
 * by the tint. Has and SpriteFor just read the set, so until Register has run, SpriteFor gives the
 * neutral name for every code.
 */
#include "online/FlagArt.h"

#include <set>
#include <sstream>
#include <vector>

#include "framework/Debug.h"
#include "platform/TextAssets.h"
#include "platform/Widgets.h"

namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Renderer;

// Built on first use, so it is ready whatever the order in which static objects of other files are
// initialised.
std::set<std::string>& Codes() {
    static std::set<std::string> codes;
    return codes;
}

// Takes '#' plus exactly six hex digits in either case, and leaves out untouched on failure. Each
// digit shifts the value by four bits: "#FF8000" becomes 0xFF8000, then r = 255/255 = 1, g =
// 128/255 = about 0.502 and b = 0. Alpha is fixed at 1.
bool ParseColour(const std::string& s, Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = s[i];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
        else return false;
    }
    out = {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
           static_cast<float>(v & 255) / 255.0f, 1};
    return true;
}

// A white tint with alpha 1 changes nothing; a tint alpha of 0.5 halves the opacity.
Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

struct Flag {
    std::string pattern;
    // Not empty in a registered flag: Paint clamps to size() - 1, which would wrap around on an
    // empty list.
    std::vector<Color> colours;
    // Empty means no emblem, "c" centres it, and any other text puts it near the top left corner.
    std::string emblemAt;
    Color emblem{};
};

// Band k starts at k/n of the length: three colours across a width of 90 start at 0, 30 and 60.
// The extra 0.5 makes a band run under the next one, which is painted after it, so rounding leaves
// no gap between them.
void Stripes(Renderer& r, const Rect& rc, const std::vector<Color>& cs, bool vertical, Color tint) {
    const float n = static_cast<float>(cs.size());
    for (size_t i = 0; i < cs.size(); ++i) {
        const float k = static_cast<float>(i);
        if (vertical) r.FillRect({rc.x + rc.width * k / n, rc.y, rc.width / n + 0.5f, rc.height}, Tinted(cs[i], tint));
        else r.FillRect({rc.x, rc.y + rc.height * k / n, rc.width, rc.height / n + 0.5f}, Tinted(cs[i], tint));
    }
}

void Union(Renderer& r, const Rect& rc, const std::vector<Color>& cs, Color tint) {
    r.FillRect(rc, Tinted(cs[0], tint));
    // The diagonal bars are centred on the rectangle and as long as its diagonal. At 40 by 30 the
    // length is 50 and the angle about 36.87 degrees; 57.29578 converts from radians.
    const float diag = std::sqrt(rc.width * rc.width + rc.height * rc.height);
    const float angle = std::atan2(rc.height, rc.width) * 57.29578f;
    const Rect across{rc.x + rc.width / 2 - diag / 2, rc.y + rc.height / 2 - rc.height * 0.1f, diag, rc.height * 0.2f};
    r.FillQuad(across, angle, Tinted(cs[1], tint));
    r.FillQuad(across, -angle, Tinted(cs[1], tint));
    // Narrower than the bars beneath, 0.08 of the height against 0.2, so 0.06 of cs[1] stays
    // visible along each side.
    const Rect thin{across.x, rc.y + rc.height / 2 - rc.height * 0.04f, diag, rc.height * 0.08f};
    r.FillQuad(thin, angle, Tinted(cs[2], tint));
    r.FillQuad(thin, -angle, Tinted(cs[2], tint));
    // The upright cross comes after the diagonals to cover their middle. Both cs[1] bars must
    // precede the cs[2] bars, or the second wide bar would cut through the narrow core.
    r.FillRect({rc.x + rc.width * 0.42f, rc.y, rc.width * 0.16f, rc.height}, Tinted(cs[1], tint));
    r.FillRect({rc.x, rc.y + rc.height * 0.35f, rc.width, rc.height * 0.30f}, Tinted(cs[1], tint));
    r.FillRect({rc.x + rc.width * 0.45f, rc.y, rc.width * 0.10f, rc.height}, Tinted(cs[2], tint));
    r.FillRect({rc.x, rc.y + rc.height * 0.40f, rc.width, rc.height * 0.20f}, Tinted(cs[2], tint));
}

// Later fills cover earlier ones, so each branch works from the field to the details. A pattern
// that matches no branch still gets its emblem, if it has one, and the frame.
void Paint(const Flag& f, Renderer& r, const Rect& rc, Color tint) {
    const auto& cs = f.colours;
    // A missing colour falls back to the last one given: with two colours, c(2) gives cs[1].
    auto c = [&](size_t i) { return Tinted(cs[std::min(i, cs.size() - 1)], tint); };
    if (f.pattern == "H" || f.pattern == "V") {
        Stripes(r, rc, cs, f.pattern == "V", tint);
    } else if (f.pattern == "DISC") {
        r.FillRect(rc, c(0));
        const float d = rc.height * 0.6f;
        r.FillEllipse({rc.x + rc.width / 2 - d / 2, rc.y + rc.height / 2 - d / 2, d, d}, c(1));
    } else if (f.pattern == "NORDIC") {
        r.FillRect(rc, c(0));
        r.FillRect({rc.x + rc.width * 0.28f, rc.y, rc.width * 0.16f, rc.height}, c(1));
        r.FillRect({rc.x, rc.y + rc.height * 0.40f, rc.width, rc.height * 0.20f}, c(1));
        // The third colour is optional: without it the cross stays plain, with it a thinner cross
        // is laid along the middle of the first.
        if (cs.size() > 2) {
            r.FillRect({rc.x + rc.width * 0.32f, rc.y, rc.width * 0.08f, rc.height}, c(2));
            r.FillRect({rc.x, rc.y + rc.height * 0.45f, rc.width, rc.height * 0.10f}, c(2));
        }
    } else if (f.pattern == "CROSS") {
        r.FillRect(rc, c(0));
        r.FillRect({rc.x + rc.width * 0.42f, rc.y + rc.height * 0.2f, rc.width * 0.16f, rc.height * 0.6f}, c(1));
        r.FillRect({rc.x + rc.width * 0.3f, rc.y + rc.height * 0.4f, rc.width * 0.4f, rc.height * 0.2f}, c(1));
    } else if (f.pattern == "UNION") {
        Union(r, rc, cs, tint);
    } else if (f.pattern == "UNIONCANTON") {
        r.FillRect(rc, c(0));
        // The top left quarter is drawn from the same colour list, so cs[0] is both the field and
        // the ground of the canton.
        Union(r, {rc.x, rc.y, rc.width / 2, rc.height / 2}, cs, tint);
        // The discs step down in two alternating columns: centres at 0.25, 0.45, 0.65 and 0.85 of
        // the height, left edges at 0.62 and 0.70 of the width.
        for (int i = 0; i < 4; ++i) {
            const float d = rc.height * 0.12f;
            r.FillEllipse({rc.x + rc.width * (0.62f + 0.08f * static_cast<float>(i % 2)),
                           rc.y + rc.height * (0.25f + 0.2f * static_cast<float>(i)) - d / 2, d, d},
                          Tinted({1, 1, 1, 1}, tint));
        }
    } else if (f.pattern == "CANTON") {
        std::vector<Color> stripes;
        // Gives 13 bands, seven of cs[0] and six of cs[1], beginning and ending with cs[0]. The
        // canton is 7/13 high so that its lower edge meets the end of the seventh band.
        for (int i = 0; i < 7; ++i) {
            stripes.push_back(cs[0]);
            if (i < 6) stripes.push_back(cs[1]);
        }
        Stripes(r, rc, stripes, false, tint);
        r.FillRect({rc.x, rc.y, rc.width * 0.42f, rc.height * 7 / 13}, c(2));
    } else if (f.pattern == "DIAMOND") {
        r.FillRect(rc, c(0));
        r.FillQuad({rc.x + rc.width * 0.22f, rc.y + rc.height * 0.18f, rc.width * 0.56f, rc.height * 0.64f}, 45, c(1));
        const float d = rc.height * 0.42f;
        r.FillEllipse({rc.x + rc.width / 2 - d / 2, rc.y + rc.height / 2 - d / 2, d, d}, c(2));
    }
    if (!f.emblemAt.empty()) {
        // On a 60 by 40 rectangle the centred disc is 12.8 across at (23.6, 13.6), the corner one
        // 9.6 across at (7.2, 4.8).
        const float d = rc.height * (f.emblemAt == "c" ? 0.32f : 0.24f);
        const float x = f.emblemAt == "c" ? rc.x + rc.width / 2 - d / 2 : rc.x + rc.width * 0.12f;
        const float y = f.emblemAt == "c" ? rc.y + rc.height / 2 - d / 2 : rc.y + rc.height * 0.12f;
        r.FillEllipse({x, y, d, d}, Tinted(f.emblem, tint));
    }
    // A thin frame keeps white fields apart from a white card.
    const Color edge = Tinted({0, 0, 0, 0.25f}, tint);
    r.FillRect({rc.x, rc.y, rc.width, 1}, edge);
    r.FillRect({rc.x, rc.y + rc.height - 1, rc.width, 1}, edge);
    r.FillRect({rc.x, rc.y, 1, rc.height}, edge);
    r.FillRect({rc.x + rc.width - 1, rc.y, 1, rc.height}, edge);
}

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) out.push_back(cell);
    // getline yields no cell after a final comma, so "a,b," would give two cells; this adds the
    // empty third.
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
}

} // namespace

void FlagArt::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a run that finds no table is not tried again.
    done = true;
    // Registered before the table is loaded, so the fallback exists even when loading fails.
    Platform::SpriteArt::Register(Neutral, [](Renderer& r, const Rect& rc, Color tint) {
        r.FillRect(rc, Tinted({0.80f, 0.82f, 0.86f, 1}, tint));
        r.FillRect({rc.x, rc.y + rc.height * 0.4f, rc.width, rc.height * 0.2f}, Tinted({0.66f, 0.69f, 0.74f, 1}, tint));
        r.FillRect({rc.x + rc.width * 0.42f, rc.y, rc.width * 0.16f, rc.height}, Tinted({0.66f, 0.69f, 0.74f, 1}, tint));
    });
    auto table = Platform::TextAssets::Load("Flags");
    if (!table) {
        Debug::LogWarning("FlagArt : no flag table; every country shows the neutral flag");
        return;
    }
    std::istringstream lines(table->text);
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        // getline cuts at '\n' alone; a '\r' left behind would end up in the last cell and make a
        // blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Blank and comment lines are skipped before this test, so they may stand above the header
        // row.
        if (header) {
            header = false;
            continue;
        }
        const auto cells = SplitCsv(line);
        // A row looks like "ZZ,H,#FF0000 #FFFFFF,c:#000000": code, pattern, colours parted by
        // spaces, and an optional emblem as position, colon, colour.
        Flag f;
        bool ok = cells.size() >= 3 && cells[0].size() == 2 && cells[0][0] >= 'A' && cells[0][0] <= 'Z' &&
                  cells[0][1] >= 'A' && cells[0][1] <= 'Z';
        if (ok) {
            f.pattern = cells[1];
            std::istringstream cs(cells[2]);
            std::string c;
            while (cs >> c) {
                Color colour;
                // A bad colour does not end the loop, but the whole row is then rejected below, so
                // no half-read flag is registered.
                if (!ParseColour(c, colour)) ok = false;
                f.colours.push_back(colour);
            }
            if (f.colours.empty()) ok = false;
            if (cells.size() > 3 && !cells[3].empty()) {
                const size_t colon = cells[3].find(':');
                ok = ok && colon != std::string::npos && ParseColour(cells[3].substr(colon + 1), f.emblem);
                if (ok) f.emblemAt = cells[3].substr(0, colon);
            }
        }
        if (!ok) {
            Debug::LogWarning("FlagArt : a flag line cannot be read; skipped : " + line);
            continue;
        }
        Codes().insert(cells[0]);
        // The lambda copies f because the local Flag ends with this pass of the loop.
        Platform::SpriteArt::Register(cells[0], [f](Renderer& r, const Rect& rc, Color tint) { Paint(f, r, rc, tint); });
    }
}

bool FlagArt::Has(const std::string& code) { return Codes().count(code) > 0; }

// Case is not folded: "fr" gives the neutral name even when "FR" is registered.
std::string FlagArt::SpriteFor(const std::string& code) {
    const bool shaped = code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
    return shaped && Has(code) ? code : Neutral;
}
