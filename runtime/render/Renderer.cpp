#include "runtime/render/Renderer.h"

#include "runtime/display/BitmapCache.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <cairo.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>

namespace rt {

namespace {
constexpr long kScreenGoneBytes = 2'000'000;
// Room around the parts that change for them to grow or sway into before the backdrop is made again.
constexpr double kBackdropMargin = 16;
// The backdrop covers what changed in this many frames: parts that change in turn (one every frame, one now
// and then) all lie over it.
constexpr size_t kBackdropFrames = 30;
constexpr size_t kMaxBackdropPieces = 16;
// A part that changes outside the backdrop gets a piece with this much room around it, to grow into.
constexpr double kGrowthMargin = 48;
// Frames a backdrop must have served since it was made or last grew before it grows again.
constexpr int kMinServedBeforeGrowth = 10;
// Frames the split must stand before a backdrop is made: at least, and at most after short-lived ones.
constexpr int kMinPatience = 2, kMaxPatience = 32;
// A part that could not be drawn straight onto the kept picture: parts that meet it are drawn on the scratch
// picture for this many frames before one is tried straight again.
constexpr long kScratchFrames = 30;
long keptPictureBytes() { return Graphics::tileMemory() + DisplayObject::BitmapCache::memory(); }
}  // namespace

Renderer::Renderer(Stage& stage, Kind kind) : stage_(stage), kind_(kind) {}

Renderer::~Renderer() {
    if (surface_) cairo_surface_destroy(surface_);
    if (scratch_) cairo_surface_destroy(scratch_);
    dropBackdrop();
}

void Renderer::ensureSurface() {
    int w = std::max(1, stage_.stageWidth()), h = std::max(1, stage_.stageHeight());
    if (surface_ && w == width_ && h == height_) return;
    setSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), false);
}

bool Renderer::render() {
    ensureSurface();
    if (kind_ == Kind::Copy) return draw(true);
    // A drawing painted from a turned picture in the last frame is drawn sharp where it stopped, even on a
    // still stage.
    if (!stage_.dirty() && !redrawTurned_) {
        damage_.clear();
        return false;
    }
    return draw(!damageDrawing_);
}

void Renderer::renderAlways() {
    ensureSurface();
    draw(true);
}

bool Renderer::draw(bool whole) {
    damage_.setSurface(width_, height_);
    damage_.clear();
    std::vector<const DisplayObject*> sources;
    bool placed = false;
    if (kind_ == Kind::Stage) {
        const long kept = keptPictureBytes();
        Graphics::nextFrame();
        DisplayObject::BitmapCache::nextFrame();
        // Pictures let go in one frame belong to a screen that has gone, and so do the drawings freed with it:
        // the heap gives that room back instead of keeping it resident.
        if (kept - keptPictureBytes() >= kScreenGoneBytes) malloc_trim(0);
        // The walk runs on every drawing, so that the places it remembers are those of the picture kept.
        DamageWalk::collect(stage_, damage_, &sources);
        for (auto& r : redrawNext_) damage_.add(r);
        redrawNext_.clear();
        redrawNextFrom_.clear();
        redrawTurned_ = false;
        // Past half the stage, one drawing of the whole costs less than clipping to the parts.
        whole = whole || stage_.wholeDirty() || damage_.area() * 2 > long(width_) * height_;
        // Damage that belongs to no object of the tree (the video plane below it) may lie below anything.
        placed = !stage_.unplacedDamage();
        stage_.clearDirty();
    }
    if (whole) {
        damage_.clear();
        damage_.addWhole();
    }
    if (damage_.isEmpty()) return false;

    if (whole) {
        dropBackdrop();
        splitCandidate_.clear();
        recentChanges_.clear();
        recentSplits_.clear();
        patience_ = kMinPatience;
        drawPart(surface_, nullptr);
        if (kind_ == Kind::Stage) Graphics::letGoOfLongKeptUnused();
    } else {
        drawChangedParts(sources, placed && kind_ == Kind::Stage && keepsBackdrops_);
    }
    ++framesDrawn_;
    return true;
}

