/*
 * Turns library names into live clips. create() fetches the parsed template through
 * clipTemplate(), then fillTimeline() and build() call each other down the tree, and a symbol node
 * leads back into create(). The names in building_ span this whole recursion: they expose a clip
 * that contains itself and hold back the trimming of the cache until the outermost create() ends,
 * because templates are used by reference until then.
 */
#include "runtime/library/ClipLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "runtime/device/Installation.h"
#include "runtime/display/Shape.h"
#include "runtime/library/ClipBuilder.h"
#include "runtime/library/SvgClipReader.h"

namespace rt {

namespace {

// Library names become file names, so they stay plain words.
bool isLibraryName(const std::string& name) {
    // Dots and slashes fail too, so a name cannot lead out of the library folder. The cast matters
    // because isalnum is undefined for negative char values.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

std::string ClipLibrary::defaultFolder() { return installation().file("files/library"); }

// The text builder keeps the plain pointer, so the fonts must outlive the library.
ClipLibrary::ClipLibrary(const Fonts* fonts, std::string folder) : folder_(std::move(folder)), text_(fonts) {}

std::string ClipLibrary::pathOf(const std::string& name) const { return folder_ + "/" + name + ".svg"; }

bool ClipLibrary::has(const std::string& name) const {
    struct stat st {};
    // The name is checked before the disk is asked; a folder called "X.svg" does not count as a
    // clip.
    return isLibraryName(name) && ::stat(pathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
// Enough for a screen's clips and the symbols they place, so that building a screen reads each file once.
constexpr size_t kKeptTemplates = 24;
}  // namespace

const svg::ClipTemplate& ClipLibrary::clipTemplate(const std::string& name) {
    auto found = cache_.find(name);
    if (found != cache_.end()) {
        // The counter serves as a clock: a higher number means a more recent use.
        found->second.lastUse = ++uses_;
        return *found->second.clip;
    }
    if (!isLibraryName(name)) throw LibraryError("\"" + name + "\" is not a library name (letters, digits, _ and - only)");
    std::string path = pathOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LibraryError(path + ": missing library file for \"" + name + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw LibraryError(path + ": cannot be read");
    auto parsed = svg::readClipDocument(text.str(), path);
    // A file that fails to parse has thrown by now and is not cached, so the next call reads it
    // again. Adding to a map does not move its other entries, so references held by outer create()
    // calls stay good.
    return *cache_.emplace(name, Parsed{std::move(parsed), ++uses_}).first->second.clip;
}

void ClipLibrary::forgetOldTemplates() {
    while (cache_.size() > kKeptTemplates) {
        // Each use has its own number, so there are no ties. With 26 entries the two least
        // recently used go.
        auto oldest = cache_.begin();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        cache_.erase(oldest);
    }
}

ClipPtr ClipLibrary::create(const std::string& name) {
    const svg::ClipTemplate& t = clipTemplate(name);
    // If A places B and B places A, the second create("A") finds building_ holding A and B and
    // reports "A > B > A".
    if (std::find(building_.begin(), building_.end(), name) != building_.end()) {
        std::string chain;
        for (const std::string& n : building_) chain += n + " > ";
        throw LibraryError(pathOf(name) + ": the clip contains itself: " + chain + name);
    }
    building_.push_back(name);
    // A destructor, so the name also comes off when building throws. Trimming waits for the empty
    // stack: a template still in use further up must not be erased.
    struct Pop {
        ClipLibrary& library;
        ~Pop() {
            library.building_.pop_back();
            if (library.building_.empty()) library.forgetOldTemplates();
        }
    } pop{*this};
    auto clip = std::make_shared<Clip>(t.totalFrames);
    fillTimeline(*clip, t, pathOf(name));
    return clip;
}

void ClipLibrary::fillTimeline(Clip& clip, const svg::ClipTemplate& t, const std::string& file) {
    for (const auto& [label, frame] : t.labels) clip.addLabel(label, frame);
    for (const svg::TimelineChild& child : t.children) {
        DisplayObjectPtr object = build(child.node, file);
        // Null means an unnamed label without fonts; it takes no place on the timeline.
        if (!object) continue;
        // A child without a range shows from frame 1 to the last.
        int first = child.frames ? child.frames->first : 1;
        int last = child.frames ? child.frames->last : t.totalFrames;
        clip.addTimelineChild(std::move(object), first, last);
    }
    // The action belongs to the clip it steers, so a plain pointer lives exactly as long as it is needed.
    Clip* self = &clip;
    for (const auto& [frame, action] : t.actions) {
        switch (action.kind) {
            case svg::FrameAction::Kind::Stop: clip.addFrameScript(frame, [self] { self->stop(); }); break;
            case svg::FrameAction::Kind::Play: clip.addFrameScript(frame, [self] { self->play(); }); break;
            case svg::FrameAction::Kind::GotoAndPlay: {
                // Copied, because the template may leave the cache while the clip and its scripts
                // live on.
                int target = action.frame;
                clip.addFrameScript(frame, [self, target] { self->gotoAndPlay(target); });
                break;
            }
        }
    }
}

DisplayObjectPtr ClipLibrary::build(const svg::NodeTemplate& node, const std::string& file) {
    DisplayObjectPtr object;
    switch (node.kind) {
        case svg::NodeTemplate::Kind::Shape: {
            auto shape = std::make_shared<Shape>();
            // The outlines of one run share a single shape, painted in list order.
            for (const svg::DrawItem& item : node.drawing) drawItem(shape->graphics(), item);
            shape->graphics().compact();
            object = shape;
            break;
        }
        case svg::NodeTemplate::Kind::Group: {
            auto group = std::make_shared<Container>();
            // A group has a single frame, so the children's frame ranges play no part.
            for (const svg::TimelineChild& child : node.content->children) {
                if (DisplayObjectPtr c = build(child.node, file)) group->addChild(std::move(c));
            }
            object = group;
            break;
        }
        case svg::NodeTemplate::Kind::Clip: {
            auto clip = std::make_shared<Clip>(node.content->totalFrames);
            fillTimeline(*clip, *node.content, file);
            object = clip;
            break;
        }
        case svg::NodeTemplate::Kind::Symbol:
            try {
                object = create(node.symbol);
            } catch (const LibraryError& e) {
                // Each level of nesting puts its own file and line in front, so the message shows
                // the path from the outer clip to the fault.
                throw LibraryError(file + ":" + std::to_string(node.sourceLine) + ": data-symbol \"" + node.symbol +
                                   "\": " + e.what());
            }
            break;
        case svg::NodeTemplate::Kind::Text:
            object = text_.build(node);
            break;
    }
    if (!object) return nullptr;
    if (!node.name.empty()) object->setName(node.name);
    // Text fields come placed within their element; the element's transform goes on top.
    if (!node.transform.isIdentity()) object->setTransformMatrix(node.transform * object->transformMatrix());
    // Multiplied, not set, as a text field may already carry its colour's alpha: 0.5 times 0.5
    // gives 0.25.
    if (node.alpha != 1) object->setAlpha(object->alpha() * node.alpha);
    if (!node.visible) object->setVisible(false);
    return object;
}

}  // namespace rt
