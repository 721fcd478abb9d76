// Writes the pond's davorevo pictures as SVG from the reviewable kinds table: for each kind a
// young pair (fish<n>_1, _2) and an adult pair (_3, _4) over two body templates, with the kind's
// colours, body pattern and ornament; plus the shared hatchling (fish0_1, _2) and the spoiled
// look (fish0_3, _4). The two pictures of a pair differ in the beat of the tail and fins.
//
//   velloquin-pondart <kinds.csv> <output folder>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each table row is parsed into one Kind, then painted four times by Fish(), which joins SVG
// fragments from back to front into one string. Pattern(), Ornament() and Behind() pick their
// shapes by comparing the row's text and return an empty string when nothing matches. They share a
// Body, so their shapes follow whichever template is in use, and a beat of 0 or 1 gives the two
// frames of a pair. Rows are parsed before the first picture is written, and Write() touches a
// file only when its content differs.
struct Kind {
    // Part of the file name, so two rows with the same number would write to the same four files.
    // Behind() also tests it when choosing the glow colour.
    int n = 0;
    // The colours go into the SVG attributes as they are, without escaping, so they must be valid
    // SVG paint values. An unknown pattern or ornament is no error: it just draws nothing.
    std::string name, body, belly, fin, pattern, accent, ornament;
    // Effects add up by threshold: from 1 a gloss on the body, from 2 the ornament on the young
    // pair and a sparkle on the adults, from 3 a golden outline and the glow behind.
    int tier = 0;
};

// Quotes have no meaning here, so a cell can't contain a comma. An empty cell in the middle is
// kept, but one after a last comma is lost: "a,,b" gives three cells and "a,b," gives two.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream s(line);
    while (std::getline(s, cell, ',')) out.push_back(cell);
    return out;
}

// One decimal keeps the files small and their text repeatable, which Write() relies on to
// recognise an unchanged picture: 12.34 becomes "12.3". The program leaves the default C locale in
// place, so the separator is a point, as SVG needs.
std::string F(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

// Body geometry of a stage: centre and radii; pictures face left.
struct Body {
    // In SVG units with y growing downward, so cy - ry is the top of the back and cx - rx is the
    // tip of the snout.
    double cx, cy, rx, ry;
    bool young;
};

// The extra text lands inside the tag unchanged, so it must be complete attributes, such as a
// stroke with its width. A fill of "none" plus a stroke gives an open ring.
std::string Circle(double x, double y, double r, const std::string& fill, const std::string& extra = "") {
    return "<circle cx=\"" + F(x) + "\" cy=\"" + F(y) + "\" r=\"" + F(r) + "\" fill=\"" + fill + "\" " + extra + "/>";
}

// Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The first lies
// at -90 degrees, which is straight up, so the star stands on two points.
std::string Star(double x, double y, double r, const std::string& fill) {
    std::string d;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        // Even corners are tips and odd ones are notches: with r = 4.2 the notches sit 1.89 from
        // the centre.
        const double rr = i % 2 == 0 ? r : r * 0.45;
        d += (i == 0 ? "M" : "L") + F(x + rr * std::cos(a)) + " " + F(y + rr * std::sin(a));
    }
    return "<path d=\"" + d + "Z\" fill=\"" + fill + "\"/>";
}

// Four curves join the tips above, right, below and left. Each uses the centre as its control
// point, which pulls the sides inward and leaves four thin rays.
std::string Sparkle(double x, double y, double r, const std::string& fill) {
    return "<path d=\"M" + F(x) + " " + F(y - r) + " Q" + F(x) + " " + F(y) + " " + F(x + r) + " " + F(y) + " Q" + F(x) +
           " " + F(y) + " " + F(x) + " " + F(y + r) + " Q" + F(x) + " " + F(y) + " " + F(x - r) + " " + F(y) + " Q" +
           F(x) + " " + F(y) + " " + F(x) + " " + F(y - r) + "Z\" fill=\"" + fill + "\"/>";
}

