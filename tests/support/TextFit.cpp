#include "support/TextFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/TextField.h"
#include "runtime/text/Utf8.h"

namespace testsupport {

namespace {

struct Seen {
    rt::TextField* field;
    rt::Rect ink;      // stage pixels
    rt::Rect visible;  // the part of the stage its masks let through
};

void collect(rt::DisplayObject& o, const rt::Rect& clip, const std::vector<std::string>& moving,
             std::vector<Seen>& out, std::vector<rt::DisplayObject*>& movers) {
    if (!o.visible() || o.alpha() <= 0 || o.isMask()) return;
    if (std::find(moving.begin(), moving.end(), o.name()) != moving.end()) {
        movers.push_back(&o);
        return;
    }
    rt::Rect inside = clip;
    if (o.mask()) inside = inside.intersection(o.mask()->getBounds(o.stage()));
    if (inside.isEmpty()) return;
    if (auto* field = dynamic_cast<rt::TextField*>(&o)) {
        if (!field->text().empty()) {
            rt::Rect ink = field->inkBounds();
            if (ink.width > 0 && ink.height > 0)
                out.push_back({field, field->concatenatedMatrix().apply(ink), inside});
        }
        return;
    }
    if (auto* c = o.asContainer())
        for (const auto& child : c->children()) collect(*child, inside, moving, out, movers);
}

std::string describe(const Seen& s) {
    char where[96];
    std::snprintf(where, sizeof where, " at %.0f,%.0f %.0fx%.0f", s.ink.x, s.ink.y, s.ink.width, s.ink.height);
    std::string name = s.field->name().empty() ? "" : " (" + s.field->name() + ")";
    return "\"" + s.field->text() + "\"" + name + where;
}

// Whole stage pixels a rectangle touches, within the stage.
struct PixelBox {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};
PixelBox pixels(const rt::Rect& r, int w, int h) {
    return {std::max(0, int(std::floor(r.x))), std::max(0, int(std::floor(r.y))),
            std::min(w, int(std::ceil(r.right()))), std::min(h, int(std::ceil(r.bottom())))};
}

bool near(uint32_t argb, uint32_t rgb, int tolerance) {
    if ((argb >> 24) < 200) return false;
    for (int shift : {0, 8, 16})
        if (std::abs(int((argb >> shift) & 255) - int((rgb >> shift) & 255)) > tolerance) return false;
    return true;
}

// Clear space beside the glyphs, in stage pixels: a word keeps half an em from the art's outlines
// to either side (a label beside its icon), a numeral of a dial at least the margin. Above and below, the
// margin.
double clearance(const Seen& t, const TextFitOptions& options) {
    if (rt::utf8::length(t.field->text()) <= 2) return options.margin;
    rt::Matrix m = t.field->concatenatedMatrix();
    double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    return std::max(options.margin, t.field->format().size * scale * options.wordClearance);
}

// Takes objects out of the tree and puts them back where they were (hiding by visibility would leave
// pictures the renderer keeps of what they lie in).
class Lifted {
public:
    void lift(rt::DisplayObject* o) {
        rt::Container* parent = o->parent();
        if (!parent) return;
        int index = parent->getChildIndex(o);
        taken_.push_back({parent, index, parent->removeChildAt(index)});
    }
    void restore() {
        for (auto it = taken_.rbegin(); it != taken_.rend(); ++it) it->parent->addChildAt(it->object, it->index);
        taken_.clear();
    }
    ~Lifted() { restore(); }

private:
    struct Taken {
        rt::Container* parent;
        int index;
        rt::DisplayObjectPtr object;
    };
    std::vector<Taken> taken_;
};

}  // namespace

TextFitReport checkTextFit(rt::Stage& stage, rt::Renderer& renderer, const TextFitOptions& options) {
    const int w = stage.stageWidth(), h = stage.stageHeight();
    std::vector<Seen> texts;
    std::vector<rt::DisplayObject*> movers;
    collect(stage, {0, 0, double(w), double(h)}, options.moving, texts, movers);

    // The picture with the texts, then without them: a text is seen where the two differ. A drawing that moved in
    // the last frame is painted from a picture in the next drawing and sharp from then on: drawn once before, so
    // that both pictures show the stage at rest.
    renderer.renderAlways();
    renderer.renderAlways();
    std::vector<uint32_t> with(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) with[size_t(y) * w + x] = renderer.pixel(x, y);
    Lifted all;
    for (auto& t : texts) all.lift(t.field);
    for (auto* m : movers) all.lift(m);
    renderer.renderAlways();
    auto without = [&](int x, int y) { return renderer.pixel(x, y); };
    if (!options.backgroundPng.empty()) renderer.savePng(options.backgroundPng);

    TextFitReport report;
    auto differs = [&](const Seen& t, const std::function<uint32_t(int, int)>& other) {
        PixelBox b = pixels(t.ink.intersection(t.visible), w, h);
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (with[size_t(y) * w + x] != other(x, y)) return true;
        return false;
    };
    std::vector<const Seen*> seen;
    std::vector<const Seen*> overlapping;  // hiding the others changes their rectangles too: judged one by one
    for (const auto& t : texts) {
        if (!differs(t, without)) continue;
        bool alone = true;
        for (const auto& o : texts)
            if (&o != &t && !t.ink.intersection(o.ink).isEmpty()) alone = false;
        (alone ? seen : overlapping).push_back(&t);
    }
    std::vector<uint32_t> blank(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) blank[size_t(y) * w + x] = renderer.pixel(x, y);
    auto withoutAny = [&](int x, int y) { return blank[size_t(y) * w + x]; };
    all.restore();
    for (const Seen* t : overlapping) {
        Lifted one;
        one.lift(t->field);
        renderer.renderAlways();
        if (differs(*t, without)) seen.push_back(t);
    }
    report.seen = int(seen.size());

    for (const Seen* t : seen) {
        // Inside its box. A box clips its text once the text's lines do not fit it; otherwise glyphs may
        // stand out a little (an accent above the line) but not run past its sides.
        const rt::TextField& f = *t->field;
        rt::Rect ink = f.inkBounds();
        const double g = rt::TextField::kGutter;
        bool clips = f.textWidth() + 2 * g > f.width() + 0.5 || f.textHeight() + 2 * g > f.height() + 0.5;
        double side = std::max(-ink.x, ink.right() - f.width()), edge = std::max(-ink.y, ink.bottom() - f.height());
        if ((clips && std::max(side, edge) > 0.5) || side > 1 || edge > 4) {
            char box[64];
            std::snprintf(box, sizeof box, " (box %.0fx%.0f)", f.width(), f.height());
            report.faults.push_back((clips ? "clipped: " : "outside its box: ") + describe(*t) + box);
        }
        // Clear of the art's outlines, where it shows.
        const double beside = clearance(*t, options);
        rt::Rect around = rt::Rect{t->ink.x - beside, t->ink.y - options.margin, t->ink.width + 2 * beside,
                                   t->ink.height + 2 * options.margin}.intersection(t->visible);
        PixelBox b = pixels(around, w, h);
        int inked = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (near(withoutAny(x, y), options.outline, options.tolerance)) ++inked;
        // A text on a panel of the ink colour (a dark display) has no outline to run into.
        const long area = long(b.x1 - b.x0) * (b.y1 - b.y0);
        if (inked >= options.minPixels && inked * 2 < area)
            report.faults.push_back("touches a drawing: " + describe(*t) + " (" + std::to_string(inked) + " ink pixels)");
    }
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            rt::Rect both = seen[i]->ink.intersection(seen[j]->ink).intersection(seen[i]->visible);
            if (!both.isEmpty() && both.width > 1 && both.height > 1)
                report.faults.push_back("covers text: " + describe(*seen[i]) + " and " + describe(*seen[j]));
        }

    renderer.renderAlways();
    return report;
}

}  // namespace testsupport
