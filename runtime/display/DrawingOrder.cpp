/*
 * Settles drawing order by comparing paths that run from the root down: the place where two paths
 * part tells which object is drawn earlier. A stored path goes stale once the tree changes, which
 * stillInPlace detects.
 */
#include "runtime/display/DrawingOrder.h"

#include "runtime/display/Container.h"

#include <algorithm>

namespace rt::drawingOrder {

Path pathTo(const DisplayObject& o) {
    Path path;
    for (const DisplayObject* p = &o; p; p = p->parent()) path.push_back(p);
    std::reverse(path.begin(), path.end());
    return path;
}

bool drawnBefore(const DisplayObject& o, const Path& path) {
    if (path.empty()) return false;
    const Path mine = pathTo(o);
    if (mine.front() != path.front()) return false;  // another tree
    size_t k = 0;
    while (k < mine.size() && k < path.size() && mine[k] == path[k]) ++k;
    if (k == path.size()) return false;  // the object itself, or inside it
    if (k == mine.size()) return true;   // a container holding it
    // The fronts matched, so k is at least 1 and mine[k - 1] is the container where the paths
    // fork. In root[A[a], B[b]], a against b forks at k = 1 and compares A's index 0 with B's 1:
    // true.
    const Container* parent = mine[k - 1]->asContainer();
    return parent->getChildIndex(mine[k]) < parent->getChildIndex(path[k]);
}

bool stillInPlace(const Path& path) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Container* c = path[i]->asContainer();
        if (!c) return false;
        const auto& children = c->children();
        // path[i + 1] is dereferenced only in the next round, once it has been found among the
        // children of a live container.
        if (std::none_of(children.begin(), children.end(), [&](const auto& child) { return child.get() == path[i + 1]; }))
            return false;
    }
    return true;
}

}  // namespace rt::drawingOrder