// The body pattern, drawn inside the body's clip.
std::string Pattern(const Kind& k, const Body& b) {
    // The result may run past the body's outline; the caller's clip group trims it, so it must be
    // placed inside that group. A name without a branch, such as "plain", gives an empty string
    // and leaves the body bare.
    const std::string& a = k.accent;
    // The body's bounding box. Positions given as fractions of it move with the template, while
    // plain numbers stay the same size on young and adult fish. For the adult, x0 = 10, y0 = 12, w
    // = 50 and h = 36.
    const double x0 = b.cx - b.rx, y0 = b.cy - b.ry, w = 2 * b.rx, h = 2 * b.ry;
    std::string s;
    const std::string& p = k.pattern;
    if (p == "spots") {
        // For the adult, the first spot lands at x = 10 + 27.5 = 37.5 and y = 12 + 9 = 21, with a
        // radius of about 4.7. Radii follow the height alone, so the spots stay round.
        s += Circle(x0 + w * 0.55, y0 + h * 0.25, h * 0.13, a) + Circle(x0 + w * 0.78, y0 + h * 0.45, h * 0.10, a) +
             Circle(x0 + w * 0.42, y0 + h * 0.55, h * 0.09, a) + Circle(x0 + w * 0.66, y0 + h * 0.72, h * 0.08, a);
    } else if (p == "stripes") {
        // The left edges fall at 0.38, 0.55 and 0.72 of the width, for the adult at 29, 37.5 and
        // 46. The first begins just behind the eye, whose white ends near x = 27. The bars have
        // the full height of the box and get their curved ends from the clip.
        for (int i = 0; i < 3; ++i)
            s += "<rect x=\"" + F(x0 + w * (0.38 + 0.17 * i)) + "\" y=\"" + F(y0) + "\" width=\"" + F(w * 0.07) +
                 "\" height=\"" + F(h) + "\" fill=\"" + a + "\" rx=\"2\"/>";
    } else if (p == "bicolor") {
        // The lower edge of the coloured half runs from snout to tail. T mirrors the previous
        // control point, so the line passes the middle without a kink, and the path then closes
        // along the top of the box.
        s += "<path d=\"M" + F(x0) + " " + F(b.cy) + " Q" + F(b.cx - b.rx * 0.3) + " " + F(b.cy - h * 0.22) + " " + F(b.cx) +
             " " + F(b.cy - h * 0.05) + " T" + F(x0 + w) + " " + F(b.cy - h * 0.1) + " L" + F(x0 + w) + " " + F(y0) + " L" +
             F(x0) + " " + F(y0) + "Z\" fill=\"" + a + "\"/>";
    } else if (p == "calico") {
        // Only the first patch takes the accent colour; the other two have a fixed dark tone,
        // whatever the row says.
        s += "<ellipse cx=\"" + F(x0 + w * 0.62) + "\" cy=\"" + F(y0 + h * 0.25) + "\" rx=\"" + F(w * 0.18) + "\" ry=\"" +
             F(h * 0.2) + "\" fill=\"" + a + "\"/>";
        s += "<ellipse cx=\"" + F(x0 + w * 0.85) + "\" cy=\"" + F(y0 + h * 0.6) + "\" rx=\"" + F(w * 0.12) + "\" ry=\"" +
             F(h * 0.18) + "\" fill=\"#3a3a46\"/>";
        s += Circle(x0 + w * 0.4, y0 + h * 0.12, h * 0.12, "#3a3a46");
    } else if (p == "scales") {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                // Odd rows shift by 0.07 of the width, about half the column step of 0.15, so the
                // arcs interlock like roof tiles. In the adult the first row starts at x = 30 and
                // the second at 33.5.
                const double x = x0 + w * (0.4 + 0.15 * c + (r % 2) * 0.07), y = y0 + h * (0.25 + 0.22 * r);
                s += "<path d=\"M" + F(x - 4) + " " + F(y) + " Q" + F(x) + " " + F(y + 5) + " " + F(x + 4) + " " + F(y) +
                     "\" fill=\"none\" stroke=\"" + a + "\" stroke-width=\"1.4\" stroke-linecap=\"round\"/>";
            }
    } else if (p == "rings") {
        for (int i = 0; i < 3; ++i)
            s += Circle(x0 + w * (0.5 + 0.15 * i), y0 + h * (0.3 + 0.18 * i), h * 0.1, "none",
                        "stroke=\"" + a + "\" stroke-width=\"1.6\"");
    } else if (p == "drops") {
        for (int i = 0; i < 3; ++i) {
            // The middle drop hangs 0.15 of the height lower than its neighbours, since i % 2 is 1
            // only for i = 1.
            const double x = x0 + w * (0.5 + 0.16 * i), y = y0 + h * (0.3 + 0.15 * (i % 2));
            s += "<path d=\"M" + F(x) + " " + F(y - 5) + " Q" + F(x + 4) + " " + F(y + 1) + " " + F(x) + " " + F(y + 3) +
                 " Q" + F(x - 4) + " " + F(y + 1) + " " + F(x) + " " + F(y - 5) + "Z\" fill=\"" + a + "\"/>";
        }
    } else if (p == "waves") {
        for (int i = 0; i < 2; ++i) {
            const double y = y0 + h * (0.3 + 0.25 * i);
            // Each t continues the curve with a mirrored control point, so crests and troughs
            // alternate. The four arcs are 8 units wide, 32 in total, on both templates; on the
            // young fish they start at 31.2 and reach 63.2, past the body's edge at 55, where the
            // clip cuts them.
            s += "<path d=\"M" + F(x0 + w * 0.3) + " " + F(y) + " q4 -4 8 0 t8 0 t8 0 t8 0\" fill=\"none\" stroke=\"" + a +
                 "\" stroke-width=\"1.8\" stroke-linecap=\"round\"/>";
        }
    } else if (p == "leaf") {
        const double x = x0 + w * 0.65, y = y0 + h * 0.4;
        // Two curves between the same two tips, one bulging up and one down, enclose the blade.
        // The light vein has to follow it in the string to lie on top.
        s += "<path d=\"M" + F(x - 9) + " " + F(y + 4) + " Q" + F(x) + " " + F(y - 10) + " " + F(x + 9) + " " + F(y - 4) +
             " Q" + F(x) + " " + F(y + 10) + " " + F(x - 9) + " " + F(y + 4) + "Z\" fill=\"" + a + "\"/>";
        s += "<path d=\"M" + F(x - 8) + " " + F(y + 3) + " L" + F(x + 8) + " " + F(y - 3) +
             "\" stroke=\"#ffffff\" stroke-opacity=\"0.6\" stroke-width=\"1\"/>";
    } else if (p == "band") {
        s += "<rect x=\"" + F(x0 + w * 0.55) + "\" y=\"" + F(y0) + "\" width=\"" + F(w * 0.14) + "\" height=\"" + F(h) +
             "\" fill=\"" + a + "\"/>";
    } else if (p == "fan") {
        for (int i = 0; i < 5; ++i) {
            // The five ribs spread from -0.8 to 0.8 radians around the body's rear edge.
            // Subtracting the cosine points them forward, toward the head.
            const double ang = -0.8 + 0.4 * i;
            s += "<path d=\"M" + F(x0 + w) + " " + F(b.cy) + " L" + F(x0 + w - 22 * std::cos(ang)) + " " +
                 F(b.cy + 22 * std::sin(ang)) + "\" stroke=\"" + a + "\" stroke-width=\"2.4\"/>";
        }
    } else if (p == "shine") {
        s += "<ellipse cx=\"" + F(b.cx + b.rx * 0.1) + "\" cy=\"" + F(y0 + h * 0.22) + "\" rx=\"" + F(w * 0.25) + "\" ry=\"" +
             F(h * 0.1) + "\" fill=\"" + a + "\" fill-opacity=\"0.7\"/>";
    } else if (p == "pinwheel") {
        const double x = b.cx + b.rx * 0.35, y = b.cy;
        for (int i = 0; i < 4; ++i) {
            // The blades are a quarter turn apart but only 0.9 radians wide, about 52 degrees,
            // which leaves a gap of some 38 degrees between neighbours.
            const double t = i * M_PI / 2;
            s += "<path d=\"M" + F(x) + " " + F(y) + " L" + F(x + 10 * std::cos(t)) + " " + F(y + 10 * std::sin(t)) + " L" +
                 F(x + 10 * std::cos(t + 0.9)) + " " + F(y + 10 * std::sin(t + 0.9)) + "Z\" fill=\"" + a + "\"/>";
        }
    } else if (p == "petals" || p == "stars" || p == "snow" || p == "sevens") {
        // Fractions of the bounding box, shared by the four small motifs below, so moving a point
        // moves it for petals, stars, snow and sevens alike.
        const double pts[3][2] = {{0.55, 0.3}, {0.78, 0.55}, {0.5, 0.68}};
        for (auto& q : pts) {
            const double x = x0 + w * q[0], y = y0 + h * q[1];
            if (p == "petals")
                for (int i = 0; i < 5; ++i) {
                    const double t = i * 2 * M_PI / 5;
                    s += Circle(x + 2.6 * std::cos(t), y + 2.6 * std::sin(t), 2.2, a);
                }
            else if (p == "stars") s += Star(x, y, 4.2, a);
            else if (p == "snow")
                for (int i = 0; i < 3; ++i) {
                    // Each stroke passes through the centre, so three of them, 60 degrees apart,
                    // make six arms.
                    const double t = i * M_PI / 3;
                    s += "<path d=\"M" + F(x - 4 * std::cos(t)) + " " + F(y - 4 * std::sin(t)) + " L" + F(x + 4 * std::cos(t)) +
                         " " + F(y + 4 * std::sin(t)) + "\" stroke=\"" + a + "\" stroke-width=\"1.4\"/>";
                }
            else
                s += "<path d=\"M" + F(x - 3) + " " + F(y - 4) + " h6 l-4 8\" fill=\"none\" stroke=\"" + a +
                     "\" stroke-width=\"1.8\" stroke-linejoin=\"round\"/>";
        }
    } else if (p == "burst" || p == "sunrays") {
        const double x = b.cx + b.rx * 0.3, y = b.cy - b.ry * 0.1;
        // Eight rays run from 3 to 11 units off the centre, leaving the middle open. The burst has
        // thinner rays and fills that middle with a dot; the sun rays leave it empty.
        for (int i = 0; i < 8; ++i) {
            const double t = i * M_PI / 4;
            s += "<path d=\"M" + F(x + 3 * std::cos(t)) + " " + F(y + 3 * std::sin(t)) + " L" + F(x + 11 * std::cos(t)) + " " +
                 F(y + 11 * std::sin(t)) + "\" stroke=\"" + a + "\" stroke-width=\"" + (p == "burst" ? "1.6" : "2.6") +
                 "\" stroke-linecap=\"round\"/>";
        }
        if (p == "burst") s += Circle(x, y, 2, a);
    } else if (p == "mask") {
        s += "<path d=\"M" + F(x0) + " " + F(b.cy - 8) + " Q" + F(b.cx - 6) + " " + F(b.cy - 16) + " " + F(b.cx + 2) + " " +
             F(b.cy - 6) + "\" fill=\"none\" stroke=\"" + a + "\" stroke-width=\"3\"/>";
        s += Circle(b.cx + 6, b.cy + 2, 3, a) + Circle(b.cx + 14, b.cy - 4, 2.5, a);
    } else if (p == "moon") {
        const double x = b.cx + b.rx * 0.35, y = b.cy - b.ry * 0.1;
        // The crescent is a full disc partly covered by a second one in the body colour, so the
        // order matters, and the trick needs plain body colour beneath it.
        s += Circle(x, y, 8, a) + Circle(x + 3.5, y - 2, 7, k.body);
    } else if (p == "rainbow") {
        const char* cols[] = {"#ff6b6b", "#ffb14a", "#ffe15a", "#6bd66b", "#5aa8ff", "#b07ce8"};
        // Each band is half a unit taller than its step, so neighbours overlap and no hairline
        // shows between them: for the adult, 6.5 high at steps of 6.
        for (int i = 0; i < 6; ++i)
            s += "<rect x=\"" + F(x0) + "\" y=\"" + F(y0 + h * i / 6.0) + "\" width=\"" + F(w) + "\" height=\"" +
                 F(h / 6.0 + 0.5) + "\" fill=\"" + cols[i] + "\" fill-opacity=\"0.75\"/>";
    } else if (p == "clouds") {
        for (int i = 0; i < 2; ++i) {
            const double x = x0 + w * (0.5 + 0.25 * i), y = y0 + h * (0.35 + 0.25 * i);
            // Three overlapping discs of one colour without outlines merge into a single puff.
            s += Circle(x, y, 4, a) + Circle(x + 4, y - 2, 5, a) + Circle(x + 8, y, 4, a);
        }
    } else if (p == "bolt") {
        const double x = b.cx + b.rx * 0.3, y = y0 + 3;
        s += "<path d=\"M" + F(x + 2) + " " + F(y) + " L" + F(x - 6) + " " + F(y + h * 0.5) + " L" + F(x) + " " +
             F(y + h * 0.5) + " L" + F(x - 4) + " " + F(y + h - 4) + " L" + F(x + 8) + " " + F(y + h * 0.4) + " L" + F(x + 2) +
             " " + F(y + h * 0.4) + " L" + F(x + 8) + " " + F(y) + "Z\" fill=\"" + a + "\"/>";
    } else if (p == "rivets") {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) s += Circle(x0 + w * (0.45 + 0.17 * c), y0 + h * (0.3 + 0.4 * r), 1.6, a);
        s += "<path d=\"M" + F(x0 + w * 0.38) + " " + F(y0) + " V" + F(y0 + h) + "\" stroke=\"" + a +
             "\" stroke-width=\"1.2\"/>";
    } else if (p == "spiral") {
        const double x = b.cx + b.rx * 0.3, y = b.cy;
        std::string d = "M" + F(x) + " " + F(y);
        // Angle and radius grow together, by 0.35 a step, which keeps the turns evenly spaced. The
        // last step, i = 39, reaches a radius of 13.65 after a little over two turns.
        for (int i = 1; i < 40; ++i) {
            const double t = i * 0.35, r = 0.35 * i;
            d += " L" + F(x + r * std::cos(t)) + " " + F(y + r * std::sin(t));
        }
        s += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + a + "\" stroke-width=\"1.8\" stroke-linecap=\"round\"/>";
    } else if (p == "flame") {
        for (int i = 0; i < 3; ++i) {
            // The tongues share a base line at three quarters of the height and rise a fixed 16
            // units from it.
            const double x = x0 + w * (0.45 + 0.17 * i), y = y0 + h * 0.75;
            s += "<path d=\"M" + F(x - 5) + " " + F(y) + " Q" + F(x - 4) + " " + F(y - 10) + " " + F(x) + " " + F(y - 16) +
                 " Q" + F(x + 4) + " " + F(y - 10) + " " + F(x + 5) + " " + F(y) + "Z\" fill=\"" + a + "\"/>";
        }
    } else if (p == "facets") {
        // One path holds three separate strokes, each begun by its own M. They meet at the point 8
        // right of the centre, which is also the lower corner of the translucent facet added next.
        s += "<path d=\"M" + F(b.cx) + " " + F(y0) + " L" + F(b.cx + 8) + " " + F(b.cy) + " L" + F(b.cx) + " " + F(y0 + h) +
             " M" + F(b.cx + 8) + " " + F(b.cy) + " L" + F(x0 + w) + " " + F(b.cy - 6) + " M" + F(b.cx + 8) + " " +
             F(b.cy) + " L" + F(x0 + w - 4) + " " + F(b.cy + 10) + "\" fill=\"none\" stroke=\"" + a +
             "\" stroke-opacity=\"0.85\" stroke-width=\"1.4\"/>";
        s += "<path d=\"M" + F(b.cx + 2) + " " + F(y0 + 3) + " L" + F(b.cx + 8) + " " + F(b.cy) + " L" + F(b.cx + 16) + " " +
             F(y0 + 6) + "Z\" fill=\"" + a + "\" fill-opacity=\"0.5\"/>";
    }
    return s;
}