namespace {
using Box = DamageRegion::Box;
bool touch(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool holds(const Box& outer, const Box& b) {
    return b.x >= outer.x && b.y >= outer.y && b.x + b.width <= outer.x + outer.width &&
           b.y + b.height <= outer.y + outer.height;
}
// Copies the pixels of box b from one ARGB32 picture to another, each with its own top-left corner on the stage.
void copyBox(cairo_surface_t* from, int fromX, int fromY, cairo_surface_t* to, int toX, int toY, const Box& b) {
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    const int fromStride = cairo_image_surface_get_stride(from), toStride = cairo_image_surface_get_stride(to);
    const uint8_t* src = cairo_image_surface_get_data(from);
    uint8_t* dst = cairo_image_surface_get_data(to);
    for (int y = b.y; y < b.y + b.height; ++y)
        std::memcpy(dst + long(y - toY) * toStride + 4L * (b.x - toX),
                    src + long(y - fromY) * fromStride + 4L * (b.x - fromX), 4L * b.width);
    cairo_surface_mark_dirty_rectangle(to, b.x - toX, b.y - toY, b.width, b.height);
}
}  // namespace

void Renderer::drawChangedParts(const std::vector<const DisplayObject*>& sources, bool placed) {
    // Cairo's antialiased edges come out a little different when a clip or the edge of the picture cuts
    // a shape, so the shapes that meet a changed part are drawn whole onto a scratch picture of the stage's
    // size (pictures kept between frames are only copied there, within the part) and the part is copied
    // from there.
    if (!scratch_) scratch_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    recentChanges_.push_back(damage_.boxes());
    if (recentChanges_.size() > kBackdropFrames) recentChanges_.pop_front();
    followSplit(sources, placed);
    bool over = false;
    std::vector<DamageRegion> boxes;
    for (auto& b : damage_.boxes()) {
        boxes.emplace_back();
        boxes.back().setSurface(width_, height_);
        boxes.back().add(Rect{double(b.x), double(b.y), double(b.width), double(b.height)});
    }
    // The opaque picture that covers each part, among what is drawn over the backdrop when it stands.
    std::vector<const DisplayObject*> covers(boxes.size(), nullptr);
    if (placed && backdropStands(sources)) {
        for (size_t i = 0; i < boxes.size(); ++i) covers[i] = coverOf(boxes[i], &backdrop_.path);
        // A part that changes outside the pieces kept so far gets a piece of its own, unless it is covered anyway.
        DamageRegion missing;
        missing.setSurface(width_, height_);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = damage_.boxes()[i];
            if (!covers[i] && !backdrop_.holding(b))
                missing.add(Rect{double(b.x), double(b.y), double(b.width), double(b.height)}.inflated(kGrowthMargin));
        }
        // Parts that move on every frame (a video picture driving across) would need a new piece every frame;
        // until a part has one it is drawn through every layer, and the backdrop serves the others.
        if (!missing.isEmpty() && backdropServed_ >= kMinServedBeforeGrowth && growBackdrop(missing)) backdropServed_ = 0;
        over = !backdrop_.pieces.empty();
    }
    if (over) {
        ++backdropServed_;
    } else if (!backdrop_.pieces.empty()) {
        // A backdrop that served only a few frames cost more than it saved: the next waits longer.
        patience_ = backdropServed_ < kBackdropFrames / 3 ? std::min(2 * patience_, kMaxPatience) : kMinPatience;
        dropBackdrop();
    }
    std::erase_if(scratchParts_, [&](const ScratchPart& p) { return p.frame + kScratchFrames < framesDrawn_; });
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = damage_.boxes()[i];
        // A part an opaque picture covers needs no picture of what lies below it.
        Backdrop::Piece* piece = over && !covers[i] ? backdrop_.holding(b) : nullptr;
        if (piece) piece->lastUsed = framesDrawn_;
        const bool overBackdrop = piece || (over && covers[i]);
        if (!overBackdrop) covers[i] = coverOf(boxes[i], nullptr);
        const Split split = overBackdrop ? Split::OverBackdrop : Split::None;
        // Straight onto the kept picture when every drawing in the part can be (pictures copied or painted
        // turned, as an idle screen's are): one copy of the part less. Otherwise on the scratch picture, which
        // is then copied.
        const bool straight = kind_ == Kind::Stage && std::none_of(scratchParts_.begin(), scratchParts_.end(),
                                                                   [&](const ScratchPart& p) { return touch(p.box, b); });
        if (straight) {
            bool needsScratch = false;
            if (piece) copyBox(piece->picture, piece->area.x, piece->area.y, surface_, 0, 0, b);
            drawPart(surface_, &boxes[i], split, &backdrop_.path, covers[i], &needsScratch);
            if (!needsScratch) continue;
            scratchParts_.push_back({b, framesDrawn_});
        }
        if (piece) copyBox(piece->picture, piece->area.x, piece->area.y, scratch_, 0, 0, b);
        drawPart(scratch_, &boxes[i], split, &backdrop_.path, covers[i]);
        copyBox(scratch_, 0, 0, surface_, 0, 0, b);
    }
    // A part drawn through every layer found a drawing before the split that is not yet as it will stay
    // (about to be kept as a tile): the pieces hold it as it was.
    if (over)
        for (const DisplayObject* o : redrawNextFrom_)
            if (drawingOrder::drawnBefore(*o, backdrop_.path)) {
                dropBackdrop();
                break;
            }
    // A split later than the backdrop's (what changed below it has held still for a while) makes a better one.
    if (placed && (!over || backdrop_.path != splitCandidate_)) makeBackdrop();
}

