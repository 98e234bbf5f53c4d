/*
 * Serialises a chart document into a single JSON object through a streaming JsonWriter. The object
 * holds a settings object, the info text converted from rich text to markup, an elements array
 * with one object per node in table order, and a partners array that is written only when partner
 * links exist. Each anonymous helper writes one complete value and relies on the caller having
 * just written its key, so keys must come before values and every begin call needs its matching
 * end. Document text goes through fromDocText before it is written, and numeric fields are widened
 * to 64-bit integers.
 */
#include "document_json.h"

#include <QTextDocument>

#include "json_writer.h"
#include "markup/markup_writer.h"
#include "markup/rich_text_document.h"
#include "model/document.h"
#include "text/doc_text.h"

namespace kinvarro {
namespace {

// None, and any value outside the listed enumerators, falls out of the switch to the final "none",
// so the function returns a name on every path.
const char *pictureModeName(PictureMode mode) {
    switch (mode) {
        case PictureMode::AsIs:
            return "asIs";
        case PictureMode::Tile:
            return "tile";
        case PictureMode::Stretch:
            return "stretch";
        case PictureMode::None:
            break;
    }
    return "none";
}

void writeSettings(JsonWriter &json, const DocumentSettings &s) {
    // Generic lambda: the if constexpr sends bool flags to the writer's bool overload so they
    // appear as true/false, and widens every other value to int64; for example a colour of
    // 0x010203 is written as 66051.
    auto member = [&json](const char *name, auto value) {
        json.key(name);
        if constexpr (std::is_same_v<decltype(value), bool>) {
            json.value(value);
        } else {
            json.value(std::int64_t(value));
        }
    };
    json.beginObject();
    member("backgroundColor", s.backgroundColor);
    json.key("pictureMode");
    json.value(QString::fromLatin1(pictureModeName(s.pictureMode)));
    // Only the presence and the dimensions of the background picture are written, never its
    // pixels; a null QImage reports 0 for both width and height.
    member("hasPicture", !s.backgroundPicture.isNull());
    member("pictureWidth", s.backgroundPicture.width());
    member("pictureHeight", s.backgroundPicture.height());
    member("fatherLineColor", s.fatherLineColor);
    member("motherLineColor", s.motherLineColor);
    member("selectedLineColor", s.selectedLineColor);
    member("timeLineColor", s.timeLineColor);
    member("showTimeLines", s.showTimeLines);
    member("lineWidth", s.lineWidth);
    member("otherBackColor", s.otherBackColor);
    member("manBackColor", s.manBackColor);
    member("womanBackColor", s.womanBackColor);
    json.key("chartFont");
    json.beginObject();
    json.key("name");
    // The chart font is nested as its own object, with the name passed through fromDocText and the
    // size and colour going through the same widening lambda.
    json.value(fromDocText(s.chartFont.name));
    member("size", s.chartFont.size);
    member("color", s.chartFont.color);
    json.endObject();
    member("showShadow", s.showShadow);
    member("shadowColor", s.shadowColor);
    member("showGuides", s.showGuides);
    member("showHGrid", s.showHGrid);
    member("hGridInterval", s.hGridInterval);
    member("showVGrid", s.showVGrid);
    member("vGridInterval", s.vGridInterval);
    member("gridColor", s.gridColor);
    member("alignToGrid", s.alignToGrid);
    member("scalePercent", s.scalePercent());
    json.endObject();
}

// Callers pass narrower node fields, which convert implicitly to the int64 parameter.
void numberMember(JsonWriter &json, const char *name, std::int64_t value) {
    json.key(name);
    json.value(value);
}

void textMember(JsonWriter &json, const char *name, const std::string &value) {
    json.key(name);
    json.value(fromDocText(value));
}

void writeElement(JsonWriter &json, const tnode &node, const NameExtent &extent) {
    json.beginObject();
    json.key("id");
    // The id is converted to unsigned 32 bits and printed as eight zero-padded uppercase hex
    // digits, so 255 becomes "000000FF" and -1 becomes "FFFFFFFF".
    json.value(QStringLiteral("%1").arg(quint32(node.id), 8, 16, QLatin1Char('0')).toUpper());
    numberMember(json, "kind", node.kind);
    numberMember(json, "reserved", node.reserved);
    numberMember(json, "motherIndex", node.motherIndex);
    numberMember(json, "fatherIndex", node.fatherIndex);
    numberMember(json, "sex", node.sex);
    numberMember(json, "ownColor", node.ownColor);
    json.key("font");
    json.beginObject();
    textMember(json, "name", node.font.name);
    numberMember(json, "size", node.font.size);
    numberMember(json, "color", node.font.color);
    numberMember(json, "style", node.font.style);
    numberMember(json, "charset", node.font.charset);
    json.endObject();
    textMember(json, "name", node.name);
    textMember(json, "description", node.description);
    numberMember(json, "x", node.x);
    numberMember(json, "y", node.y);
    numberMember(json, "fatherImportance", node.fatherImportance);
    numberMember(json, "motherImportance", node.motherImportance);
    json.key("media");
    json.beginArray();
    // Empty media entries are skipped, so the JSON array can be shorter than node.media and an
    // entry's position in it need not match its slot.
    for (const std::string &entry : node.media) {
        if (!entry.empty())
            json.value(fromDocText(entry));
    }
    json.endArray();
    json.key("nameExtent");
    // The name extent is written as a two-element array, width first and then height, not as an
    // object.
    json.beginArray();
    json.value(std::int64_t(extent.width));
    json.value(std::int64_t(extent.height));
    json.endArray();
    json.endObject();
}

void writePartner(JsonWriter &json, const PartnerLink &link) {
    json.beginObject();
    numberMember(json, "first", link.first);
    numberMember(json, "second", link.second);
    numberMember(json, "firstOrder", link.firstOrder);
    numberMember(json, "secondOrder", link.secondOrder);
    textMember(json, "marriageDate", link.marriageDate);
    textMember(json, "marriagePlace", link.marriagePlace);
    textMember(json, "endDate", link.endDate);
    textMember(json, "endPlace", link.endPlace);
    json.key("ended");
    json.value(link.ended);
    json.endObject();
}

}  // namespace

// Walks indices 0 to NodeCount()-1 and looks up each index both in the node table and in
// nameExtent, so node i is always paired with the extent stored for i.
QByteArray documentToJson(const Document &doc) {
    JsonWriter json;
    json.beginObject();
    json.key("settings");
    writeSettings(json, doc.settings);
    json.key("info");
    // The info text is wrapped as a RichTextDocument so it can be turned into markup, and that
    // markup is then converted with fromDocText like the other text fields.
    RichTextDocument info(const_cast<QTextDocument &>(doc.info()));
    json.value(fromDocText(RichTextToMarkup(info)));
    json.key("elements");
    json.beginArray();
    for (int i = 0; i < doc.NodeTable.NodeCount(); ++i) {
        writeElement(json, doc.NodeTable[i], doc.NodeTable.nameExtent(i));
    }
    json.endArray();
    // A chart without couples prints as it always did.
    if (!doc.NodeTable.partners().empty()) {
        json.key("partners");
        json.beginArray();
        for (const PartnerLink &link : doc.NodeTable.partners())
            writePartner(json, link);
        json.endArray();
    }
    json.endObject();
    return json.bytes();
}

}  // namespace kinvarro