// Extras outside the body: on the head, the back, around the fish.
std::string Ornament(const Kind& k, const Body& b, int beat) {
    // Runs after the face and outside the clip, so these shapes may stand out from the body and
    // cover it. Two ornament names are handled in Fish() instead, "frills" before the body and
    // "popeyes" as the eye's size; here they match no branch and add nothing.
    const std::string& o = k.ornament;
    const std::string line = "#3a2a30";
    // Anchor points for the shapes below: the top line of the body, the head and a spot behind the
    // middle of the back. For the adult they are 12, 23.75 and 40.
    const double top = b.cy - b.ry, head = b.cx - b.rx * 0.45, back = b.cx + b.rx * 0.2;
    // One unit of movement between the two frames. Since y grows downward, subtracting it lifts a
    // shape and adding it lowers it.
    const double bob = beat ? 1 : 0;
    std::string s;
    // Gives filled ornaments a common dark outline. The result is attributes only, so the caller
    // still has to close the tag.
    auto st = [&](const std::string& fill) { return "fill=\"" + fill + "\" stroke=\"" + line + "\" stroke-width=\"1.5\" stroke-linejoin=\"round\""; };
    if (o == "bubbles") {
        s += Circle(b.cx - b.rx - 2, top + 2 - bob, 3, "#e6fbff", "stroke=\"#4ab5cc\" stroke-width=\"1\"") +
             Circle(b.cx - b.rx + 3, top - 5 - bob, 2.2, "#e6fbff", "stroke=\"#4ab5cc\" stroke-width=\"1\"");
    } else if (o == "frogeyes") {
        // The bulges take the body colour to look like part of the head. The pupils come last, or
        // the bulges would hide them.
        s += Circle(head - 2, top + 1, 4.5, k.body, "stroke=\"" + line + "\" stroke-width=\"1.5\"") +
             Circle(head + 7, top + 1, 4.5, k.body, "stroke=\"" + line + "\" stroke-width=\"1.5\"") +
             Circle(head - 2, top + 1, 1.8, "#1d1d2b") + Circle(head + 7, top + 1, 1.8, "#1d1d2b");
    } else if (o == "glow") {
        // Only the soft outer disc pulses, from radius 6 to 7; the bright core stays still.
        s += Circle(b.cx + b.rx - 2, b.cy + 4, 6 + bob, "#f5f07a", "fill-opacity=\"0.55\"") +
             Circle(b.cx + b.rx - 2, b.cy + 4, 3, "#fffbd0");
    } else if (o == "stick") {
        s += "<rect x=\"" + F(back - 1.5) + "\" y=\"" + F(top - 9) + "\" width=\"3\" height=\"11\" " + st("#e0c08a") + "/>";
    } else if (o == "chime" || o == "lantern") {
        const bool lantern = o == "lantern";
        // The cord is common to both; the branch below hangs either the lantern, which sways with
        // the beat, or the chime, which doesn't.
        s += "<path d=\"M" + F(back) + " " + F(top - 10) + " V" + F(top - 4) + "\" stroke=\"" + line + "\" stroke-width=\"1.2\"/>";
        if (lantern)
            s += "<rect x=\"" + F(back - 5) + "\" y=\"" + F(top - 12 + bob) + "\" width=\"10\" height=\"9\" rx=\"4\" " +
                 st("#ffb14a") + "/>";
        else
            s += "<path d=\"M" + F(back - 5) + " " + F(top - 4) + " Q" + F(back) + " " + F(top - 14) + " " + F(back + 5) +
                 " " + F(top - 4) + "Z\" " + st("#dff4ff") + "/>";
    } else if (o == "sparkle" || o == "halo" || o == "aura" || o == "shadowaura") {
        // drawn in Behind(), plus sparkles here
        if (o == "sparkle") s += Sparkle(b.cx + b.rx - 2, top + 1 - bob, 4, "#fff6a0") + Sparkle(b.cx - b.rx + 4, b.cy + b.ry - 2 + bob, 3, "#ffffff");
        // The glow of a halo, an aura or a shadow aura comes from Behind(). Only the halo adds a
        // shape here, the ring over the head.
        if (o == "halo")
            s += "<ellipse cx=\"" + F(head + 4) + "\" cy=\"" + F(top - 4 - bob) + "\" rx=\"9\" ry=\"3\" fill=\"none\" stroke=\"#ffe15a\" stroke-width=\"2.4\"/>";
    } else if (o == "petalcollar") {
        for (int i = 0; i < 7; ++i) {
            const double t = M_PI * 0.6 + i * M_PI * 0.2;
            s += Circle(head + 4 + (b.ry + 1) * 0.55 * std::cos(t) * 0.2, b.cy + (b.ry + 1) * std::sin(t) * 0.0 - 0, 0, "none");
        }
        for (int i = 0; i < 6; ++i) {
            // Six petals have five gaps, hence the division by 5. They run from 4 below the top to
            // 4 above the bottom: for the adult from y = 16 to 44 in steps of 5.6.
            const double y = top + 4 + i * (2 * b.ry - 8) / 5.0;
            s += "<ellipse cx=\"" + F(b.cx - b.rx * 0.15) + "\" cy=\"" + F(y) + "\" rx=\"3\" ry=\"4.5\" " + st("#ffe15a") + "/>";
        }
    } else if (o == "scarf") {
        s += "<path d=\"M" + F(b.cx - b.rx * 0.2) + " " + F(top + 2) + " Q" + F(b.cx - b.rx * 0.05) + " " + F(b.cy) + " " +
             F(b.cx - b.rx * 0.2) + " " + F(b.cy + b.ry - 2) + " L" + F(b.cx - b.rx * 0.2 + 6) + " " + F(b.cy + b.ry + 4 + bob) +
             "\" fill=\"none\" stroke=\"#e8463c\" stroke-width=\"5\" stroke-linecap=\"round\"/>";
    } else if (o == "catears" || o == "dogears") {
        // Cat ears are two triangles in one path, drawn alike in both frames. The dog ear is a
        // single flap whose tip drops one unit on the beat.
        if (o == "catears")
            s += "<path d=\"M" + F(head - 6) + " " + F(top + 4) + " L" + F(head - 3) + " " + F(top - 6) + " L" + F(head + 2) +
                 " " + F(top + 2) + "Z M" + F(head + 5) + " " + F(top + 2) + " L" + F(head + 10) + " " + F(top - 6) + " L" +
                 F(head + 13) + " " + F(top + 4) + "Z\" " + st(k.fin) + "/>";
        else
            s += "<path d=\"M" + F(head + 2) + " " + F(top + 2) + " Q" + F(head + 12) + " " + F(top - 2) + " " + F(head + 9) +
                 " " + F(top + 13 + bob) + " Q" + F(head + 4) + " " + F(top + 8) + " " + F(head + 2) + " " + F(top + 2) + "Z\" " +
                 st(k.fin) + "/>";
    } else if (o == "horns" || o == "tricorn" || o == "kirin") {
        // The first horn is common to the three names. A second follows unless it is a kirin, the
        // tricorn gets a third at the snout, and the kirin gets four tufts along the back instead.
        s += "<path d=\"M" + F(head) + " " + F(top + 3) + " L" + F(head - 3) + " " + F(top - 7) + " L" + F(head + 4) + " " +
             F(top + 2) + "Z\" " + st("#f5e3c2") + "/>";
        if (o != "kirin")
            s += "<path d=\"M" + F(head + 8) + " " + F(top + 2) + " L" + F(head + 8) + " " + F(top - 8) + " L" + F(head + 13) +
                 " " + F(top + 3) + "Z\" " + st("#f5e3c2") + "/>";
        if (o == "tricorn")
            s += "<path d=\"M" + F(b.cx - b.rx + 1) + " " + F(b.cy - 2) + " L" + F(b.cx - b.rx - 8) + " " + F(b.cy - 7) + " L" +
                 F(b.cx - b.rx + 2) + " " + F(b.cy - 7) + "Z\" " + st("#f5e3c2") + "/>";
        if (o == "kirin")
            for (int i = 0; i < 4; ++i)
                s += "<path d=\"M" + F(head + 8 + i * 6) + " " + F(top + 2) + " q3 -8 6 0\" " + st("#f28f3c") + "/>";
    } else if (o == "kappa") {
        s += "<ellipse cx=\"" + F(head + 5) + "\" cy=\"" + F(top + 1) + "\" rx=\"8\" ry=\"3\" " + st("#f2ffd9") + "/>";
    } else if (o == "headband") {
        s += "<rect x=\"" + F(b.cx - b.rx + 3) + "\" y=\"" + F(top + 4) + "\" width=\"" + F(b.rx * 1.3) + "\" height=\"4\" " +
             st("#e8463c") + "/>";
        // The two tails start from one knot. The relative move must exactly undo the first tail,
        // up 4 then down 4 on the still frame and 1 and 1 on the other, or the second would start
        // in the wrong place.
        s += "<path d=\"M" + F(b.cx + b.rx * 0.3) + " " + F(top + 6) + " l9 " + F(-4 + 3 * bob) + " m-9 " + F(4 - 3 * bob) +
             " l8 " + F(2 + 2 * bob) + "\" stroke=\"#e8463c\" stroke-width=\"2.5\" stroke-linecap=\"round\"/>";
    } else if (o == "topknot") {
        s += "<path d=\"M" + F(back - 4) + " " + F(top + 2) + " Q" + F(back) + " " + F(top - 9) + " " + F(back + 8) + " " +
             F(top - 6) + " Q" + F(back + 3) + " " + F(top - 2) + " " + F(back + 3) + " " + F(top + 2) + "Z\" " +
             st("#2a2a34") + "/>";
    } else if (o == "ghost") {
        // The beat deepens one curve of the wisp and flattens the other, 6 and 6 against 7 and 5,
        // so it seems to ripple.
        s += "<path d=\"M" + F(b.cx + b.rx - 6) + " " + F(b.cy + b.ry - 4) + " q4 " + F(6 + bob) + " 8 0 q3 " + F(6 - bob) +
             " 6 0\" fill=\"none\" stroke=\"" + k.fin + "\" stroke-width=\"3\" stroke-linecap=\"round\" opacity=\"0.8\"/>";
    } else if (o == "antenna") {
        // The lamp blinks by colour rather than by movement: yellow in the first frame, red in the
        // second.
        s += "<path d=\"M" + F(head + 4) + " " + F(top + 2) + " V" + F(top - 7) + "\" stroke=\"" + line +
             "\" stroke-width=\"1.5\"/>" + Circle(head + 4, top - 8, 2.6, beat ? "#ff5a5a" : "#ffd25a", "stroke=\"" + line + "\" stroke-width=\"1\"");
    } else if (o == "helmet") {
        // The face is already in the string at this point, so the glass must stay mostly
        // transparent or it would hide the eye.
        s += "<circle cx=\"" + F(head + 3) + "\" cy=\"" + F(b.cy - 3) + "\" r=\"" + F(b.ry * 0.85) +
             "\" fill=\"#c2e4ff\" fill-opacity=\"0.35\" stroke=\"#ffffff\" stroke-width=\"2\"/>";
    } else if (o == "plates") {
        for (int i = 0; i < 4; ++i) {
            // The step follows the body's length, 8.75 for the adult, so the row fits both
            // templates. Odd plates stand 2 units taller, giving a jagged ridge.
            const double x = b.cx - b.rx * 0.3 + i * b.rx * 0.35;
            s += "<path d=\"M" + F(x - 4) + " " + F(top + 3) + " L" + F(x) + " " + F(top - 6 - (i % 2) * 2) + " L" + F(x + 4) +
                 " " + F(top + 3) + "Z\" " + st(k.fin) + "/>";
        }
    } else if (o == "wings" || o == "feathers") {
        const std::string c = o == "wings" ? k.fin : "#f7cf2e";
        // The wing's tip and its control point drop 4 units on the beat while the root stays
        // fixed, so the wing flaps about the back.
        s += "<path d=\"M" + F(b.cx) + " " + F(top + 4) + " Q" + F(b.cx + 6) + " " + F(top - 12 + 4 * bob) + " " + F(b.cx + 20) +
             " " + F(top - 8 + 4 * bob) + " Q" + F(b.cx + 12) + " " + F(top) + " " + F(b.cx + 8) + " " + F(top + 5) + "Z\" " +
             st(c) + "/>";
        if (o == "feathers")
            s += "<path d=\"M" + F(head) + " " + F(top + 2) + " q-2 -9 4 -10 q-1 5 3 9\" " + st("#e8463c") + "/>";
    } else if (o == "teeth") {
        // Each tooth is 3.4 wide and the step is 3.5, so the row looks almost closed.
        for (int i = 0; i < 3; ++i)
            s += "<path d=\"M" + F(b.cx - b.rx + 3 + i * 3.5) + " " + F(b.cy + 3) + " l1.7 3.5 l1.7 -3.5Z\" fill=\"#ffffff\" stroke=\"" +
                 line + "\" stroke-width=\"0.8\"/>";
    } else if (o == "sail") {
        s += "<path d=\"M" + F(back) + " " + F(top + 3) + " V" + F(top - 14) + "\" stroke=\"#8a5524\" stroke-width=\"2\"/>";
        // Only the control point moves, so the cloth swells on the beat while its two ends stay at
        // the mast.
        s += "<path d=\"M" + F(back + 1) + " " + F(top - 13) + " Q" + F(back + 12 + 2 * bob) + " " + F(top - 8) + " " + F(back + 1) +
             " " + F(top - 1) + "Z\" " + st("#fff6d9") + "/>";
    } else if (o == "ribbon") {
        s += "<path d=\"M" + F(back) + " " + F(top + 1) + " l-7 -6 v10Z M" + F(back) + " " + F(top + 1) + " l7 -6 v10Z\" " +
             st("#e8463c") + "/>" + Circle(back, top + 1, 2.2, "#f2c230");
    } else if (o == "icicles") {
        for (int i = 0; i < 4; ++i) {
            const double x = b.cx - b.rx * 0.4 + i * b.rx * 0.35;
            s += "<path d=\"M" + F(x - 3) + " " + F(top + 2) + " L" + F(x) + " " + F(top - 7 - (i % 2) * 3) + " L" + F(x + 3) + " " +
                 F(top + 2) + "Z\" " + st("#eafaff") + "/>";
        }
    } else if (o == "crown" || o == "flamecrown") {
        const std::string c = o == "crown" ? "#f2c230" : "#ff8a2a";
        // Only the middle point rises with the beat. The flame crown is the same outline in
        // orange, without the jewel.
        s += "<path d=\"M" + F(head - 5) + " " + F(top + 3) + " L" + F(head - 6) + " " + F(top - 7) + " L" + F(head - 1) + " " +
             F(top - 2) + " L" + F(head + 3) + " " + F(top - 9 - bob) + " L" + F(head + 7) + " " + F(top - 2) + " L" + F(head + 12) +
             " " + F(top - 7) + " L" + F(head + 11) + " " + F(top + 3) + "Z\" " + st(c) + "/>";
        if (o == "crown") s += Circle(head + 3, top - 1, 1.6, "#e8463c");
    } else if (o == "crystal" || o == "gem") {
        const std::string c = o == "crystal" ? "#c2f0ff" : "#ff5aa0";
        s += "<path d=\"M" + F(back) + " " + F(top - 10 - bob) + " L" + F(back + 5) + " " + F(top - 3) + " L" + F(back) + " " +
             F(top + 3) + " L" + F(back - 5) + " " + F(top - 3) + "Z\" " + st(c) + "/>";
    } else if (o == "pearl") {
        // The highlight carries the same offset as the pearl, or it would slide across it between
        // frames.
        s += Circle(back, top - 3 - bob, 4.5, "#fffaff", "stroke=\"#c7b8e0\" stroke-width=\"1.2\"") + Circle(back - 1.5, top - 4.5 - bob, 1.3, "#ffffff");
    } else if (o == "coral") {
        s += "<path d=\"M" + F(back) + " " + F(top + 3) + " V" + F(top - 8) + " M" + F(back) + " " + F(top - 3) + " l-5 -5 M" + F(back) +
             " " + F(top - 5) + " l5 -4\" fill=\"none\" stroke=\"#ff9f5a\" stroke-width=\"3\" stroke-linecap=\"round\"/>";
    } else if (o == "swirl") {
        s += "<path d=\"M" + F(b.cx - b.rx - 6) + " " + F(top + 2) + " q6 -6 12 -1 q-5 -1 -6 3\" fill=\"none\" stroke=\"#5ad69f\" stroke-width=\"2\" stroke-linecap=\"round\"/>";
        s += "<path d=\"M" + F(b.cx + b.rx - 4) + " " + F(b.cy + b.ry + 2) + " q6 -6 12 -1\" fill=\"none\" stroke=\"#5ad69f\" stroke-width=\"2\" stroke-linecap=\"round\"/>";
    }
    return s;
}