void Renderer::setSurface(cairo_surface_t* picture, bool lent) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const bool carried = surface_ && w == width_ && h == height_;
    if (carried) copyBox(surface_, 0, 0, picture, 0, 0, Box{0, 0, w, h});
    // A lent picture's pixels stay as they are: Cairo neither reads nor frees them here.
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = picture;
    surfaceLent_ = lent;
    if (carried) return;
    if (scratch_) cairo_surface_destroy(scratch_);
    scratch_ = nullptr;
    dropBackdrop();
    backdrop_.path.clear();
    splitCandidate_.clear();
    width_ = w;
    height_ = h;
    if (kind_ == Kind::Stage) stage_.markDirty();
}

bool Renderer::drawInto(uint8_t* pixels, int width, int height, int stride) {
    if (!pixels || width != std::max(1, stage_.stageWidth()) || height != std::max(1, stage_.stageHeight()))
        return false;
    cairo_surface_t* lent = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(lent) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(lent);
        return false;
    }
    setSurface(lent, true);
    return true;
}

void Renderer::releaseTarget() {
    if (!surfaceLent_) return;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    surfaceLent_ = false;
}

bool Renderer::backdropStands(const std::vector<const DisplayObject*>& sources) const {
    const auto& path = backdrop_.path;
    if (backdrop_.pieces.empty() || path.empty() || path.front() != &stage_ || !drawingOrder::stillInPlace(path))
        return false;
    for (const DisplayObject* s : sources)
        if (drawingOrder::drawnBefore(*s, path)) return false;
    return true;
}

drawingOrder::Path Renderer::splitOf(const std::vector<const DisplayObject*>& sources, bool placed) const {
    using drawingOrder::drawnBefore;
    // Damage of no object may lie below anything: no split.
    if (!placed) return {&stage_};
    // The first object in drawing order whose drawing changed; inside a cached picture or an object masked by a
    // picture, that one, which is drawn as a whole.
    // (The one that holds the first holds none drawn before it: it is enough to look above the first.)
    drawingOrder::Path split;
    for (const DisplayObject* s : sources)
        if (split.empty() || drawnBefore(*s, split)) split = drawingOrder::pathTo(*s);
    for (size_t i = 1; i < split.size(); ++i)
        if (split[i]->cacheAsBitmap() || (split[i]->mask() && !masksByClipPath(*split[i]->mask()))) {
            split.resize(i + 1);
            break;
        }
    return split;
}

