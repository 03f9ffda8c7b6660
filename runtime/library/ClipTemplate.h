#pragma once
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/library/SvgGeometry.h"
#include "runtime/library/SvgPaint.h"
#include "runtime/library/SvgPath.h"

namespace rt::svg {

// One filled and/or stroked outline, in the coordinates of the display object that draws it.
struct DrawItem {
    Path path;
    Paint fill;  // Solid colours carry fill-opacity in their alpha; gradients are resolved
    FillRule fillRule = FillRule::NonZero;
    Paint stroke;  // likewise with stroke-opacity
    double strokeWidth = 1;
    LineCap lineCap = LineCap::None;
    LineJoin lineJoin = LineJoin::Miter;
    double miterLimit = 4;
};

enum class TextAlign { Left, Center, Right };

struct TextTemplate {
    std::string text;
    std::string font;  // library font name: the first family of font-family
    double size = 16;
    Color color;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool unicode = false;
    Point anchor;  // x at the anchor (start, middle or end), y on the baseline
    double boxWidth = 0;  // data-width; 0: the box follows the text
};

struct ClipTemplate;

// One display object of a clip, before it is built.
struct NodeTemplate {
    enum class Kind {
        Shape,   // drawing only (unnamed outlines of one run)
        Group,   // an unnamed container, kept for its opacity or visibility
        Clip,    // a named group: a clip with a timeline of its own
        Symbol,  // an instance of another library clip
        Text,
    };
    Kind kind = Kind::Shape;
    std::string name;
    Affine transform;  // into the parent's coordinates
    double alpha = 1;
    bool visible = true;
    std::vector<DrawItem> drawing;          // Shape
    std::shared_ptr<ClipTemplate> content;  // Group (one frame) and Clip
    std::string symbol;                     // Symbol: library name
    TextTemplate text;                      // Text
    int sourceLine = 0;                     // where the element stands in its file
};

struct FrameRange {
    int first = 1;
    int last = 1;
    bool contains(int frame) const { return frame >= first && frame <= last; }
    bool operator==(const FrameRange&) const = default;
};

// The last frame a timeline may have (an hour at 30 frames a second, far beyond any clip drawn).
constexpr int kMaxFrame = 108000;

// "3" or "2-12"; frames count from 1 up to kMaxFrame.
FrameRange parseFrameRange(std::string_view text);

struct TimelineChild {
    NodeTemplate node;
    std::optional<FrameRange> frames;  // none: every frame
    bool showsOn(int frame) const { return !frames || frames->contains(frame); }
};

struct FrameAction {
    enum class Kind { Stop, Play, GotoAndPlay };
    Kind kind = Kind::Stop;
    int frame = 0;  // GotoAndPlay: the resolved target frame
    std::string label;  // GotoAndPlay by label, as written
};

struct ClipTemplate {
    int totalFrames = 1;
    std::map<std::string, int> labels;   // label -> frame
    std::map<int, FrameAction> actions;  // frame -> action
    std::vector<TimelineChild> children; // bottom to top
};

}  // namespace rt::svg
