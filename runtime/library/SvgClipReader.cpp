/*
 * Reads one SVG text into a ClipTemplate: it parses the XML, collects the gradients by id, then
 * walks the elements. readScope() handles one timeline, that of the root or of a named group, and
 * hands elements to addElement(), which sorts them into groups, texts and outlines; a named group
 * leads back into readScope(). Transforms and inherited styles travel down in a Context, while
 * finished nodes gather in a Timeline. Gradients must be collected first, since an outline may use
 * one defined further down. Errors surface as LibraryError with file and line.
 */
#include "runtime/library/SvgClipReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "runtime/library/LibraryError.h"

namespace rt::svg {

// Both ends start on the first number, so "3" gives 3 to 3, and a dash then replaces the end, so
// "2-12" gives 2 to 12. Bad input throws SyntaxError, which carries no place; Reader::guarded()
// adds file and line.
FrameRange parseFrameRange(std::string_view text) {
    NumberScanner scan(text);
    auto frame = [&] {
        // The range test below is written as a negation so that NaN fails it too; 2.5 fails the
        // comparison with its floor.
        double v = scan.number();
        // Checked before the conversion: a double beyond int's range has no int value.
        if (!(v >= 1 && v <= kMaxFrame) || v != std::floor(v))
            throw SyntaxError("frames are whole numbers from 1 to " + std::to_string(kMaxFrame) + ": \"" +
                              std::string(text) + "\"");
        return static_cast<int>(v);
    };
    FrameRange r;
    r.first = r.last = frame();
    scan.skipSeparators();
    if (scan.peek() == '-') {
        scan.advance();
        r.last = frame();
    }
    // Anything left over, as in "2-12x", is an error and not silently dropped.
    if (!scan.atEnd()) throw SyntaxError("bad frame range \"" + std::string(text) + "\" (write \"3\" or \"2-12\")");
    if (r.last < r.first) throw SyntaxError("frame range runs backwards: \"" + std::string(text) + "\"");
    return r;
}

namespace {

using pugi::xml_node;

// Copied at each level, so what one element sets reaches its children but not its siblings.
struct Context {
    Affine toScope;  // from the element's parent coordinates into those of the display object being filled
    InheritedStyle style;
};

// Collects the children of one display object in order, merging neighbouring outlines into one shape.
struct Timeline {
    ClipTemplate& clip;
    // True while the last child is a shape that the next outline may join. Anything placed in
    // between must clear it, or a later outline would be painted beneath that object.
    bool runOpen = false;
};

std::string collapseWhitespace(std::string_view s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A space is only noted here and written before the next visible character, so both
            // ends come out trimmed: "  a \n b " becomes "a b".
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

std::string firstFamily(std::string_view families) {
    // Without a comma, find() gives npos and the whole list is taken. For the list 'My Face',
    // serif the result is My Face, without its quotes.
    std::string_view f = families.substr(0, families.find(','));
    while (!f.empty() && std::isspace(static_cast<unsigned char>(f.front()))) f.remove_prefix(1);
    while (!f.empty() && std::isspace(static_cast<unsigned char>(f.back()))) f.remove_suffix(1);
    if (f.size() >= 2 && (f.front() == '\'' || f.front() == '"')) f = f.substr(1, f.size() - 2);
    return std::string(f);
}

class Reader {
public:
    // Keeps a view of the source, which must outlive the Reader because line numbers are worked
    // out from it later.
    Reader(std::string_view source, const std::string& fileName) : source_(source), file_(fileName) {}

    std::shared_ptr<ClipTemplate> read() {
        pugi::xml_document doc;
        // Without end-of-line conversion node offsets stay those of the file, for line numbers.
        unsigned options = pugi::parse_default & ~pugi::parse_eol;
        pugi::xml_parse_result result = doc.load_buffer(source_.data(), source_.size(), options);
        if (!result) {
            throw LibraryError(file_ + ":" + std::to_string(lineAt(static_cast<std::size_t>(result.offset))) +
                               ": malformed XML: " + result.description());
        }
        xml_node root = doc.document_element();
        // A missing root has an empty name, so it fails here as well.
        if (std::string_view(root.name()) != "svg") fail(root, "the root element must be <svg>");
        collectDefinitions(root);
        // Presentation attributes on the root pass down like a group's.
        InheritedStyle style;
        // Receives what applies to the root alone, such as its opacity, which is not used.
        ElementStyle ignored;
        applyStyles(root, style, ignored);
        auto clip = std::make_shared<ClipTemplate>(readScope(root, style));
        return clip;
    }

private:
    // Line numbers by binary search over where lines start, so big scenes stay quick to read.
    std::size_t lineAt(std::size_t offset) const {
        // Filled on the first call, which is why the member is mutable in a const method.
        if (lineStarts_.empty()) {
            lineStarts_.push_back(0);
            for (std::size_t i = 0; i < source_.size(); ++i) {
                if (source_[i] == '\n') lineStarts_.push_back(i + 1);
            }
        }
        return static_cast<std::size_t>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
    }
    int lineOf(xml_node n) const {
        ptrdiff_t offset = n.offset_debug();
        return offset < 0 ? 0 : static_cast<int>(lineAt(static_cast<std::size_t>(offset)));
    }
    [[noreturn]] void fail(xml_node n, const std::string& what) const {
        throw LibraryError(file_ + ":" + std::to_string(lineOf(n)) + ": <" + n.name() + ">: " + what);
    }

    // Runs f and turns a SyntaxError into a LibraryError placed at n. A LibraryError from a nested
    // call passes through unchanged, so the innermost element is the one named.
    template <typename F>
    auto guarded(xml_node n, F&& f) -> decltype(f()) {
        try {
            return f();
        } catch (const SyntaxError& e) {
            fail(n, e.what());
        }
    }

    // Looks at every depth, not just inside defs. When two gradients share an id, the later one
    // replaces the earlier.
    void collectDefinitions(xml_node n) {
        for (xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            std::string_view name = c.name();
            if ((name == "linearGradient" || name == "radialGradient") && c.attribute("id")) {
                // The stored nodes point into the XML tree, which lives as long as read() runs.
                gradients_[c.attribute("id").value()] = c;
            }
            collectDefinitions(c);
        }
    }

    // The fallback covers a missing attribute; one that is present but malformed is an error.
    double number(xml_node el, const char* attr, double fallback) {
        pugi::xml_attribute a = el.attribute(attr);
        if (!a) return fallback;
        return guarded(el, [&] { return parseLength(a.value()); });
    }

    // The element's own presentation attributes, then its style="" declarations, which win.
    void applyStyles(xml_node el, InheritedStyle& style, ElementStyle& own) {
        guarded(el, [&] {
            for (pugi::xml_attribute a : el.attributes()) {
                std::string_view name = a.name();
                // Skipping these would draw a different picture without notice, so they end the
                // reading.
                if (name == "clip-path" || name == "mask" || name == "filter" || name == "stroke-dasharray") {
                    throw SyntaxError(std::string(name) + " is outside the supported subset");
                }
                if (name != "style") applyProperty(name, a.value(), style, own);
            }
            if (pugi::xml_attribute s = el.attribute("style")) applyStyleAttribute(s.value(), style, own);
            return 0;
        });
    }

    // Display objects keep position, scale and rotation; a skew would be lost.
    void requireNoSkew(xml_node el, const Affine& m) {
        // The dot product of the two axes is zero while they stay perpendicular, as under rotation
        // and scaling. A 45 degree skew has axes (1, 0) and (1, 1), so the product is 1 against a
        // limit of about 1.4e-6. The limit grows with the scale, to absorb rounding in large
        // transforms.
        double dot = m.a * m.c + m.b * m.d;
        double scale = std::hypot(m.a, m.b) * std::hypot(m.c, m.d);
        if (std::fabs(dot) > 1e-6 * std::max(scale, 1.0)) fail(el, "a named group or text cannot be skewed");
    }

    void t_boxWidth(xml_node el, NodeTemplate& node) {
        node.text.boxWidth = number(el, "data-width", 0);
        if (node.text.boxWidth < 0) fail(el, "data-width must not be negative");
    }

    Affine ownTransform(xml_node el) {
        pugi::xml_attribute t = el.attribute("transform");
        if (!t) return {};
        return guarded(el, [&] { return parseTransform(t.value()); });
    }

    // Reads the children of the root or of a named group as one timeline. Each child starts with
    // an empty transform, because the scope's own transform sits on its node; carrying it on here
    // would apply it twice.
    ClipTemplate readScope(xml_node scope, const InheritedStyle& style) {
        ClipTemplate clip;
        Timeline timeline{clip};
        struct PendingAction {
            int frame;
            FrameAction action;
            xml_node where;
        };
        std::vector<PendingAction> pending;
        int lastFrame = 1;
        for (xml_node child : scope.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!child.attribute("data-frame")) {
                // No range means every frame, including frames that later siblings add.
                addElement(child, Context{{}, style}, std::nullopt, timeline);
                continue;
            }
            if (std::string_view(child.name()) != "g") fail(child, "data-frame belongs on a <g>");
            if (child.attribute("id")) fail(child, "a frame group has no name; put the named group inside it");
            FrameRange range = guarded(child, [&] { return parseFrameRange(child.attribute("data-frame").value()); });
            // Groups on "1-5" and "6-20" make a timeline of 20 frames; without frame groups it
            // stays at 1.
            lastFrame = std::max(lastFrame, range.last);
            if (pugi::xml_attribute label = child.attribute("data-label")) {
                // A label marks the first frame of its group. emplace() keeps an existing entry
                // and reports false, which exposes the duplicate.
                if (!clip.labels.emplace(label.value(), range.first).second) {
                    fail(child, std::string("label \"") + label.value() + "\" is used twice");
                }
            }
            if (pugi::xml_attribute action = child.attribute("data-action")) {
                // Actions are stored by frame, so a second one on the same frame would replace the
                // first without notice.
                for (const PendingAction& p : pending) {
                    if (p.frame == range.first) fail(child, "two frame actions on frame " + std::to_string(range.first));
                }
                pending.push_back({range.first, parseAction(child, action.value()), child});
            }
            addFrameGroup(child, Context{{}, style}, range, timeline);
        }
        clip.totalFrames = lastFrame;
        // Labels are known only now, so jumps are resolved after the whole timeline is read.
        for (PendingAction& p : pending) {
            FrameAction& action = p.action;
            if (action.kind == FrameAction::Kind::GotoAndPlay) {
                // Either a label or a number is set. A label's frame comes from a range already
                // counted in totalFrames, so only a number needs the check against the end.
                if (!action.label.empty()) {
                    auto it = clip.labels.find(action.label);
                    if (it == clip.labels.end()) fail(p.where, "gotoAndPlay names an unknown label \"" + action.label + "\"");
                    action.frame = it->second;
                } else if (action.frame > clip.totalFrames) {
                    fail(p.where, "gotoAndPlay goes past the last frame");
                }
            }
            clip.actions[p.frame] = action;
        }
        return clip;
    }

    FrameAction parseAction(xml_node el, std::string_view text) {
        // Makes the spacing uniform, so the comparisons below can rely on a single space.
        std::string words = collapseWhitespace(text);
        FrameAction a;
        if (words == "stop") a.kind = FrameAction::Kind::Stop;
        else if (words == "play") a.kind = FrameAction::Kind::Play;
        else if (words.rfind("gotoAndPlay ", 0) == 0) {
            a.kind = FrameAction::Kind::GotoAndPlay;
            // 12 is the length of "gotoAndPlay " with its space.
            std::string target = words.substr(12);
            // A target made of digits alone is taken as a frame, so a label such as "12" cannot be
            // reached by name.
            bool numeric = !target.empty() && std::all_of(target.begin(), target.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (numeric) {
                // The length goes first: nine digits fit an int, while a longer number could make
                // stoi throw.
                if (target.size() > 9 || std::stoi(target) < 1 || std::stoi(target) > kMaxFrame)
                    fail(el, "frames run from 1 to " + std::to_string(kMaxFrame));
                a.frame = std::stoi(target);
            } else {
                a.label = target;
            }
        } else {
            fail(el, "unknown frame action \"" + words + "\" (stop, play or gotoAndPlay LABEL)");
        }
        return a;
    }

    void addFrameGroup(xml_node group, const Context& ctx, FrameRange range, Timeline& out) {
        Context inner = ctx;
        ElementStyle own;
        applyStyles(group, inner.style, own);
        inner.toScope = ctx.toScope * ownTransform(group);
        // The timeline decides when a frame shows; display and visibility on a frame group only keep
        // later frames out of the way in SVG viewers.
        inner.style.visible = ctx.style.visible;
        // Closed here and again at the end, so that outlines of this group do not merge with those
        // before or after it, even on equal frames.
        out.runOpen = false;
        // A translucent group needs a container, so that overlapping children fade as one picture.
        // Otherwise the children go straight onto the timeline with the group's range, where their
        // names can be found.
        if (own.opacity < 1) {
            NodeTemplate node = groupNode(group, inner, own, true);
            addNode(group, std::move(node), range, out);
        } else {
            for (xml_node c : group.children()) {
                if (c.type() == pugi::node_element) addElement(c, inner, range, out);
            }
        }
        out.runOpen = false;
    }

    // An unnamed group kept as a container of its own, for its opacity or visibility.
    NodeTemplate groupNode(xml_node group, Context inner, const ElementStyle& own, bool frameGroup = false) {
        NodeTemplate node;
        node.kind = NodeTemplate::Kind::Group;
        node.alpha = own.opacity;
        // The timeline governs a frame group, so its own visibility is ignored.
        node.visible = frameGroup || own.visible.value_or(true);
        node.sourceLine = lineOf(group);
        // The transform moves onto the node and the children start afresh; leaving it in the
        // context would apply it twice. Visibility is reset for a like reason: the node hides the
        // whole.
        node.transform = inner.toScope;
        inner.toScope = {};
        inner.style.visible = true;
        node.content = std::make_shared<ClipTemplate>();
        // The children get no range, as the range goes on the group's own node.
        Timeline contents{*node.content};
        for (xml_node c : group.children()) {
            if (c.type() == pugi::node_element) addElement(c, inner, std::nullopt, contents);
        }
        // Names inside would sit one level down, out of reach of the clip's lookups by name.
        for (const TimelineChild& c : node.content->children) {
            if (!c.node.name.empty()) {
                fail(group, "a group with opacity or visibility of its own holds the named \"" + c.node.name +
                                "\"; name the group, or put the opacity on the children");
            }
        }
        return node;
    }

    void addElement(xml_node el, const Context& ctx, const std::optional<FrameRange>& frames, Timeline& out) {
        std::string_view tag = el.name();
        // These draw nothing where they stand; the gradients among them are already collected.
        if (tag == "defs" || tag == "title" || tag == "desc" || tag == "metadata" || tag == "linearGradient" ||
            tag == "radialGradient") {
            return;
        }
        // readScope() handles frame groups that are its direct children, so one that arrives here
        // is nested too deep.
        if (el.attribute("data-frame")) {
            fail(el, "data-frame belongs on a group directly inside the <svg> or a named group");
        }
        if (el.attribute("data-label") || el.attribute("data-action")) {
            fail(el, "data-label and data-action belong on a group with data-frame");
        }
        Context inner = ctx;
        ElementStyle own;
        applyStyles(el, inner.style, own);
        // An unnamed hidden element is dropped with all it holds. A named group or text is kept
        // but invisible, so that it can be found by name and shown later.
        if (own.displayNone && !el.attribute("id")) return;
        Affine local = ownTransform(el);
        // The right-hand transform applies first. With a parent moved by (10, 0) and an own scale
        // of 2, the point (1, 1) lands at (12, 2).
        inner.toScope = ctx.toScope * local;

        if (tag == "g") {
            addGroup(el, inner, own, frames, out);
        } else if (tag == "text") {
            addText(el, inner, own, frames, out);
        } else if (tag == "path" || tag == "rect" || tag == "circle" || tag == "ellipse" || tag == "line" ||
                   tag == "polyline" || tag == "polygon") {
            // Outlines get no name in the template, so a hidden one goes even when it has an id.
            if (own.displayNone) return;
            addShape(el, tag, inner, own, frames, out);
        } else {
            fail(el, "element outside the supported subset");
        }
    }

    void addGroup(xml_node el, Context inner, const ElementStyle& own, const std::optional<FrameRange>& frames, Timeline& out) {
        pugi::xml_attribute id = el.attribute("id");
        pugi::xml_attribute symbol = el.attribute("data-symbol");
        // A group without name or symbol either becomes a container, when it has opacity or is
        // hidden, or dissolves: its children join the surrounding timeline with its transform and
        // style already in their context. Dissolving leaves the run open, so outlines can merge
        // across the group's borders.
        if (!id && !symbol) {
            if (own.opacity < 1 || own.visible == std::optional<bool>(false)) {
                addNode(el, groupNode(el, inner, own), frames, out);
            } else {
                for (xml_node c : el.children()) {
                    if (c.type() == pugi::node_element) addElement(c, inner, frames, out);
                }
            }
            return;
        }
        NodeTemplate node;
        node.name = id ? id.value() : "";
        node.transform = inner.toScope;
        // This is the combined transform, so a skew on a dissolved group around this one is caught
        // too.
        requireNoSkew(el, node.transform);
        node.alpha = own.opacity;
        node.visible = !own.displayNone && own.visible.value_or(true);
        node.sourceLine = lineOf(el);
        if (symbol) {
            // The content comes from the other library clip; children written inside this group
            // are not read.
            node.kind = NodeTemplate::Kind::Symbol;
            node.symbol = symbol.value();
            if (node.symbol.empty()) fail(el, "data-symbol names no clip");
        } else {
            node.kind = NodeTemplate::Kind::Clip;
            // The named clip draws in its own coordinates and hides itself as a whole.
            inner.style.visible = true;
            // Inherited styles carry on into the named clip, while its coordinates start anew.
            node.content = std::make_shared<ClipTemplate>(readScope(el, inner.style));
        }
        addNode(el, std::move(node), frames, out);
    }

    void addText(xml_node el, const Context& inner, const ElementStyle& own, const std::optional<FrameRange>& frames, Timeline& out) {
        NodeTemplate node;
        node.kind = NodeTemplate::Kind::Text;
        // Without an id the value is an empty string, which marks the text as a label.
        node.name = el.attribute("id").value();
        node.transform = inner.toScope;
        requireNoSkew(el, node.transform);
        t_boxWidth(el, node);
        node.alpha = own.opacity;
        node.visible = !own.displayNone && inner.style.visible;
        node.sourceLine = lineOf(el);
        TextTemplate& t = node.text;
        std::string raw;
        // Takes the element's own text and, in document order, the first text of each direct child
        // element such as a tspan; anything nested deeper is left out. Pieces are joined before
        // the whitespace is collapsed, so a space at a seam counts once.
        for (pugi::xml_node n = el.first_child(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) raw += n.value();
            else if (n.type() == pugi::node_element) raw += n.child_value();
        }
        t.text = collapseWhitespace(raw);
        t.font = firstFamily(inner.style.fontFamily);
        t.size = inner.style.fontSize;
        t.bold = inner.style.fontWeight == "bold" || inner.style.fontWeight == "700" || inner.style.fontWeight == "800" ||
                 inner.style.fontWeight == "900";
        if (inner.style.fill.kind != Paint::Kind::Solid) fail(el, "a text field is filled with one colour");
        t.color = inner.style.fill.color;
        // Colour alpha and fill opacity multiply: 0.8 and 0.5 give 0.4.
        t.color.alpha *= inner.style.fillOpacity;
        t.align = inner.style.textAnchor == "middle" ? TextAlign::Center
                  : inner.style.textAnchor == "end"  ? TextAlign::Right
                                                     : TextAlign::Left;
        std::string_view unicode = el.attribute("data-unicode").value();
        t.unicode = unicode == "1" || unicode == "true";
        // SVG allows a list of positions, one per character; only the first number counts here, so
        // "10 20 30" gives 10. A missing attribute gives 0.
        auto firstOf = [&](const char* attr) {
            pugi::xml_attribute a = el.attribute(attr);
            if (!a) return 0.0;
            return guarded(el, [&] {
                NumberScanner scan(a.value());
                return scan.number();
            });
        };
        t.anchor = {firstOf("x"), firstOf("y")};
        addNode(el, std::move(node), frames, out);
    }

    void addShape(xml_node el, std::string_view tag, const Context& inner, const ElementStyle& own,
                  const std::optional<FrameRange>& frames, Timeline& out) {
        // An outline has no name by which it could be shown later, so a hidden one is left out.
        if (!inner.style.visible) return;
        Path local = guarded(el, [&]() -> Path {
            if (tag == "path") return parsePathData(el.attribute("d").value());
            if (tag == "rect") {
                // A single corner radius stands for both: rx 4 without ry gives 4 and 4. With both
                // present, each keeps its value, even 0.
                bool hasRx = el.attribute("rx"), hasRy = el.attribute("ry");
                double rx = number(el, "rx", 0), ry = number(el, "ry", 0);
                if (hasRx && !hasRy) ry = rx;
                if (hasRy && !hasRx) rx = ry;
                return rectPath(number(el, "x", 0), number(el, "y", 0), number(el, "width", 0), number(el, "height", 0), rx, ry);
            }
            if (tag == "circle") {
                double r = number(el, "r", 0);
                return ellipsePath(number(el, "cx", 0), number(el, "cy", 0), r, r);
            }
            if (tag == "ellipse") return ellipsePath(number(el, "cx", 0), number(el, "cy", 0), number(el, "rx", 0), number(el, "ry", 0));
            if (tag == "line") {
                return {{PathCommand::Op::Move, {{number(el, "x1", 0), number(el, "y1", 0)}}},
                        {PathCommand::Op::Line, {{number(el, "x2", 0), number(el, "y2", 0)}}}};
            }
            return polyPath(el.attribute("points").value(), tag == "polygon");
        });
        if (local.empty()) return;
        const InheritedStyle& s = inner.style;
        // Measured before the transform, because bounding-box gradients refer to the element's own
        // coordinates; resolveGradient() applies toScope afterwards.
        Rect box = bounds(local);
        DrawItem item;
        item.path = transformed(local, inner.toScope);
        // A line encloses no area, so its fill is dropped and a gradient named there is not even
        // looked up.
        item.fill = tag == "line" ? Paint{} : resolvePaint(el, s.fill, s.fillOpacity, box, inner.toScope);
        item.fillRule = s.fillRule;
        if (s.stroke.kind == Paint::Kind::Gradient) fail(el, "strokes take one colour; draw a gradient as a filled shape");
        item.stroke = resolvePaint(el, s.stroke, s.strokeOpacity, box, inner.toScope);
        // Strokes scale with the mean scale of their transform; art scales uniformly.
        item.strokeWidth = s.strokeWidth * std::sqrt(std::fabs(inner.toScope.determinant()));
        item.lineCap = s.lineCap;
        item.lineJoin = s.lineJoin;
        item.miterLimit = s.miterLimit;
        // Tested after the paints are resolved, since a gradient can turn out to paint nothing.
        if (item.fill.isNone() && (item.stroke.isNone() || item.strokeWidth <= 0)) return;
        if (own.opacity < 1) {
            // Fill and stroke fade together, as one picture.
            NodeTemplate node;
            node.kind = NodeTemplate::Kind::Group;
            node.alpha = own.opacity;
            node.sourceLine = lineOf(el);
            node.content = std::make_shared<ClipTemplate>();
            NodeTemplate shape;
            shape.kind = NodeTemplate::Kind::Shape;
            shape.drawing.push_back(std::move(item));
            // The inner shape has no range; the group around it carries the frames.
            node.content->children.push_back({std::move(shape), std::nullopt});
            addNode(el, std::move(node), frames, out);
            return;
        }
        std::vector<TimelineChild>& children = out.clip.children;
        // Joins the previous shape only when nothing was placed in between and both show on the
        // same frames. A path followed by a circle makes one shape of two items; with a text
        // between them there are two shapes, and the text keeps its place in the stacking.
        if (out.runOpen && !children.empty() && children.back().node.kind == NodeTemplate::Kind::Shape &&
            children.back().frames == frames) {
            children.back().node.drawing.push_back(std::move(item));
            return;
        }
        NodeTemplate shape;
        shape.kind = NodeTemplate::Kind::Shape;
        shape.sourceLine = lineOf(el);
        shape.drawing.push_back(std::move(item));
        children.push_back({std::move(shape), frames});
        out.runOpen = true;
    }

    // Puts the opacity where the paint keeps its alpha: in the colour of a solid, in each stop of
    // a gradient. A gradient that cannot be drawn becomes an empty paint, which addShape() then
    // treats as no fill.
    Paint resolvePaint(xml_node user, const Paint& paint, double opacity, const Rect& box, const Affine& toScope) {
        Paint out = paint;
        if (paint.kind == Paint::Kind::Solid) {
            out.color.alpha *= opacity;
        } else if (paint.kind == Paint::Kind::Gradient) {
            std::optional<Gradient> g = resolveGradient(user, paint.gradientId, opacity, box, toScope);
            if (!g) return Paint{};
            out.gradient = std::make_shared<const Gradient>(std::move(*g));
        }
        return out;
    }

    std::optional<Gradient> resolveGradient(xml_node user, const std::string& id, double opacity, const Rect& box,
                                            const Affine& toScope) {
        auto found = gradients_.find(id);
        if (found == gradients_.end()) fail(user, "no gradient with id \"" + id + "\"");
        xml_node g = found->second;
        // The href chain: attributes and stops come from the nearest gradient that has them.
        std::vector<xml_node> chain{g};
        while (true) {
            pugi::xml_attribute href = chain.back().attribute("href");
            // The older spelling counts only when the plain href is missing.
            if (!href) href = chain.back().attribute("xlink:href");
            if (!href) break;
            std::string_view ref = href.value();
            if (ref.empty() || ref[0] != '#') fail(chain.back(), "href must name a local #id");
            auto next = gradients_.find(std::string(ref.substr(1)));
            if (next == gradients_.end()) fail(chain.back(), "href names no gradient: " + std::string(ref));
            // A repeated gradient means a loop. The size test also bounds long chains without one:
            // at most 17 gradients, the first included.
            if (chain.size() > 16 || std::find(chain.begin(), chain.end(), next->second) != chain.end()) {
                fail(chain.back(), "gradient href chain loops");
            }
            chain.push_back(next->second);
        }
        // Searches from the gradient itself outwards. If it has x1 and the one it refers to has x1
        // and x2, then x1 is its own and x2 is inherited.
        auto attr = [&](const char* name) -> pugi::xml_attribute {
            for (xml_node n : chain) {
                if (pugi::xml_attribute a = n.attribute(name)) return a;
            }
            return {};
        };
        Gradient out;
        // The kind is that of the gradient the paint names, even when its stops come from one of
        // the other kind.
        out.kind = std::string_view(g.name()) == "radialGradient" ? Gradient::Kind::Radial : Gradient::Kind::Linear;
        std::string_view units = attr("gradientUnits").value();
        bool userSpace = units == "userSpaceOnUse";
        if (!units.empty() && !userSpace && units != "objectBoundingBox") fail(g, "bad gradientUnits");
        auto coordinate = [&](const char* name, double fallback) {
            pugi::xml_attribute a = attr(name);
            if (!a) return fallback;
            // A bad value is reported at the gradient in use, even when the attribute was
            // inherited along the chain.
            return guarded(g, [&] { return userSpace ? parseLength(a.value()) : parseFraction(a.value()); });
        };
        // Bounding-box defaults are fractions; in user space they are only meaningful as explicit numbers.
        if (out.kind == Gradient::Kind::Linear) {
            out.x1 = coordinate("x1", 0);
            out.y1 = coordinate("y1", 0);
            out.x2 = coordinate("x2", 1);
            out.y2 = coordinate("y2", 0);
        } else {
            out.cx = coordinate("cx", 0.5);
            out.cy = coordinate("cy", 0.5);
            out.r = coordinate("r", 0.5);
            // The focus falls back to the centre, so cx and cy must be read before it.
            out.fx = coordinate("fx", out.cx);
            out.fy = coordinate("fy", out.cy);
        }
        std::string_view spread = attr("spreadMethod").value();
        if (!spread.empty() && spread != "pad") fail(g, "only pad spreading is supported");
        Affine gradientTransform;
        if (pugi::xml_attribute t = attr("gradientTransform")) {
            gradientTransform = guarded(g, [&] { return parseTransform(t.value()); });
        }
        Affine units2local;
        if (!userSpace) {
            // A bounding box without area cannot carry a bounding-box gradient: the paint is dropped.
            if (box.width <= 0 || box.height <= 0) return std::nullopt;
            // Maps the unit square onto the box: with the box at (10, 20), 100 wide and 50 high,
            // (0.5, 0.5) becomes (60, 45).
            units2local = Affine{box.width, 0, 0, box.height, box.x, box.y};
        }
        // Applied from right to left: the gradient's own transform, then the box, then the way
        // into the display object's coordinates.
        out.matrix = toScope * units2local * gradientTransform;
        for (xml_node n : chain) {
            // The first gradient in the chain with a stop supplies them all; stops of two
            // gradients are not mixed.
            if (!n.child("stop")) continue;
            double previous = 0;
            for (xml_node stop : n.children("stop")) {
                InheritedStyle stopStyle;
                ElementStyle ignored;
                std::string color = "black";
                double stopOpacity = 1;
                guarded(stop, [&] {
                    auto property = [&](std::string_view name, std::string_view value) {
                        if (name == "stop-color") color = std::string(value);
                        else if (name == "stop-opacity") stopOpacity = std::clamp(parseFraction(value), 0.0, 1.0);
                    };
                    // Attributes first, then the style declarations, so that the latter win as
                    // they do in applyStyles().
                    for (pugi::xml_attribute a : stop.attributes()) property(a.name(), a.value());
                    std::string_view style = stop.attribute("style").value();
                    std::size_t pos = 0;
                    while (pos < style.size()) {
                        // The last declaration may lack its semicolon, in which case the rest of
                        // the text is taken.
                        std::size_t semi = style.find(';', pos);
                        std::string_view decl = style.substr(pos, semi == style.npos ? style.npos : semi - pos);
                        pos = semi == style.npos ? style.size() : semi + 1;
                        std::size_t colon = decl.find(':');
                        if (colon == decl.npos) continue;
                        std::string name = collapseWhitespace(decl.substr(0, colon));
                        std::string value = collapseWhitespace(decl.substr(colon + 1));
                        property(name, value);
                    }
                    GradientStop s;
                    // Offsets are held to 0 to 1 and must not fall: 0.6 followed by 0.4 gives 0.6
                    // twice, an abrupt change of colour.
                    s.offset = std::max(previous, std::clamp(parseFraction(stop.attribute("offset").as_string("0")), 0.0, 1.0));
                    previous = s.offset;
                    s.color = parseColor(color);
                    // Three factors meet here: a colour alpha of 1, a stop opacity of 0.5 and a
                    // fill opacity of 0.5 give 0.25.
                    s.color.alpha *= stopOpacity * opacity;
                    out.stops.push_back(s);
                    return 0;
                });
            }
            break;
        }
        if (out.stops.empty()) return std::nullopt;
        return out;
    }

    // Adds a display object; a name already on this timeline continues as the same instance.
    void addNode(xml_node el, NodeTemplate node, const std::optional<FrameRange>& frames, Timeline& out) {
        // Done even when the node only extends an earlier one, so outlines before and after it
        // stay in separate shapes.
        out.runOpen = false;
        std::vector<TimelineChild>& children = out.clip.children;
        if (!node.name.empty()) {
            for (TimelineChild& existing : children) {
                if (existing.node.name != node.name) continue;
                // A child without a range is on every frame, so a second one of that name is bound
                // to overlap it.
                if (!existing.frames || !frames) fail(el, "the name \"" + node.name + "\" is used twice on the same frames");
                FrameRange& e = *existing.frames;
                // Ranges overlap when each starts no later than the other ends: 1-5 and 5-8 share
                // frame 5.
                if (frames->first <= e.last && e.first <= frames->last) {
                    fail(el, "the name \"" + node.name + "\" is used twice on frame " + std::to_string(std::max(frames->first, e.first)));
                }
                // They must touch on one side, in either order: 1-5 and 6-9 become 1-9, while 1-5
                // and 7-9 leave a gap and fail.
                if (frames->first != e.last + 1 && e.first != frames->last + 1) {
                    fail(el, "the frames of \"" + node.name + "\" must form one unbroken run");
                }
                if (existing.node.kind != node.kind || existing.node.symbol != node.symbol) {
                    fail(el, "the name \"" + node.name + "\" stands for different things on different frames");
                }
                // Only the range grows. The template read first stays, and the later one's
                // content, transform and opacity are dropped.
                e = {std::min(e.first, frames->first), std::max(e.last, frames->last)};
                return;
            }
        }
        children.push_back({std::move(node), frames});
    }

    std::string_view source_;
    std::string file_;
    std::map<std::string, xml_node> gradients_;
    mutable std::vector<std::size_t> lineStarts_;
};

}  // namespace

// Each text gets a Reader of its own, as the gradients and line starts belong to one source. The
// template holds copies, so the source may go once this returns.
std::shared_ptr<const ClipTemplate> readClipDocument(std::string_view source, const std::string& fileName) {
    return Reader(source, fileName).read();
}

}  // namespace rt::svg
