/*
 * Moves name boxes, one axis at a time, so that their centres sit in the middle of a cell of the
 * document's grid.
 */
#include "model/grid_snap.h"

#include <algorithm>
#include <limits>

#include "model/document.h"

namespace kinvarro {
namespace {

std::int32_t snap(std::int32_t position, std::int32_t size, std::int32_t interval) {
    // The centre is computed in 64 bits so that positions near the int32 limits cannot overflow,
    // and the result is clamped back. Example: position 13, size 10, interval 20 gives centre 18,
    // cell 0 + 10, and corner 5.
    const std::int64_t centre = std::int64_t(position) + size / 2;
    std::int64_t cell = (centre / interval) * interval;
    // Division truncates toward zero, so a negative centre steps back half a cell. Centre -7 lands
    // at -10, the middle of -20 to 0.
    cell += centre >= 0 ? interval / 2 : -(interval / 2);
    return std::int32_t(std::clamp<std::int64_t>(cell - size / 2,
                                                 std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Corner SnappedCorner(Corner corner, NameExtent extent, const DocumentSettings &s) {
    // hGridInterval places y and vGridInterval places x. The > 1 test also keeps snap from
    // dividing by zero.
    if (s.hGridInterval > 1)
        corner.y = snap(corner.y, extent.height, s.hGridInterval);
    if (s.vGridInterval > 1)
        corner.x = snap(corner.x, extent.width, s.vGridInterval);
    return corner;
}

void SnapToGrid(tnode &node, NameExtent extent, const DocumentSettings &s) {
    const Corner snapped = SnappedCorner({node.x, node.y}, extent, s);
    node.x = snapped.x;
    node.y = snapped.y;
}

void AlignToGrid(Document &doc, int index) {
    SnapToGrid(doc.NodeTable[index], doc.NodeTable.nameExtent(index), doc.settings);
}

}  // namespace kinvarro
