/*
 * Checks whether a PDF reader can map a shaped line's glyphs back to its text, and builds a hidden
 * text layer for lines where it cannot. The text is split into code points, keeping surrogate
 * pairs together. Each code point gets the glyph its font's character map gives it alone, placed
 * over the part of the laid-out line whose glyphs Qt assigns to it. Code points that land on the
 * same part of the line are then spread evenly across it, in reading order.
 */
#include "render/pdf_text_layer.h"

#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <limits>

#include "model/advance_table.h"

namespace kinvarro {
namespace {

// The code points of `text`, each as its start and length in UTF-16 units.
std::vector<std::pair<qsizetype, qsizetype>> codePoints(const QString &text) {
    std::vector<std::pair<qsizetype, qsizetype>> points;
    for (qsizetype at = 0; at < text.size();) {
        // A high surrogate counts as two units only when a low surrogate follows it. A lone
        // surrogate counts as one, so the loop always moves forward.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                                         text.at(at + 1).isLowSurrogate()
                                     ? 2
                                     : 1;
        points.emplace_back(at, length);
        at += length;
    }
    return points;
}

// Returns 0 when the font is invalid or the character maps to anything other than exactly one
// glyph. Callers treat 0 as having no plain glyph.
quint32 plainGlyph(const QRawFont &font, const QString &character) {
    if (!font.isValid())
        return 0;
    const QList<quint32> glyphs = font.glyphIndexesForString(character);
    return glyphs.size() == 1 ? glyphs.first() : 0;
}

bool rightToLeft(const QString &character) {
    // Only the first code point is judged. Only R and AL count as right-to-left.
    const QChar::Direction direction = QChar::direction(character.toUcs4().value(0));
    return direction == QChar::DirR || direction == QChar::DirAL;
}

}  // namespace

bool GlyphsMapToText(const ShapedLine &shaped, const QString &text) {
    const auto points = codePoints(text);
    // The plain glyphs are looked up in each run's own font, because fallback can give runs
    // different faces. A run that shows any glyph outside that set, such as a joined form or a
    // ligature, fails the whole line.
    for (const QGlyphRun &run : shaped.glyphRuns) {
        QSet<quint32> plain;
        for (const auto &[start, length] : points)
            plain.insert(plainGlyph(run.rawFont(), text.mid(start, length)));
        for (const quint32 glyph : run.glyphIndexes())
            if (!plain.contains(glyph))
                return false;
    }
    // A line with no runs passes.
    return true;
}

std::vector<TextLayerGlyph> TextLayer(const QString &text, const QFont &font) {
    // The line as the chart lays it out.
    QTextLayout layout(text, font, LineMetricDevice());
    LayOutOneLine(layout);

    std::vector<TextLayerGlyph> layer;
    std::vector<bool> reversed;
    for (const auto &[start, length] : codePoints(text)) {
        const QString character = text.mid(start, length);
        TextLayerGlyph entry;
        // The starting values are inverted so that the first glyph position sets both edges. If no
        // position is found, left stays greater than right.
        double left = std::numeric_limits<double>::max(), right = -left;
        for (const QGlyphRun &run : layout.glyphRuns(int(start), int(length))) {
            // The font comes from the first run whose face has a plain glyph for the character.
            // Runs whose face has none are passed over.
            if (!entry.glyph) {
                entry.font = run.rawFont();
                entry.glyph = plainGlyph(entry.font, character);
            }
            const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(
                run.glyphIndexes(), QRawFont::SeparateAdvances);
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < positions.size(); ++i) {
                left = std::min(left, positions[i].x());
                // A missing advance counts as 0.
                right = std::max(right, positions[i].x() + advances.value(i).x());
            }
        }
        // The character is dropped when no run's font gives it a single glyph or when the layout
        // shows no glyph for it.
        if (!entry.glyph || left > right)
            continue;
        entry.left = left;
        entry.width = right - left;
        layer.push_back(entry);
        reversed.push_back(rightToLeft(character));
    }
    // Characters that share one cluster share its width, the first one read
    // where reading starts.
    for (std::size_t first = 0; first < layer.size();) {
        std::size_t end = first + 1;
        // Neighbours with exactly the same left edge and width are taken as one cluster.
        while (end < layer.size() && layer[end].left == layer[first].left &&
               layer[end].width == layer[first].width)
            ++end;
        const double left = layer[first].left;
        const double share = layer[first].width / double(end - first);
        for (std::size_t i = first; i < end; ++i) {
            // Example: a ligature of two characters at left 4 with width 10 gives a share of 5.
            // Left-to-right, the first character is placed at 4 and the second at 9;
            // right-to-left, the order is swapped. The direction of the cluster's first character
            // decides for all of it.
            const std::size_t place = reversed[first] ? end - 1 - i : i - first;
            layer[i].left = left + share * double(place);
            layer[i].width = share;
        }
        first = end;
    }
    return layer;
}

}  // namespace kinvarro
