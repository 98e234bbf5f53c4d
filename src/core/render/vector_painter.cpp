/*
 * Implements the chart painter on any QPainter for vector output: text stays text, and lines,
 * boxes and pictures are drawn as shapes. Text that the advance table's code page covers is drawn
 * directly. Other text is shaped, and drawn in the shaped font. On a PDF device, a shaped line
 * whose glyphs do not map back to its letters is drawn as outlines, with an unseen layer of plain
 * glyphs over it. Stroke and box offsets follow the raster backend, so both put edges on the same
 * pixels.
 */
#include "render/vector_painter.h"

#include <QPaintEngine>
#include <QPainterPath>

#include "render/chart_canvas.h"
#include "render/pdf_text_layer.h"
#include "text/doc_text.h"

namespace kinvarro {
namespace {

// The chart colour is turned into an opaque QColor through its RGB value.
QColor colorOf(TColor color) {
    return QColor(toQRgb(color));
}

// A pen of odd width has a pixel's centre on its centre line, an even one a
// pixel edge; this keeps the strokes where the raster backend puts them.
double centreOffset(int penWidth) {
    // Example: width 3 gives 0.5, so the stroke covers whole pixels; width 2 gives 0.
    return penWidth % 2 == 1 ? 0.5 : 0.0;
}

// Right and bottom are exclusive: left 2 and right 5 give a width of 3.
QRectF area(Coord left, Coord top, Coord right, Coord bottom) {
    return QRectF(double(left), double(top), double(right - left), double(bottom - top));
}

}  // namespace

// Whether the device is a PDF is decided once, from the paint engine's type. A painter without an
// engine counts as not a PDF.
VectorPainter::VectorPainter(QPainter &painter, QSize size)
    : ChartPainter(size.width(), size.height()),
      painter_(painter),
      pdf_(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    // The painter starts in the font the advance table measures with, so drawn text matches the
    // measured widths.
    painter_.setFont(advances().font());
}

VectorPainter::~VectorPainter() = default;

void VectorPainter::fontChanged() {
    // Keeps the painter's font in step with the advance table whenever the chart's font changes.
    painter_.setFont(advances().font());
}

void VectorPainter::textOut(Coord x, Coord y, const QString &line) {
    // The width of this line's background is measured with the same metrics the chart uses.
    writeText(x, y, line, advances().metrics().horizontalAdvance(line));
}

void VectorPainter::textOut(Coord x, Coord y, std::string_view line, int lineWidth) {
    // Written as text, so that PDF and SVG keep the names; lines beyond the
    // code page are laid out by the device with shaping and font fallback.
    const bool inTable = AdvanceTable::forEachCp1251Byte(line, [](unsigned char) {});
    // Fast path for lines the table covers: they are converted and drawn with no shaping.
    if (inTable) {
        writeText(x, y, fromDocText(line), lineWidth);
        return;
    }
    const ShapedLine shaped = advances().shapedLine(line);
    const QString text = fromDocText(line);
    // Only a PDF needs the outline path. SVG and printers take the shaped font's text as it is.
    if (pdf_ && !GlyphsMapToText(shaped, text)) {
        writeShapedLine(x, y, shaped, text, lineWidth);
        return;
    }
    // The shaped font may be a fallback face. The chart's font is put back afterwards, so later
    // text is drawn in it.
    painter_.setFont(shaped.font);
    writeText(x, y, text, lineWidth);
    painter_.setFont(advances().font());
}

void VectorPainter::writeShapedLine(Coord x, Coord y, const ShapedLine &shaped, const QString &text,
                                    int lineWidth) {
    // The background covers the full lineWidth and the line height from the top at y, before any
    // glyph is drawn.
    if (const std::optional<TColor> background = textBackground())
        fillRect(x, y, x + lineWidth, y + advances().lineHeight(), *background);
    // Glyph positions are relative to the baseline, which lies one ascent below the top of the
    // line.
    const QPointF baseline(double(x), double(y + advances().ascent()));
    QPainterPath outlines;
    for (const QGlyphRun &run : shaped.glyphRuns) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // The loop stops at the shorter of the glyph and position lists.
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outlines.addPath(font.pathForGlyph(glyphs[i]).translated(baseline + positions[i]));
    }
    // Winding fill keeps overlapping outlines of joined glyphs solid, where odd-even filling would
    // hollow out their overlaps.
    outlines.setFillRule(Qt::WindingFill);
    painter_.fillPath(outlines, colorOf(font().color));
    // A PDF reader takes a shaped glyph for no letter, so the letters go over
    // the outlines in their plain forms, unseen, each where the line shows it.
    const QPen pen = painter_.pen();
    // Glyph runs are drawn with the pen, so a transparent pen leaves the letters unseen while the
    // device still records them as text.
    painter_.setPen(QColor(Qt::transparent));
    for (const TextLayerGlyph &letter : TextLayer(text, shaped.font)) {
        // The plain glyph's own advance; scaling by width / advance stretches it over its part of
        // the line. For example, an advance of 8 over a part 12 wide gives 1.5. A zero on either
        // side skips the scaling.
        const double advance =
            letter.font.advancesForGlyphIndexes(QList<quint32>{letter.glyph}).value(0).x();
        QGlyphRun run;
        run.setRawFont(letter.font);
        run.setGlyphIndexes({letter.glyph});
        run.setPositions({QPointF(0, 0)});
        // The save and restore undo each letter's translation and scaling before the next letter.
        painter_.save();
        painter_.translate(baseline.x() + letter.left, baseline.y());
        if (advance > 0 && letter.width > 0)
            painter_.scale(letter.width / advance, 1.0);
        painter_.drawGlyphRun(QPointF(0, 0), run);
        painter_.restore();
    }
    // Puts back the pen that was saved before the text layer.
    painter_.setPen(pen);
}