// What lies behind the fish: the Ex auras and the golden glow of the rarest.
std::string Behind(const Kind& k, const Body& b) {
    // Must come first among the drawn parts, since later SVG elements cover earlier ones.
    std::string s;
    const std::string& o = k.ornament;
    if (k.tier >= 3 || o == "aura" || o == "shadowaura" || o == "halo") {
        // A shadow aura is violet whatever the number; otherwise kinds above 10000 get pale blue
        // and the rest pale gold. The next line puts a plain aura back to gold, even above 10000.
        std::string c = o == "shadowaura" ? "#8a5ad6" : (k.n > 10000 ? "#b8f0ff" : "#fff0a0");
        if (o == "aura") c = "#fff0a0";
        // The ellipse reaches 8 units past the body. The gradient fades from 0.55 of its radius to
        // nothing at the rim, so at the adult's side edge, 25/33 or about 0.76 of the way out, it
        // is still roughly half as strong as at its core.
        s += "<ellipse cx=\"" + F(b.cx) + "\" cy=\"" + F(b.cy) + "\" rx=\"" + F(b.rx + 8) + "\" ry=\"" + F(b.ry + 8) +
             "\" fill=\"url(#glow)\"/>";
        // The gradient's id is fixed, which works because each file holds one fish; two fish in
        // one document would clash over it.
        s = "<defs><radialGradient id=\"glow\"><stop offset=\"0.55\" stop-color=\"" + c +
            "\" stop-opacity=\"0.85\"/><stop offset=\"1\" stop-color=\"" + c + "\" stop-opacity=\"0\"/></radialGradient></defs>" + s;
    }
    return s;
}

