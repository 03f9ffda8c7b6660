/*
 * Checks how SVG text becomes a clip template: which elements turn into children, how styles,
 * transforms and gradients are resolved, and how frame groups build a timeline. Good input goes
 * through read(), which wraps a fragment in an svg root and hands back the template to inspect.
 * Bad input goes through errorOf(), which turns the thrown LibraryError into text so that a test
 * can look for the place and the reason in it. Frame ranges are also parsed directly, where a
 * fault shows as a SyntaxError without a file or line.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/library/LibraryError.h"
#include "runtime/library/SvgClipReader.h"

using namespace rt::svg;

namespace {

// The root attributes let a test set a style on the svg element itself and see it inherited by the
// body.
std::shared_ptr<const ClipTemplate> read(const std::string& body, const std::string& rootAttributes = "") {
    return readClipDocument("<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + ">\n" + body + "</svg>\n",
                            "Test.svg");
}

// A document that is accepted gives "no error", which contains none of the expected texts, so the
// caller's search fails with a readable message. Exceptions other than LibraryError pass through
// and fail the test.
std::string errorOf(const std::string& document) {
    try {
        readClipDocument(document, "files/library/Bad.svg");
    } catch (const rt::LibraryError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

// Both ends of a range are included, and a single number is a range of one frame. Zero, a reversed
// span, fractions and leftover text are refused.
TEST(FrameRanges, ParseSingleFramesAndSpans) {
    EXPECT_EQ(parseFrameRange("3"), (FrameRange{3, 3}));
    EXPECT_EQ(parseFrameRange("2-12"), (FrameRange{2, 12}));
    EXPECT_EQ(parseFrameRange(" 4 - 6 "), (FrameRange{4, 6}));
    for (const char* bad : {"0", "5-2", "a", "1.5", "2-", "1-2-3", ""}) {
        EXPECT_THROW(parseFrameRange(bad), SyntaxError) << bad;
    }
}

TEST(SvgReader, MergesOutlinesAndKeepsNamedChildrenInOrder) {
    auto clip = read(R"svg(
  <rect width="10" height="10"/>
  <g transform="translate(5 5)"><circle r="3" fill="red"/></g>
  <g id="hand" transform="translate(1 2) rotate(90)"><rect width="2" height="8"/></g>
  <path d="M0 0 L4 4" stroke="#2B2140" stroke-width="4" fill="none"/>
  <g display="none"><rect width="3" height="3"/></g>
  <rect width="3" height="3" fill="none"/>
  <g id="later" display="none"/>
  <g id="veiled" visibility="hidden"><rect width="1" height="1" visibility="visible"/></g>
  <rect width="3" height="3" visibility="hidden"/>
)svg", "stroke=\"#2B2140\"");
    // Neighbouring unnamed outlines join into one shape until a named group interrupts them, which
    // gives: shape, hand, shape, later, veiled. The hidden rect after veiled would have been a
    // sixth child.
    ASSERT_EQ(clip->children.size(), 5u);
    // Hidden named groups are built hidden, for code to show; hidden unnamed outlines are left out.
    EXPECT_FALSE(clip->children[3].node.visible);
    EXPECT_FALSE(clip->children[4].node.visible);
    // The rect inside turns its own visibility back on, so it is kept in the content even though
    // its group starts hidden.
    EXPECT_EQ(clip->children[4].node.content->children.size(), 1u);
    const NodeTemplate& first = clip->children[0].node;
    EXPECT_EQ(first.kind, NodeTemplate::Kind::Shape);
    // The rect and the circle. The circle has radius 3 and is moved by 5, so its left edge lies at
    // 2.
    ASSERT_EQ(first.drawing.size(), 2u);
    // The unnamed group's transform is baked into the outline.
    EXPECT_NEAR(bounds(first.drawing[1].path).x, 2, 1e-9);
    EXPECT_EQ(first.drawing[1].fill.color.rgb, 0xFF0000u);
    EXPECT_EQ(first.drawing[0].fill.color.rgb, 0x000000u);  // SVG's default fill
    EXPECT_EQ(first.drawing[0].stroke.color.rgb, 0x2B2140u);  // inherited from the root

    const NodeTemplate& hand = clip->children[1].node;
    EXPECT_EQ(hand.kind, NodeTemplate::Kind::Clip);
    EXPECT_EQ(hand.name, "hand");
    // A named group keeps its transform on the node, where the origin lands on (1, 2); its content
    // is left untouched.
    EXPECT_EQ(hand.transform.apply(0, 0), (Point{1, 2}));
    // The named group draws in its own coordinates.
    EXPECT_NEAR(bounds(hand.content->children[0].node.drawing[0].path).height, 8, 1e-9);

    EXPECT_EQ(clip->children[2].node.drawing[0].strokeWidth, 4);
    EXPECT_TRUE(clip->children[2].node.drawing[0].fill.isNone());
}

TEST(SvgReader, ResolvesGradientsIntoShapeSpace) {
    auto clip = read(R"svg(
  <defs>
    <linearGradient id="base" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#FF0000"/>
      <stop offset="50%" style="stop-color:#00FF00; stop-opacity:0.5"/>
      <stop offset="0.2" stop-color="#0000FF"/>
    </linearGradient>
    <linearGradient id="user" href="#base" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="10" y2="0"
                    gradientTransform="translate(5 0)"/>
    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5" fx="0.25"><stop offset="1" stop-color="white"/></radialGradient>
  </defs>
  <rect x="10" y="20" width="100" height="50" fill="url(#base)" fill-opacity="0.5"/>
  <g transform="scale(2)"><rect width="4" height="4" fill="url(#user)"/></g>
  <circle cx="0" cy="0" r="10" fill="url(#glow)"/>
  <line x1="0" y1="0" x2="10" y2="0" fill="url(#base)" stroke="#2B2140"/>
)svg");
    // Nothing here has an id, so all four outlines merge into one shape, in document order.
    ASSERT_EQ(clip->children.size(), 1u);
    const auto& items = clip->children[0].node.drawing;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[3].fill.isNone());  // a line has no inside to fill

    // Without gradientUnits the coordinates are fractions of the element's box. The matrix
    // therefore stretches the unit square over the rect, from (10, 20) to (110, 70).
    const Gradient& box = *items[0].fill.gradient;
    EXPECT_EQ(box.kind, Gradient::Kind::Linear);
    EXPECT_EQ(box.matrix.apply(0, 0), (Point{10, 20}));
    EXPECT_EQ(box.matrix.apply(1, 1), (Point{110, 70}));
    ASSERT_EQ(box.stops.size(), 3u);
    EXPECT_EQ(box.stops[1].offset, 0.5);
    EXPECT_EQ(box.stops[1].color.rgb, 0x00FF00u);
    EXPECT_DOUBLE_EQ(box.stops[1].color.alpha, 0.25);  // stop-opacity times fill-opacity
    EXPECT_EQ(box.stops[2].offset, 0.5);               // offsets never run backwards
    // An opaque stop still takes on the fill-opacity: 1 times 0.5.
    EXPECT_DOUBLE_EQ(box.stops[0].color.alpha, 0.5);

    // Stops come through the href; user space follows the element's transforms.
    const Gradient& user = *items[1].fill.gradient;
    EXPECT_EQ(user.stops.size(), 3u);
    EXPECT_EQ(user.x2, 10);
    // The gradient's own transform comes first and the group's after it: 0 moves to 5, then
    // scale(2) makes it 10.
    EXPECT_EQ(user.matrix.apply(0, 0), (Point{10, 0}));

    const Gradient& glow = *items[2].fill.gradient;
    EXPECT_EQ(glow.kind, Gradient::Kind::Radial);
    EXPECT_EQ(glow.fx, 0.25);
    // No fy is given, so it falls back to cy, while fx keeps its own value.
    EXPECT_EQ(glow.fy, 0.5);
    // The circle's box runs from -10 to 10, so its middle (0.5, 0.5) is the origin.
    EXPECT_EQ(glow.matrix.apply(0.5, 0.5), (Point{0, 0}));
}

TEST(SvgReader, FramesLabelsAndActionsPerClip) {
    auto clip = read(R"svg(
  <g data-frame="1" data-label="start" data-action="stop"/>
  <g data-frame="2-3"><g id="marker"><rect width="1" height="1"/></g><rect width="2" height="2"/></g>
  <g data-frame="4" display="none"><g id="marker"><rect width="1" height="1"/></g></g>
  <g data-frame="6" data-label="end" data-action="gotoAndPlay start"/>
  <g data-frame="5" data-action="gotoAndPlay 2"/>
  <g id="inner"><g data-frame="1-7" data-action="play"/></g>
)svg");
    // The highest frame named in this clip decides its length. The range 1-7 inside "inner"
    // belongs to that clip's own timeline and doesn't lengthen this one.
    EXPECT_EQ(clip->totalFrames, 6);
    EXPECT_EQ(clip->labels.at("start"), 1);
    EXPECT_EQ(clip->labels.at("end"), 6);
    EXPECT_EQ(clip->actions.at(1).kind, FrameAction::Kind::Stop);
    EXPECT_EQ(clip->actions.at(6).kind, FrameAction::Kind::GotoAndPlay);
    // The label "start" is resolved to its frame number, so the action holds a number whether it
    // was written with a label or a frame.
    EXPECT_EQ(clip->actions.at(6).frame, 1);
    EXPECT_EQ(clip->actions.at(5).frame, 2);

    // The marker, the unnamed rect and inner. The frame groups themselves don't become children;
    // they pass their range on to what they hold.
    ASSERT_EQ(clip->children.size(), 3u);
    EXPECT_EQ(clip->children[0].node.name, "marker");
    // Frames 2-3 and 4 join into 2-4. The group at frame 4 has display="none" and its marker still
    // counts towards the range.
    EXPECT_EQ(clip->children[0].frames, (FrameRange{2, 4}));  // one instance over both groups
    EXPECT_EQ(clip->children[1].frames, (FrameRange{2, 3}));
    // Standing outside every frame group means having no range at all, which is different from a
    // range over all frames.
    EXPECT_FALSE(clip->children[2].frames.has_value());
    EXPECT_EQ(clip->children[2].node.content->totalFrames, 7);
    EXPECT_EQ(clip->children[2].node.content->actions.at(1).kind, FrameAction::Kind::Play);
}

// The line breaks in the documents put the fault on a known line. Both texts are searched for
// within the message, so a case needs to give just the telling part of it.
TEST(SvgReader, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* document;
        const char* where;
        const char* says;
    };
    const Case cases[] = {
        {"<svg>\n  <g>\n  <rect/>\n</svg>\n", "files/library/Bad.svg:4:", "malformed XML"},
        {"<svg>\n\n  <image href=\"x.png\"/>\n</svg>", "files/library/Bad.svg:3:", "<image>"},
        {"<svg>\n  <path d=\"M0 0 L5\"/>\n</svg>", "files/library/Bad.svg:2:", "expected a number"},
        {"<svg>\n  <rect width=\"5\" height=\"5\" fill=\"url(#nope)\"/></svg>", "Bad.svg:2:", "no gradient with id \"nope\""},
        {"<svg>\n<g data-frame=\"2\" data-action=\"gotoAndPlay nowhere\"/></svg>", "Bad.svg:2:", "unknown label"},
        {"<svg>\n<g data-frame=\"2\" data-action=\"jump\"/></svg>", "Bad.svg:2:", "unknown frame action"},
        {"<svg><g data-frame=\"1\" data-label=\"a\"/>\n<g data-frame=\"2\" data-label=\"a\"/></svg>", "Bad.svg:2:", "used twice"},
        {"<svg><g id=\"a\"/>\n<g id=\"a\"/></svg>", "Bad.svg:2:", "\"a\" is used twice"},
        {"<svg><g data-frame=\"1\"><g id=\"a\"/></g>\n<g data-frame=\"3\"><g id=\"a\"/></g></svg>", "Bad.svg:2:", "unbroken"},
        {"<svg>\n<g id=\"a\" transform=\"skewX(20)\"/></svg>", "Bad.svg:2:", "skewed"},
        {"<svg><g>\n<g data-frame=\"1\"/></g></svg>", "Bad.svg:2:", "data-frame belongs"},
        {"<svg>\n<rect width=\"5\" height=\"5\" clip-path=\"url(#c)\"/></svg>", "Bad.svg:2:", "clip-path"},
        {"<svg>\n<rect width=\"5em\" height=\"5\"/></svg>", "Bad.svg:2:", "unsupported length"},
        {"<svg><defs><linearGradient id=\"g\"/></defs>\n<path d=\"M0 0 L5 5\" stroke=\"url(#g)\"/></svg>", "Bad.svg:2:", "one colour"},
        {"<svg>\n<g opacity=\"0.5\"><g id=\"hand\"/></g></svg>", "Bad.svg:2:", "holds the named \"hand\""},
        {"<html/>", "Bad.svg:1:", "root element"},
        {"", "Bad.svg:1:", "malformed XML"},
    };
    for (const Case& c : cases) {
        std::string message = errorOf(c.document);
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

// Found by fuzzing: frame numbers beyond any timeline, which once overflowed their conversion to int.
TEST(SvgReader, FrameNumbersBeyondAnyTimelineAreRefused) {
    // Values far outside int, one past its largest value, and one past the limit, given as a
    // single frame or as the end of a span.
    for (const char* frames : {"1e96", "2-1e96", "2147483648", "108001", "-1e300"}) {
        std::string message = errorOf(std::string("<svg>\n<g data-frame=\"") + frames + "\"/></svg>");
        EXPECT_NE(message.find("Bad.svg:2:"), std::string::npos) << frames << ": " << message;
        EXPECT_NE(message.find("frames are whole numbers from 1 to 108000"), std::string::npos) << message;
    }
    // The target of a jump is checked against the same limits but reported with its own wording.
    for (const char* target : {"99999999999999999999", "0", "108001"}) {
        std::string message =
            errorOf(std::string("<svg>\n<g data-frame=\"2\" data-action=\"gotoAndPlay ") + target + "\"/></svg>");
        EXPECT_NE(message.find("frames run from 1 to 108000"), std::string::npos) << target << ": " << message;
    }
    // The limit itself is still accepted, which pins the boundary between 108000 and 108001.
    EXPECT_EQ(read("<g data-frame=\"108000\"/>")->totalFrames, 108000);
}