void Renderer::followSplit(const std::vector<const DisplayObject*>& sources, bool placed) {
    using drawingOrder::drawnBefore;
    recentSplits_.push_back(splitOf(sources, placed));
    if (recentSplits_.size() > kBackdropFrames) recentSplits_.pop_front();
    // Parts that change in turn share the earliest split of the last frames.
    const drawingOrder::Path* earliest = nullptr;
    // A path is looked into only once it is known to be still in place: what it led to may have gone since.
    for (const auto& split : recentSplits_) {
        if (split.empty() || split.front() != &stage_ || !drawingOrder::stillInPlace(split)) continue;
        if (!earliest || drawnBefore(*split.back(), *earliest)) earliest = &split;
    }
    drawingOrder::Path candidate = earliest && earliest->size() >= 2 ? *earliest : drawingOrder::Path{};
    if (!candidate.empty() && candidate == splitCandidate_) {
        ++candidateFrames_;
    } else {
        splitCandidate_ = std::move(candidate);
        candidateFrames_ = 1;
    }
}

void Renderer::makeBackdrop() {
    using drawingOrder::drawnBefore;
    if (splitCandidate_.empty() || candidateFrames_ < patience_) return;
    // Something before the split is drawn differently in the next frame (a drawing about to be kept as a tile).
    for (const DisplayObject* o : redrawNextFrom_)
        if (drawnBefore(*o, splitCandidate_)) return;
    DamageRegion area;
    area.setSurface(width_, height_);
    for (const auto& boxes : recentChanges_)
        for (const Box& b : boxes)
            area.add(Rect{double(b.x), double(b.y), double(b.width), double(b.height)}.inflated(kBackdropMargin));
    if (area.isEmpty() || area.area() * 2 > long(width_) * height_) return;

    dropBackdrop();
    backdrop_.path = splitCandidate_;
    if (!drawBackdropPieces(area, backdrop_.path, backdrop_.pieces)) return;
    backdropServed_ = 0;
}

bool Renderer::drawBackdropPieces(const DamageRegion& area, const drawingOrder::Path& path,
                                  std::vector<Backdrop::Piece>& pieces) {
    // Drawn apart from this frame's own drawing: what it asks of the next drawing is put back after it.
    std::vector<Rect> asked;
    std::vector<const DisplayObject*> askedFrom;
    bool turned = false;
    std::swap(asked, redrawNext_);
    std::swap(askedFrom, redrawNextFrom_);
    std::swap(turned, redrawTurned_);
    for (const Box& a : area.boxes()) {
        DamageRegion one;
        one.setSurface(width_, height_);
        one.add(Rect{double(a.x), double(a.y), double(a.width), double(a.height)});
        drawPart(scratch_, &one, Split::BackdropOnly, &path);
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width, a.height);
        copyBox(scratch_, 0, 0, picture, a.x, a.y, a);
        pieces.push_back({a, picture, framesDrawn_});
    }
    // A drawing before the split that is not yet as it will stay spoils the picture.
    const bool steady = redrawNext_.empty() && !redrawTurned_;
    asked.insert(asked.end(), redrawNext_.begin(), redrawNext_.end());
    askedFrom.insert(askedFrom.end(), redrawNextFrom_.begin(), redrawNextFrom_.end());
    redrawNext_ = std::move(asked);
    redrawNextFrom_ = std::move(askedFrom);
    redrawTurned_ = redrawTurned_ || turned;
    if (!steady) dropBackdrop();
    return steady;
}

Renderer::Backdrop::Piece* Renderer::Backdrop::holding(const DamageRegion::Box& box) {
    for (Piece& p : pieces)
        if (holds(p.area, box)) return &p;
    return nullptr;
}