// The order of appends is the order of layers: glow, tail and back fins, body with its clipped
// markings, outline, side fin, face, ornament. A part moved earlier may vanish under the next
// ones. The spoiled look keeps the body and pattern but lowers the tail, swaps the face and leaves
// out gloss and ornament.
std::string Fish(const Kind& k, bool young, int beat, bool spoiled = false) {
    // The young body spans x 21 to 55 and y 16 to 46, the adult's 10 to 60 and 12 to 48, within
    // the 72 by 56 canvas.
    const Body b = young ? Body{38, 31, 17, 15, true} : Body{35, 30, 25, 18, false};
    const std::string line = k.tier >= 3 ? "#a8741a" : "#3a2a30";
    const double lw = young ? 1.8 : 2.0;
    const std::string sw = "stroke=\"" + line + "\" stroke-width=\"" + F(lw) + "\" stroke-linejoin=\"round\"";
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"72\" height=\"56\" viewBox=\"0 0 72 56\">\n";
    s += Behind(k, b);
    // Tail: beats up and down between the two pictures.
    const double tx = b.cx + b.rx - 3, ty = b.cy + (spoiled ? 3 : 0);
    // Shifts both tail tips together while the root stays put. For a healthy adult the tips lie at
    // y = 21 and 45 in the first frame, and at 16 and 40 in the second.
    const double up = beat ? -2 : 3, tl = young ? 12 : 16;
    s += "<path d=\"M" + F(tx) + " " + F(ty) + " L" + F(tx + tl) + " " + F(ty - (young ? 9 : 12) + up) + " Q" +
         F(tx + tl - 4) + " " + F(ty + up * 0.3) + " " + F(tx + tl) + " " + F(ty + (young ? 9 : 12) + up) + "Z\" fill=\"" + k.fin +
         "\" " + sw + "/>";
    // Dorsal fin.
    if (!young)
        s += "<path d=\"M" + F(b.cx - 8) + " " + F(b.cy - b.ry + 3) + " Q" + F(b.cx + 2) + " " + F(b.cy - b.ry - 9 + (beat ? 1 : 0)) +
             " " + F(b.cx + 12) + " " + F(b.cy - b.ry + 3) + "Z\" fill=\"" + k.fin + "\" " + sw + "/>";
    // Placed before the body so that the body hides the frill's root. The two lobes trade depth
    // with the beat, 9 and 8 against 11 and 6.
    if (k.ornament == "frills" && !young)
        s += "<path d=\"M" + F(b.cx - 4) + " " + F(b.cy + b.ry - 2) + " q4 " + F(9 + 2 * beat) + " 8 1 q4 " + F(8 - 2 * beat) +
             " 8 -1\" fill=\"" + k.fin + "\" " + sw + "/>";
    // Body, its pattern clipped to it, the belly.
    s += "<defs><clipPath id=\"body\"><ellipse cx=\"" + F(b.cx) + "\" cy=\"" + F(b.cy) + "\" rx=\"" + F(b.rx) + "\" ry=\"" + F(b.ry) +
         "\"/></clipPath></defs>";
    // Filled without a stroke; the outline follows after the markings, which would otherwise paint
    // over its inner half.
    s += "<ellipse cx=\"" + F(b.cx) + "\" cy=\"" + F(b.cy) + "\" rx=\"" + F(b.rx) + "\" ry=\"" + F(b.ry) + "\" fill=\"" + k.body + "\"/>";
    // Belly, pattern and gloss are confined to the body until this group is closed. Anything meant
    // to stick out has to come after the closing tag.
    s += "<g clip-path=\"url(#body)\">";
    s += "<ellipse cx=\"" + F(b.cx - 2) + "\" cy=\"" + F(b.cy + b.ry * 0.62) + "\" rx=\"" + F(b.rx * 0.78) + "\" ry=\"" +
         F(b.ry * 0.5) + "\" fill=\"" + k.belly + "\"/>";
    if (!young || k.pattern != "plain") s += Pattern(k, b);
    if (k.tier >= 1 && !spoiled)
        s += "<ellipse cx=\"" + F(b.cx - b.rx * 0.2) + "\" cy=\"" + F(b.cy - b.ry * 0.6) + "\" rx=\"" + F(b.rx * 0.35) + "\" ry=\"" +
             F(b.ry * 0.16) + "\" fill=\"#ffffff\" fill-opacity=\"0.45\"/>";
    s += "</g>";
    s += "<ellipse cx=\"" + F(b.cx) + "\" cy=\"" + F(b.cy) + "\" rx=\"" + F(b.rx) + "\" ry=\"" + F(b.ry) + "\" fill=\"none\" " + sw + "/>";
    // Side fin.
    const double fx = b.cx - 2, fy = b.cy + 4;
    // The second curve's end cancels the first's, 15 right and 2 up, then 15 left and 2 down, so
    // the fin returns to its root in either frame.
    s += "<path d=\"M" + F(fx) + " " + F(fy) + " q" + F(young ? 6 : 8) + " " + F(beat ? 8 : 3) + " " + F(young ? 11 : 15) + " " +
         F(beat ? 2 : -2) + " q-6 -3 " + F(young ? -11 : -15) + " " + F(beat ? -2 : 2) + "Z\" fill=\"" + k.fin + "\" " + sw + "/>";
    // Face: eye, cheek, mouth. A young fish has a bigger eye for its size.
    const double ex = b.cx - b.rx * 0.55, ey = b.cy - b.ry * 0.2;
    // Against the body's half height the young eye is larger, 5.6/15 or 0.37 compared with 5.8/18
    // or 0.32. The "popeyes" ornament consists of this radius alone and so shows only on adults.
    const double er = young ? 5.6 : (k.ornament == "popeyes" ? 7.5 : 5.8);
    if (spoiled) {
        // With y pointing down, a positive control offset sags and a negative one arches: the eye
        // becomes a closed lid, and the mouth below turns into a frown where the healthy one
        // smiles.
        s += "<path d=\"M" + F(ex - 4) + " " + F(ey) + " q4 3 8 0\" fill=\"none\" stroke=\"#1d1d2b\" stroke-width=\"2\" stroke-linecap=\"round\"/>";
        s += "<path d=\"M" + F(ex - 5) + " " + F(ey - 5) + " l8 2\" stroke=\"#1d1d2b\" stroke-width=\"1.5\" stroke-linecap=\"round\"/>";
        s += "<path d=\"M" + F(b.cx - b.rx + 4) + " " + F(b.cy + 8) + " q3 -3 6 0\" fill=\"none\" stroke=\"" + line +
             "\" stroke-width=\"1.6\" stroke-linecap=\"round\"/>";
        s += "<path d=\"M" + F(ex + 6) + " " + F(ey + 4) + " q1 4 -1 6\" fill=\"none\" stroke=\"#7ac4f0\" stroke-width=\"2\" stroke-linecap=\"round\"/>";
    } else {
        s += Circle(ex, ey, er, "#ffffff", "stroke=\"" + line + "\" stroke-width=\"1.5\"");
        // Pupil and highlight scale with the eye's radius, so a popping eye keeps its proportions.
        // The pupil sits slightly left, the way the fish faces.
        s += Circle(ex - 1, ey + 0.5, er * 0.58, "#1d1d2b");
        s += Circle(ex - 2.2, ey - 1.4, er * 0.22, "#ffffff");
        s += "<ellipse cx=\"" + F(ex + 1) + "\" cy=\"" + F(ey + er + 3) + "\" rx=\"3.2\" ry=\"1.8\" fill=\"#ff8fa3\" fill-opacity=\"0.75\"/>";
        s += "<path d=\"M" + F(b.cx - b.rx + 2.5) + " " + F(b.cy + 4) + " q2.5 2.5 5 0\" fill=\"none\" stroke=\"" + line +
             "\" stroke-width=\"1.5\" stroke-linecap=\"round\"/>";
    }
    // A young fish shows its ornament only from tier 2, an adult at any tier.
    if (!spoiled && (!young || k.tier >= 2)) s += Ornament(k, b, beat);
    // The "sparkle" ornament already puts a star at nearly the same spot, so it is left out here
    // to avoid two overlapping ones.
    if (k.tier >= 2 && !young && k.ornament != "sparkle") s += Sparkle(b.cx + b.rx - 4, b.cy - b.ry, 3.2, "#ffffff");
    s += "\n</svg>\n";
    return s;
}