void VectorPainter::writeText(Coord x, Coord y, const QString &line, int lineWidth) {
    // The background is filled even for an empty line, which then draws nothing more.
    if (const std::optional<TColor> background = textBackground())
        fillRect(x, y, x + lineWidth, y + advances().lineHeight(), *background);
    if (line.isEmpty())
        return;
    painter_.setPen(QPen(colorOf(font().color)));
    painter_.drawText(QPointF(double(x), double(y + advances().ascent())), line);
}

void VectorPainter::strokeTo(Coord x, Coord y) {
    // A stroke to the pen's own position draws nothing.
    if (x == penX() && y == penY())
        return;
    // Patterned strokes are always one unit wide, so they take the half-unit offset.
    const double offset = centreOffset(penStyle() == PenStyle::Solid ? penWidth() : 1);
    const QLineF line(double(penX()) + offset, double(penY()) + offset, double(x) + offset,
                      double(y) + offset);
    if (penStyle() == PenStyle::Solid) {
        // Wide strokes get round caps; one-unit strokes end flat at their end points.
        const Qt::PenCapStyle cap = penWidth() > 1 ? Qt::RoundCap : Qt::FlatCap;
        painter_.setPen(QPen(colorOf(penColor()), penWidth(), Qt::SolidLine, cap, Qt::RoundJoin));
        painter_.drawLine(line);
        return;
    }
    // The gap colour is drawn as a solid line beneath the dashes, so it shows between them.
    if (const std::optional<TColor> gap = penGapColor()) {
        painter_.setPen(QPen(colorOf(*gap), 1, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(line);
    }
    const DashPattern pattern = penStyle() == PenStyle::Dotted ? kDotted : kDashed;
    QPen pen(colorOf(penColor()), 1, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({qreal(pattern.on), qreal(pattern.off)});
    // The dash offset comes from patternPhase().
    pen.setDashOffset(qreal(patternPhase()));
    painter_.setPen(pen);
    painter_.drawLine(line);
}

void VectorPainter::rectangle(Coord left, Coord top, Coord right, Coord bottom) {
    // Boxes with no area are skipped.
    if (right <= left || bottom <= top)
        return;
    // A patterned frame is drawn over a plain fill by the base class's patternedFrame.
    if (penStyle() != PenStyle::Solid) {
        fillRect(left, top, right, bottom, brushColor());
        patternedFrame(left, top, right, bottom);
        return;
    }
    // One stroked and filled box whose outer edge is the raster frame's.
    const int w = penWidth();
    // Example: w 3, left 10, right 20 gives before 1 and an outer box from 9 to 21. Moving in by
    // half, 1.5, puts the stroke's centre at 10.5 and 19.5, so its outer edge lands exactly on 9
    // and 21.
    const Coord before = w / 2;
    const double half = w / 2.0;
    const QRectF outer =
        area(left - before, top - before, right - 1 - before + w, bottom - 1 - before + w);
    painter_.setPen(QPen(colorOf(penColor()), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(colorOf(brushColor()));
    painter_.drawRect(outer.adjusted(half, half, -half, -half));
    // The brush is cleared so that it does not stay on the painter after the box.
    painter_.setBrush(Qt::NoBrush);
}

void VectorPainter::fillRect(Coord left, Coord top, Coord right, Coord bottom, TColor color) {
    if (right <= left || bottom <= top)
        return;
    painter_.fillRect(area(left, top, right, bottom), colorOf(color));
}

void VectorPainter::drawTiledImage(const QImage &image) {
    // A texture brush repeats the image from the origin across the whole canvas.
    painter_.fillRect(QRectF(0, 0, width(), height()), QBrush(image));
}

void VectorPainter::drawStretchedImage(const QImage &image) {
    // The image is stretched to cover the whole canvas.
    painter_.drawImage(QRectF(0, 0, width(), height()), image);
}

void VectorPainter::drawImageAtOrigin(const QImage &image) {
    // The image is drawn at its own size from the top left corner.
    painter_.drawImage(QPointF(0, 0), image);
}

}  // namespace kinvarro