bool Renderer::growBackdrop(const DamageRegion& missing) {
    auto& pieces = backdrop_.pieces;
    // A part that grows a little every frame (a board scrolling in) leaves the pieces of its smaller sizes
    // inside the new ones.
    auto replaced = [&](const Backdrop::Piece& p) {
        return std::any_of(missing.boxes().begin(), missing.boxes().end(), [&](const Box& b) { return holds(b, p.area); });
    };
    auto fits = [&] {
        size_t count = missing.boxes().size();
        long area = missing.area();
        for (auto& p : pieces)
            if (!replaced(p)) ++count, area += long(p.area.width) * p.area.height;
        return count <= kMaxBackdropPieces && area * 2 <= long(width_) * height_;
    };
    auto keepOnly = [&](auto&& keep) {
        std::vector<Backdrop::Piece> kept;
        for (auto& p : pieces)
            if (keep(p)) kept.push_back(p);
            else cairo_surface_destroy(p.picture);
        pieces = std::move(kept);
    };
    // Pieces no part has lain over for a while (where a part passed by) make room first.
    if (!fits()) keepOnly([&](const Backdrop::Piece& p) { return p.lastUsed + long(kBackdropFrames) >= framesDrawn_; });
    if (!fits()) return false;
    keepOnly([&](const Backdrop::Piece& p) { return !replaced(p); });
    return drawBackdropPieces(missing, backdrop_.path, pieces);
}

void Renderer::dropBackdrop() {
    for (auto& p : backdrop_.pieces) cairo_surface_destroy(p.picture);
    backdrop_.pieces.clear();
}

long Renderer::backdropBytes() const {
    long bytes = 0;
    for (auto& p : backdrop_.pieces) bytes += 4L * p.area.width * p.area.height;
    return bytes;
}

const DisplayObject* Renderer::coverOf(const DamageRegion& part, const drawingOrder::Path* split) {
    if (kind_ != Kind::Stage) return nullptr;
    cairo_t* cr = createDrawingContext(scratch_);
    RenderContext ctx;
    ctx.cr = cr;
    ctx.clip = {0, 0, double(width_), double(height_)};
    ctx.cull = &part;
    ctx.onStage = true;
    ctx.backdropPath = split;
    const auto& b = part.boxes().front();
    const DisplayObject* cover = topOpaqueCover(ctx, stage_, Rect{double(b.x), double(b.y), double(b.width), double(b.height)});
    cairo_destroy(cr);
    return cover;
}

void Renderer::drawPart(cairo_surface_t* target, const DamageRegion* part, Split split,
                        const drawingOrder::Path* splitPath, const DisplayObject* cover, bool* needsScratch) {
    cairo_t* cr = createDrawingContext(target);
    RenderContext ctx;
    ctx.needsScratch = needsScratch;
    ctx.cr = cr;
    ctx.clip = {0, 0, double(width_), double(height_)};
    ctx.cull = part;
    ctx.onStage = true;
    if (kind_ == Kind::Stage) {
        ctx.redrawNext = &redrawNext_;
        ctx.redrawNextFrom = &redrawNextFrom_;
        ctx.redrawTurned = &redrawTurned_;
    }
    if (split != Split::None) {
        ctx.backdropPath = splitPath;
        ctx.backdropOnly = split == Split::BackdropOnly;
    }
    // What lies beneath the cover is walked as ever but paints nothing, the stage's ground included.
    if (cover) {
        ctx.coveredUntil = &cover;
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_clip(cr);
    }
    // Over the backdrop, what lies below (the background colour included) is in the picture already.
    if (split != Split::OverBackdrop) {
        uint32_t bg = stage_.color();
        cairo_set_source_rgb(cr, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, (bg & 0xFF) / 255.0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        if (part) {
            const auto& b = part->boxes().front();
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
            cairo_fill(cr);
        } else {
            cairo_paint(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        if (stage_.underlay()) {
            cairo_save(cr);
            stage_.underlay()(ctx);
            cairo_restore(cr);
        }
    }
    if (cover) cairo_restore(cr);
    renderDisplayObject(ctx, stage_);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

const uint8_t* Renderer::pixels() const { return surface_ ? cairo_image_surface_get_data(surface_) : nullptr; }

int Renderer::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }

uint32_t Renderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    uint32_t p = reinterpret_cast<const uint32_t*>(pixels() + y * stride())[x];
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto ch = [&](int s) { return std::min(255u, (((p >> s) & 0xFF) * 255 + a / 2) / a) << s; };
    return a << 24 | ch(16) | ch(8) | ch(0);
}

bool Renderer::savePng(const std::string& path) const {
    return surface_ && cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace rt