// Returns true both when the file was written and when it already held this text. A file that
// can't be opened for reading, as on the first run, counts as changed. The folder must exist,
// since opening a stream doesn't create it.
bool Write(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    std::stringstream old;
    old << in.rdbuf();
    if (in && old.str() == text) return true;  // unchanged: keep the time stamp
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

// Exits with 2 for wrong usage, 1 for an unreadable table, a row with the wrong number of cells or
// a failed write, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velloquin-pondart <kinds.csv> <output folder>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Kind> kinds;
    std::string line;
    bool header = true;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Skipped lines are counted too, so the number in an error message matches the line in the
        // file. The first line that isn't blank or a comment is taken as the header, whatever it
        // says.
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        const auto c = Split(line);
        // The cells are read by position below, so a column added to or moved in the table needs
        // the same change here. An empty last cell is caught as well, because Split() drops it and
        // returns nine.
        if (c.size() != 10) {
            std::cerr << argv[1] << ":" << lineNo << ": expected 10 cells, got " << c.size() << "\n";
            return 1;
        }
        Kind k;
        // This cell and the tier must begin with a whole number, because std::stoi throws on other
        // text. It stops at the first character after the digits, so a carriage return at the end
        // of the row does no harm to the tier.
        k.n = std::stoi(c[0]);
        k.name = c[2];
        k.body = c[3];
        k.belly = c[4];
        k.fin = c[5];
        k.pattern = c[6];
        k.accent = c[7];
        k.ornament = c[8];
        k.tier = std::stoi(c[9]);
        kinds.push_back(k);
    }
    const std::string dir = argv[2];
    bool ok = true;
    // Pictures 1 and 2 are young, 3 and 4 adult, and the even ones get beat 1. The &= doesn't
    // short-circuit, so after a failed file the others are still tried.
    for (const Kind& k : kinds)
        for (int pic = 1; pic <= 4; ++pic)
            ok &= Write(dir + "/fish" + std::to_string(k.n) + "_" + std::to_string(pic) + ".svg",
                        Fish(k, pic <= 2, pic % 2 == 0));
    // The shared hatchling and the spoiled look.
    Kind hatch{0, "Hatchling", "#ffd9a6", "#fff3e0", "#f5b06a", "plain", "#ffffff", "none", 0};
    // Its gray colours stand in for the kind's own, so one spoiled pair serves the whole table.
    Kind spoiled{0, "Spoiled", "#9aa6b4", "#d3dae2", "#7a8696", "spots", "#b8c2cc", "none", 0};
    // Number 0 belongs to these shared pictures. They are written last, so a table row numbered 0
    // would have its files replaced.
    ok &= Write(dir + "/fish0_1.svg", Fish(hatch, true, 0));
    ok &= Write(dir + "/fish0_2.svg", Fish(hatch, true, 1));
    ok &= Write(dir + "/fish0_3.svg", Fish(spoiled, false, 0, true));
    ok &= Write(dir + "/fish0_4.svg", Fish(spoiled, false, 1, true));
    if (!ok) {
        std::cerr << "cannot write into " << dir << "\n";
        return 1;
    }
    return 0;
}
