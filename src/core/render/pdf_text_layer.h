#pragma once

#include <QRawFont>
#include <QString>
#include <vector>

#include "model/advance_table.h"

class QFont;

namespace kinvarro {

/// Whether a PDF reader gets `text` back from the glyphs of its laid-out line:
/// it maps each glyph to a character through the face's character map, which
/// knows the plain form of a letter only, not the joined or reordered forms
/// that shaping takes for Arabic or Devanagari.
bool GlyphsMapToText(const ShapedLine &shaped, const QString &text);

/// One character of a line as a reader finds it: the plain glyph of the
/// character in `font`, standing over the part of the line that shows it.
struct TextLayerGlyph {
    QRawFont font;
    quint32 glyph = 0;
    double left = 0;   ///< from the line's left edge
    double width = 0;  ///< of the part of the line that shows the character
};

/// The characters of `text`, laid out in `font` as the chart lays the line
/// out, in their logical order, each over the part of the line it shows in;
/// the characters of one cluster (a ligature) share its width in reading order.
/// Characters without a glyph of their own are left out.
std::vector<TextLayerGlyph> TextLayer(const QString &text, const QFont &font);

}  // namespace kinvarro
