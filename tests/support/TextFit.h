#pragma once
// TextFit: finds text on the stage that does not fit. For every text field a child can see (it changes the
// picture where its glyphs are drawn), three faults:
//   - "clipped": its glyphs reach past its box, which cuts them off;
//   - "covers text": its glyphs overlap those of another seen text;
//   - "touches a drawing": an outline of the art (the ink colour every drawing is outlined in) lies under its
//     glyphs or close to them (half an em beside a word, else `margin` pixels), as when a
//     label runs into its icon or a title over a clock.
// Only what shows counts: a text under a mask is judged where the mask lets it through, and a text hidden
// under another screen not at all.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {
class Stage;
class Renderer;
}  // namespace rt

namespace testsupport {

struct TextFitOptions {
    uint32_t outline = 0x2B2140;  // the art's ink
    int tolerance = 40;           // per colour channel, for the ink
    double margin = 2;            // stage pixels of clear space round the glyphs
    double wordClearance = 0.5;   // and beside a word, in ems of its font
    int minPixels = 3;            // ink pixels that make a touch
    // Moving parts left out of the art judged (by name): a clock's hands pass over its numerals.
    std::string backgroundPng;  // where to write the picture without the texts (to see what they touch)
    std::vector<std::string> moving = {"handHours", "handMinutes", "hour", "minute"};
};

struct TextFitReport {
    int seen = 0;                     // text fields judged
    std::vector<std::string> faults;  // one line each: what, the text, where (stage pixels)
};

// Judges the stage as it stands; draws it twice and leaves it as it was.
TextFitReport checkTextFit(rt::Stage& stage, rt::Renderer& renderer, const TextFitOptions& options = {});

}  // namespace testsupport
