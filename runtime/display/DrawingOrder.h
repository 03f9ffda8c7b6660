#pragma once
#include <vector>

namespace rt {

class DisplayObject;

// Where an object's drawing comes in a drawing of its tree: each container's own content first, then its
// children in order.
namespace drawingOrder {

// The object and the containers above it, the topmost first.
using Path = std::vector<const DisplayObject*>;
Path pathTo(const DisplayObject& o);

// Whether any of o's drawing comes before that of the object at the end of path: o lies before it, or holds
// it (a container's own content comes first). False for that object and what lies inside it.
bool drawnBefore(const DisplayObject& o, const Path& path);

// Whether each object of the path is still a child of the one before it (and so still alive, given that the
// first is). Compares pointers only, so a path to objects since gone can be checked.
bool stillInPlace(const Path& path);

}  // namespace drawingOrder
}  // namespace rt
