#pragma once

#include "model/document_settings.h"
#include "model/tnode.h"

#include <cstdint>

namespace kinvarro {

class Document;

/// A top-left corner of a name box.
struct Corner {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// Where the name box of size `extent` with its top-left corner at `corner` goes
/// when its centre is moved to the middle of its grid cell.
Corner SnappedCorner(Corner corner, NameExtent extent, const DocumentSettings &settings);

/// Moves `node` so that the centre of its name box (`extent`) lies in the
/// middle of its grid cell; an interval of 0 or 1 leaves that axis alone.
void SnapToGrid(tnode &node, NameExtent extent, const DocumentSettings &settings);

/// Snaps element `index` of `doc` by its measured name extent.
void AlignToGrid(Document &doc, int index);

}  // namespace kinvarro
