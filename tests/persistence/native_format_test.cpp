/*
 * Tests the native binary chart format, at the byte level with `writeNativeDocument` and
 * `readNativeDocument` and at the file level with `WriteDocument` and `ReadDocument`. The checks
 * cover the 110-byte header of an empty chart and the version chosen by content. Version 2 is the
 * Windows-1251 form, version 3 has UTF-8 texts, and version 4 adds a partner part. They also cover
 * the media-list trailer, the partner part, the rules for reading header values, writer refusals
 * and failed loads and saves. Most error tests patch bytes of a good encoding with the
 * little-endian helpers and fixed offsets, then compare the whole message. That message holds the
 * problem and where reading stopped.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtEndian>
#include <functional>
#include <initializer_list>

#include "markup/markup_reader.h"
#include "markup/rich_text_document.h"
#include "persistence/native_format.h"
#include "render/picture_limits.h"
#include "test_support.h"
#include "text/cp1251.h"

using namespace kinvarro;
using namespace std::string_literals;
using kinvarro::test::addPerson;

namespace {

// A failed write fails the test. The writer leaves its output as it was on failure, as a later
// test checks, so an empty array comes back.
QByteArray encode(const Document &doc) {
    QByteArray bytes;
    const Status st = writeNativeDocument(doc, bytes);
    EXPECT_TRUE(st.ok()) << st.message().toStdString();
    return bytes;
}

// Settings are reset first. When the reader keeps a value it refuses, the test then sees the
// default, not what the document held before.
Status decode(const QByteArray &bytes, Document &doc, QStringList *warnings = nullptr) {
    doc.ResetSettings();
    return readNativeDocument(bytes, doc, warnings);
}

// Writes the value as four little-endian bytes in place. The offset must leave four bytes inside
// the array, since nothing grows it.
void putInt32(QByteArray &bytes, int offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(std::uint32_t(value) >> (8 * i));
}

// Each byte goes through `uint8_t` so that a negative `char` does not spread its sign bits. For
// example, bytes 40 E2 01 00 give 0x0001E240.
std::int32_t int32At(const QByteArray &bytes, int offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(std::uint8_t(bytes[offset + i])) << (8 * i);
    return std::int32_t(value);
}

// Offsets in a file whose chart font is "Arial Cyr".
constexpr int kCountOffset = 8;
// The length of the media lists that the header counts, as an int32.
constexpr int kMediaListsOffset = 12;
constexpr int kBackgroundColorOffset = 24;
constexpr int kPictureFlagsOffset = 28;
constexpr int kLineWidthOffset = 49;
// The chart font name is stored with a NUL terminator, "Arial Cyr" taking 10 bytes.
constexpr int kFontNameOffset = 66;
// The zoom is stored as an int32 percent, 100 for a scale of 1.0.
constexpr int kScaleOffset = 105;
// The first record follows the 110 bytes that an empty chart takes in all, and the background
// picture is stored there.
constexpr int kFirstRecordOffset = 110;

// Replaces the media list of the element with id 0x0001E240 by `trailer`.
QByteArray withTrailer(const QByteArray &bytes, const std::string &trailer) {
    // Cuts the file just before the list of element 0x0001E240, appends `trailer` and ends it with
    // NUL. The earlier list and the header count stay as they were.
    return bytes.left(bytes.indexOf("0001E240;photo")) + QByteArray::fromStdString(trailer) + '\0';
}

// Every field of the child holds a non-default value, so a round trip that drops any field fails
// the equality checks. Its media list has an empty entry, which a save packs out, and a Cyrillic
// path with a backslash. The mother also has media, which makes two lists in all.
Document richDocument() {
    Document doc;
    const int mother = addPerson(doc, -40, 7, -1, -1, std::string("Мария\r\nИвановна"));
    const int father = addPerson(doc, 200, 0, -1, -1, "Ivan");
    const int child = addPerson(doc, 150, 100, mother, father, std::string("Пётр"));
    tnode &c = doc.NodeTable[child];
    c.id = 0x0001E240;
    c.sex = kSexUnknown;
    c.reserved = 77;
    c.ownColor = 0x123456;
    c.font = {"Times New Roman", 12, 204, 0x0000FF, kStyleBold | kStyleItalic};
    c.description = "<B>born</B> 1901";
    c.fatherImportance = 4;
    c.motherImportance = 0;
    c.media = {"photo.jpg", "", std::string("письма\\note.txt")};
    // The measured name extent is compared after a load, so it must be set before encoding.
    doc.MeasureNameExtent(child);
    // The father becomes an event only after the child links to him, so the chart holds a link to
    // an event.
    doc.NodeTable[father].kind = kHistoricalEvent;
    doc.NodeTable[mother].media = {"a.png"};
    doc.settings.lineWidth = 3;
    doc.settings.scale = 0.75f;
    return doc;
}

// The rich chart with two more persons, women 3 and 4, and three couples:
// 0 and 3, divorced; 3 and 4, of the same sex; 0 and 4, 0's first.
Document coupleDocument() {
    Document doc = richDocument();
    for (const char *name : {"Анна", "Ольга"}) {
        const int index = addPerson(doc, 0, 300, -1, -1, name);
        doc.NodeTable[index].sex = kSexWoman;
    }
    // Adds the link and returns a reference to the stored copy, so that dates and places can be
    // set after adding. Each reference is used at once, before the next `couple` call adds another
    // link.
    auto couple = [&](int a, int b, int orderA, int orderB) -> PartnerLink & {
        PartnerLink link;
        link.first = a;
        link.second = b;
        link.firstOrder = orderA;
        link.secondOrder = orderB;
        EXPECT_TRUE(doc.NodeTable.addPartner(link));
        return const_cast<PartnerLink &>(doc.NodeTable.partners().back());
    };
    PartnerLink &divorced = couple(0, 3, 1, 0);
    divorced.marriageDate = "1 JAN 1900";
    divorced.marriagePlace = "Київ";
    divorced.endDate = "ABT 1910";
    divorced.endPlace = "Paris, France";
    divorced.ended = true;
    couple(3, 4, 1, 0).marriageDate = "2020";
    couple(0, 4, 0, 1);
    return doc;
}

// Where the parts begin in a version-4 file: after the media lists and their length.
int partsOffset(const QByteArray &bytes) {
    // Takes the first "PTNR" in the file. This relies on no earlier text in the test charts
    // containing those four bytes.
    return int(bytes.indexOf("PTNR"));
}

// Where the length of the media lists stands: the int32 that reaches the parts.
int listsLengthOffset(const QByteArray &bytes) {
    const int parts = partsOffset(bytes);
    for (int at = parts - 4; at >= kFirstRecordOffset; --at) {
        if (int32At(bytes, at) == parts - at - 4)
            return at;
    }
    return -1;
}

}  // namespace

// An empty chart is the signature, the default header values and a final NUL, 110 bytes in all.
// Loading it into a document whose line width was 3 and saving again must give the same bytes.
TEST(NativeFormat, AnEmptyDocumentIs110BytesAndReadsBackUnchanged) {
    Document doc;
    const QByteArray bytes = encode(doc);
    ASSERT_EQ(bytes.size(), 110);
    EXPECT_EQ(bytes.left(4), QByteArray("KVR\x02"));
    EXPECT_EQ(int32At(bytes, kCountOffset), 0);
    EXPECT_EQ(int32At(bytes, kBackgroundColorOffset), 0xE6E6E6);
    EXPECT_EQ(bytes.mid(kPictureFlagsOffset, 4), QByteArray("\0\0\0\1", 4));
    EXPECT_EQ(bytes[kLineWidthOffset], 1);
    EXPECT_EQ(bytes.mid(kFontNameOffset, 10), QByteArray("Arial Cyr\0", 10));
    EXPECT_EQ(int32At(bytes, kScaleOffset), 100);
    EXPECT_EQ(bytes[109], '\0');

    Document loaded;
    loaded.settings.lineWidth = 3;
    ASSERT_TRUE(decode(bytes, loaded).ok());
    EXPECT_EQ(loaded.NodeTable.NodeCount(), 0);
    EXPECT_EQ(encode(loaded), bytes);
}

TEST(NativeFormat, ElementsSettingsAndMediaRoundTrip) {
    Document doc = richDocument();
    // The information text is filled through a rich-text wrapper around `doc.info()`, so its plain
    // text can be compared after loading.
    RichTextDocument info(doc.info());
    MarkupToRichText(std::string("<B>Семья</B>\r\n<C>since 1900"), info);
    const QByteArray bytes = encode(doc);

    Document loaded;
    ASSERT_TRUE(decode(bytes, loaded).ok());
    ASSERT_EQ(loaded.NodeTable.NodeCount(), 3);
    for (int i = 0; i < 3; ++i) {
        tnode expected = doc.NodeTable[i];
        std::erase(expected.media, std::string());  // a save packs the media list
        EXPECT_EQ(loaded.NodeTable[i], expected) << "element " << i;
        EXPECT_EQ(loaded.NodeTable.nameExtent(i), doc.NodeTable.nameExtent(i));
    }
    EXPECT_EQ(loaded.settings.lineWidth, 3);
    EXPECT_EQ(loaded.settings.scale, 0.75f);
    EXPECT_EQ(loaded.info().toPlainText(), doc.info().toPlainText());
    // Re-encoding the loaded chart must reproduce the bytes, which also proves that the packed
    // media list stays packed.
    EXPECT_EQ(encode(loaded), bytes);
}

// A chart in Windows-1251 is written as version 2, byte for byte as before:
// the shipped example reads and writes back unchanged.
TEST(NativeFormat, Windows1251ChartsAreWrittenAsBefore) {
    // `KINVARRO_EXAMPLES` points at the example directory given to the build.
    QFile example(QStringLiteral(KINVARRO_EXAMPLES "/family.kvr"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray bytes = example.readAll();
    ASSERT_TRUE(bytes.startsWith("KVR\x02"));
    Document loaded;
    ASSERT_TRUE(decode(bytes, loaded).ok());
    EXPECT_EQ(encode(loaded), bytes);
}

// Names in many scripts: version 3 with UTF-8 texts, every letter back.
TEST(NativeFormat, TextsOfEveryScriptRoundTripAsVersion3) {
    const char *const names[] = {
        "Zoë Müller", "Marie-Thérèse", "Łucja Wójcik", "Σωκράτης", "Иван Петров Ñ",
        "אברהם",      "محمد",          "देवनागरी",      "李小龍",   "𐌰 beyond the plane",
    };
    for (const char *name : names) {
        SCOPED_TRACE(name);
        Document doc = richDocument();
        tnode &person = doc.NodeTable[0];
        person.name = std::string(name) + "\r\n" + name;
        person.description = std::string("<B>") + name + "</B> 1901";
        person.media = {std::string("Fotos/") + name + ".jpg"};
        person.font.name = name;
        doc.settings.chartFont.name = std::string("Noto ") + name;
        RichTextDocument info(doc.info());
        MarkupToRichText(std::string("<C>") + name, info);
        const QByteArray bytes = encode(doc);
        EXPECT_TRUE(bytes.startsWith("KVR\x03"));

        Document loaded;
        ASSERT_TRUE(decode(bytes, loaded).ok());
        EXPECT_EQ(loaded.NodeTable[0], doc.NodeTable[0]);
        EXPECT_EQ(loaded.settings.chartFont.name, doc.settings.chartFont.name);
        EXPECT_EQ(loaded.info().toPlainText(), QString::fromUtf8(name));
        EXPECT_EQ(encode(loaded), bytes);
    }
}

// A version 3 file with broken UTF-8 still opens; the broken bytes show as
// replacement characters and the chart saves as valid UTF-8.
TEST(NativeFormat, InvalidUtf8InAVersion3FileBecomesReplacementCharacters) {
    Document doc = richDocument();
    doc.NodeTable[1].name = "Zo\xC3\xAB";
    QByteArray bytes = encode(doc);
    ASSERT_TRUE(bytes.startsWith("KVR\x03"));
    // "\xC3\xAB" is ë. Replacing its second byte with "(" leaves a lead byte with no continuation.
    // The length stays the same, so only the text changes, and the result holds U+FFFD (EF BF BD)
    // for the lead byte alone, followed by the kept "(".
    bytes.replace(QByteArray("Zo\xC3\xAB"), QByteArray("Zo\xC3\x28"));
    Document loaded;
    ASSERT_TRUE(decode(bytes, loaded).ok());
    EXPECT_EQ(loaded.NodeTable[1].name, "Zo\xEF\xBF\xBD(");
}

TEST(NativeFormat, MediaTrailerFormat) {
    Document doc = richDocument();
    const QByteArray bytes = encode(doc);
    // The trailer of a version 2 file holds eight hex digits of the id, ";", each kept entry
    // followed by ";" except the last, and a NUL. The Cyrillic path is stored in Windows-1251.
    EXPECT_TRUE(bytes.endsWith(QByteArray("0001E240;photo.jpg;") +
                               QByteArray::fromStdString(toCp1251(u"письма\\note.txt")) +
                               QByteArray(1, '\0')));

    struct Case {
        std::string trailer;
        std::vector<std::string> media;  // of the element with id 0x0001E240
    } cases[] = {
        {"0001e240;x.jpg"s, {"x.jpg"}},      // either letter case
        {"0001E241;x.jpg"s, {}},             // no such element
        {"1E240;x"s, {}},                    // 8 characters or fewer: ignored
        {"0001E240"s, {}},                   // id alone
        {"0001E240;a;;b"s, {"a", "", "b"}},  // an empty entry between two ";"
        {"0001E240;a;b\0"
         "0001E240;c"s,
         {"c", "b"}},  // a later list overwrites from entry 0
    };
    for (const Case &c : cases) {
        // The node with id 0x0001E240 is node 2, the child, and its list is what the cases
        // compare.
        const QByteArray patched = withTrailer(bytes, c.trailer);
        Document loaded;
        ASSERT_TRUE(decode(patched, loaded).ok()) << c.trailer;
        EXPECT_EQ(loaded.NodeTable[2].media, c.media) << c.trailer;
    }
}

// The trailer has no end of its own: the header counts its lists, so a file
// cut after a whole record is told from one that ends there. A count of 0, as
// other writers and older versions leave it, lets the file end after any list.
TEST(NativeFormat, AFileCutAfterAWholeRecordEndsEarly) {
    // The writer stores 2 in the list count because two elements have media, and 0 for an empty
    // chart. A cut at the start of list N fails, naming list N and its offset, while the count
    // still promises more. With the count patched to 0, every cut loads with the lists read so
    // far. A count of 1 below the real two still reads both.
    const QByteArray good = encode(richDocument());
    ASSERT_EQ(int32At(good, kMediaListsOffset), 2);
    EXPECT_EQ(int32At(encode(Document()), kMediaListsOffset), 0);
    const qsizetype firstList = good.indexOf("00000100;a.png");
    const qsizetype secondList = good.indexOf("0001E240;photo");
    ASSERT_GT(firstList, 0);
    auto patched = [](QByteArray bytes, int offset, std::int32_t value) {
        putInt32(bytes, offset, value);
        return bytes;
    };
    const MessageTable m;
    // The expected message is two lines: the problem, then the 1-based list number and the byte
    // where reading stopped.
    auto endsEarlyIn = [&](int list, qsizetype offset) {
        return m.text(Msg::mFileEndsEarly) + '\n' +
               m.text(Msg::mStoppedInMedia).arg(list).arg(offset);
    };
    const struct {
        const char *what;
        QByteArray bytes;
        QString message;  // empty: the file opens
        int mediaLeft;    // elements with media after a load that succeeds
    } cases[] = {
        {"whole", good, {}, 2},
        {"cut after the last element", good.left(firstList), endsEarlyIn(1, firstList), 0},
        {"cut after the first list", good.left(secondList), endsEarlyIn(2, secondList), 0},
        {"older file ending after the last element",
         patched(good.left(firstList), kMediaListsOffset, 0),
         {},
         0},
        {"older file ending after the first list",
         patched(good.left(secondList), kMediaListsOffset, 0),
         {},
         1},
        {"older file with every list", patched(good, kMediaListsOffset, 0), {}, 2},
        {"count below the lists", patched(good, kMediaListsOffset, 1), {}, 2},
    };
    for (const auto &c : cases) {
        Document loaded;
        const Status st = decode(c.bytes, loaded);
        // A load that succeeds has an empty message, so the empty `message` field of a case means
        // it must open.
        EXPECT_EQ(st.message(), c.message) << c.what;
        if (!st.ok())
            continue;
        int withMedia = 0;
        for (int i = 0; i < loaded.NodeTable.NodeCount(); ++i)
            withMedia += loaded.NodeTable[i].media.empty() ? 0 : 1;
        EXPECT_EQ(withMedia, c.mediaLeft) << c.what;
    }
}

// Each case patches one header field of an empty chart. Line width 7 is refused silently, and the
// reset width 1 stays. Width 0 is kept. A scale of 12 is read as 0.12, 0 is raised to 1 percent,
// and all-ones bytes give 200 percent. 0x7f in the last picture-flag byte is read like the stored
// 1, and the mode comes out `None`.
TEST(NativeFormat, HeaderValuesAreReadByTheirRules) {
    const QByteArray bytes = encode(Document());
    struct Case {
        const char *what;
        int offset;
        QByteArray patch;
        std::function<void(const Document &)> check;
    } cases[] = {
        {"line width 7 keeps the reset width", kLineWidthOffset, QByteArray(1, 7),
         [](const Document &d) { EXPECT_EQ(d.settings.lineWidth, 1); }},
        {"line width 0 means no lines", kLineWidthOffset, QByteArray(1, 0),
         [](const Document &d) { EXPECT_EQ(d.settings.lineWidth, 0); }},
        {"scale 12 percent", kScaleOffset, QByteArray("\x0c\0\0\0", 4),
         [](const Document &d) { EXPECT_EQ(d.settings.scale, 0.12f); }},
        {"scale 0 becomes 1 percent", kScaleOffset, QByteArray("\0\0\0\0", 4),
         [](const Document &d) { EXPECT_EQ(d.settings.scale, 0.01f); }},
        {"scale past the zoom range becomes 200 percent", kScaleOffset,
         QByteArray("\xff\xff\xff\xff", 4),
         [](const Document &d) { EXPECT_EQ(d.settings.scale, 2.0f); }},
        {"any non-zero byte is true", kPictureFlagsOffset, QByteArray("\0\0\0\x7f", 4),
         [](const Document &d) { EXPECT_EQ(d.settings.pictureMode, PictureMode::None); }},
    };
    for (const Case &c : cases) {
        QByteArray patched = bytes;
        patched.replace(c.offset, c.patch.size(), c.patch);
        Document loaded;
        ASSERT_TRUE(decode(patched, loaded).ok()) << c.what;
        c.check(loaded);
    }
    // Clamping a zero zoom loads without error but leaves one warning, filled with 0, 1, 200 and
    // 1.
    QByteArray noZoom = bytes;
    noZoom.replace(kScaleOffset, 4, QByteArray(4, '\0'));
    Document clamped;
    QStringList warnings;
    ASSERT_TRUE(decode(noZoom, clamped, &warnings).ok());
    EXPECT_EQ(warnings,
              QStringList{MessageTable().text(Msg::mZoomClamped).arg(0).arg(1).arg(200).arg(1)});
    Document quarter;
    quarter.settings.scale = 0.125f;  // 12.5 rounds to the even neighbour
    EXPECT_EQ(int32At(encode(quarter), kScaleOffset), 12);
}

// Partner links make the writer choose version 4. Links and elements must load equal, and
// re-encoding must reproduce the bytes.
TEST(NativeFormat, PartnerLinksRoundTripAsVersion4) {
    const Document doc = coupleDocument();
    const QByteArray bytes = encode(doc);
    ASSERT_TRUE(bytes.startsWith("KVR\x04"));
    Document loaded;
    const Status st = decode(bytes, loaded);
    ASSERT_TRUE(st.ok()) << st.message().toStdString();
    EXPECT_EQ(loaded.NodeTable.partners(), doc.NodeTable.partners());
    ASSERT_EQ(loaded.NodeTable.NodeCount(), doc.NodeTable.NodeCount());
    for (int i = 0; i < doc.NodeTable.NodeCount(); ++i) {
        tnode expected = doc.NodeTable[i];
        std::erase(expected.media, std::string());
        EXPECT_EQ(loaded.NodeTable[i], expected) << "element " << i;
    }
    EXPECT_EQ(encode(loaded), bytes);

    // The media lists end where their length says; one part follows them to the end.
    const int parts = partsOffset(bytes);
    const int listsAt = listsLengthOffset(bytes);
    ASSERT_GT(listsAt, kFirstRecordOffset);
    EXPECT_TRUE(bytes.left(parts).endsWith(QByteArray("0001E240;photo.jpg;") +
                                           QByteArray("письма\\note.txt") + '\0'));
    EXPECT_EQ(bytes[parts + 4], char(kPartnerPartVersion));
    EXPECT_EQ(int32At(bytes, parts + 5), bytes.size() - parts - 9);
    EXPECT_EQ(int32At(bytes, parts + 9), 3) << "the count of links";
}

// Without links nothing changes: the same chart writes as it always did.
TEST(NativeFormat, AChartWhoseLinksAreGoneWritesAsBefore) {
    // Removing node 4 before node 3 leaves node 3's index in place. Removing both drops every
    // link, and the chart must then encode exactly as the rich chart, as version 2.
    Document doc = coupleDocument();
    doc.NodeTable.remove(4);
    doc.NodeTable.remove(3);
    ASSERT_TRUE(doc.NodeTable.partners().empty());
    EXPECT_EQ(encode(doc), encode(richDocument()));
    EXPECT_TRUE(encode(doc).startsWith("KVR\x02"));
}

// Every damaged part is refused with the problem and the place. Parts are reported by byte, links
// by number, count and byte. Each link starts with two int32 element indices, so `firstLink + 4`
// is the second index of link 1. A count of 2 stops after the second link, 21 bytes before the
// end, where the third link's bytes begin. A count of 4 runs out at the file's end. A huge count
// is caught against the remaining length before any link is read.
TEST(NativeFormat, DamagedPartnerPartsAreRefusedWithTheirPlace) {
    const QByteArray good = encode(coupleDocument());
    const int parts = partsOffset(good);
    const int listsAt = listsLengthOffset(good);
    const int countAt = parts + 9;
    const int firstLink = countAt + 4;
    const MessageTable m;
    auto patched = [](QByteArray bytes, int offset, std::int32_t value) {
        putInt32(bytes, offset, value);
        return bytes;
    };
    auto inLink = [&](int number, int count, qsizetype offset) {
        return m.text(Msg::mStoppedInPartners).arg(number).arg(count).arg(offset);
    };
    const QString inParts = m.text(Msg::mStoppedInParts);
    QByteArray otherTag = good;
    otherTag.replace(parts, 4, "PTNX");
    QByteArray laterVersion = good;
    laterVersion[parts + 4] = char(kPartnerPartVersion + 1);
    struct Case {
        const char *what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"part cut short", good.left(good.size() - 3),
         m.text(Msg::mFileEndsEarly) + '\n' + inParts.arg(parts + 9)},
        {"part header cut short", good.left(parts + 6),
         m.text(Msg::mFileEndsEarly) + '\n' + inParts.arg(parts + 5)},
        {"media lists longer than the file", patched(good, listsAt, 1 << 30),
         m.text(Msg::mFileEndsEarly) + '\n' + m.text(Msg::mStoppedInMedia).arg(1).arg(listsAt + 4)},
        {"link to no element", patched(good, firstLink + 4, 5),
         m.text(Msg::mBadPartnerLink).arg(1).arg(1).arg(6) + '\n' + inLink(1, 3, firstLink)},
        {"negative link", patched(good, firstLink, -1),
         m.text(Msg::mBadPartnerLink).arg(1).arg(0).arg(4) + '\n' + inLink(1, 3, firstLink)},
        {"link to a historical event", patched(good, firstLink + 4, 1),
         m.text(Msg::mBadPartnerLink).arg(1).arg(1).arg(2) + '\n' + inLink(1, 3, firstLink)},
        {"person joined to itself", patched(good, firstLink + 4, 0),
         m.text(Msg::mBadPartnerLink).arg(1).arg(1).arg(1) + '\n' + inLink(1, 3, firstLink)},
        {"count far beyond the length", patched(good, countAt, 1 << 24),
         m.text(Msg::mPartnerCountWrong).arg(1 << 24).arg(good.size() - countAt) + '\n' +
             inLink(1, 1 << 24, countAt)},
        {"count one too many", patched(good, countAt, 4),
         m.text(Msg::mFileEndsEarly) + '\n' + inLink(4, 4, good.size())},
        {"count one too few", patched(good, countAt, 2),
         m.text(Msg::mPartnerCountWrong).arg(2).arg(good.size() - countAt) + '\n' +
             inLink(2, 2, good.size() - 21)},
        {"negative count", patched(good, countAt, -3),
         m.text(Msg::mNegativeValue).arg(-3) + '\n' + inParts.arg(countAt)},
        {"unknown part", otherTag,
         m.text(Msg::mUnknownFilePart).arg("PTNX").arg(1) + '\n' + inParts.arg(parts)},
        {"later part version", laterVersion,
         m.text(Msg::mUnknownFilePart).arg("PTNR").arg(kPartnerPartVersion + 1) + '\n' +
             inParts.arg(parts)},
    };
    for (const Case &c : cases) {
        Document loaded;
        const Status st = decode(c.bytes, loaded);
        EXPECT_FALSE(st.ok()) << c.what;
        EXPECT_EQ(st.message(), c.message) << c.what;
    }
}

TEST(NativeFormat, EarlierSignaturesAreAccepted) {
    // Both the "KVR\x01" signature and a bare little-endian int32 of 1 are accepted when reading.
    for (const QByteArray &signature : {QByteArray("KVR\x01"), QByteArray("\x01\0\0\0", 4)}) {
        QByteArray bytes = encode(richDocument());
        bytes.replace(0, 4, signature);
        Document loaded;
        EXPECT_TRUE(decode(bytes, loaded).ok());
        EXPECT_EQ(loaded.NodeTable.NodeCount(), 3);
    }
}

// The picture record is an int32 length followed by a BMP file, and byte 28 of a BMP is the low
// byte of its bits-per-pixel. ARGB32 and Indexed8 are written as 24-bit and Mono as 1-bit. A width
// of 37 makes rows that are not a multiple of 4 bytes in either depth.
TEST(NativeFormat, BackgroundPicturesTravelAsBmp) {
    struct Case {
        QImage::Format format;
        int bitsPerPixel;
    } cases[] = {
        {QImage::Format_ARGB32, 24}, {QImage::Format_Indexed8, 24}, {QImage::Format_Mono, 1}};
    for (const Case &c : cases) {
        Document doc;
        QImage picture(37, 5, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(3, 2, qRgb(0, 0, 0));
        doc.settings.backgroundPicture = picture.convertToFormat(c.format);
        doc.settings.pictureMode = PictureMode::Tile;
        const QByteArray bytes = encode(doc);
        const int length = int32At(bytes, kFirstRecordOffset);
        const QByteArray bmp = bytes.mid(kFirstRecordOffset + 4, length);
        EXPECT_TRUE(bmp.startsWith("BM"));
        EXPECT_EQ(bmp[28], c.bitsPerPixel);

        Document loaded;
        ASSERT_TRUE(decode(bytes, loaded).ok());
        EXPECT_EQ(loaded.settings.pictureMode, PictureMode::Tile);
        const QImage back = loaded.settings.backgroundPicture;
        ASSERT_EQ(back.size(), QSize(37, 5));
        // Alpha is masked off, so only the colour of the black pixel and its white neighbour is
        // compared.
        EXPECT_EQ(back.pixel(3, 2) & 0xFFFFFF, 0u);
        EXPECT_EQ(back.pixel(4, 2) & 0xFFFFFF, 0xFFFFFFu);
    }
    // No picture to show: stored without one, so the file stays readable.
    Document empty;
    // A picture mode without a picture adds no record, so the file stays 110 bytes.
    empty.settings.pictureMode = PictureMode::Stretch;
    EXPECT_EQ(encode(empty).size(), 110);
}

// Found by fuzzing: a chart whose font name is short wrote a file below the
// size the reader asked for, so it could not be opened again.
TEST(NativeFormat, ChartsWithShortFontNamesReadBack) {
    // Includes the empty name. Each must load, keep the name, and re-encode to the same bytes.
    for (const char *name : {"", "A", "Arial"}) {
        Document doc;
        doc.settings.chartFont.name = name;
        const QByteArray bytes = encode(doc);
        Document loaded;
        ASSERT_TRUE(decode(bytes, loaded).ok()) << name << ": " << bytes.size() << " bytes";
        EXPECT_EQ(loaded.settings.chartFont.name, name);
        EXPECT_EQ(encode(loaded), bytes) << name;
    }
}

// Each case corrupts a good file. Apart from a file shorter than 110 bytes and a wrong signature,
// the message is the problem, a newline and the place. The place is the header offset, an element
// number of three with a byte, a 1-based media list with its start, or a picture offset.
// 0x0552564B written little-endian is "KVR\x05", a version the reader refuses.
TEST(NativeFormat, BadFilesGiveClearErrors) {
    const QByteArray good = encode(richDocument());
    QByteArray withPicture;
    {
        Document doc;
        doc.settings.backgroundPicture = QImage(4, 4, QImage::Format_RGB32);
        doc.settings.pictureMode = PictureMode::AsIs;
        withPicture = encode(doc);
    }
    auto patched = [](QByteArray bytes, int offset, std::int32_t value) {
        putInt32(bytes, offset, value);
        return bytes;
    };
    // The picture's own header is little-endian, as BMP files are.
    const qsizetype bmpAt = kFirstRecordOffset + 4;
    // Offsets are relative to the start of the BMP. Following the standard BMP header, 14 is the
    // info-header size, 18 the width and 22 the height, so height 8 over 4 stored rows reads as
    // truncated.
    auto bmpPatched = [&](std::initializer_list<std::pair<int, std::int32_t>> fields) {
        QByteArray bytes = withPicture;
        for (const auto &[offset, value] : fields)
            qToLittleEndian<std::int32_t>(value, bytes.data() + bmpAt + offset);
        return bytes;
    };
    // Each message says where reading stopped: the part of the file and the byte.
    const MessageTable m;
    auto at = [&](Msg problem, Msg place, qsizetype offset) {
        return m.text(problem) + '\n' + m.text(place).arg(offset);
    };
    const qsizetype secondList = good.indexOf("0001E240;photo");
    const QString negative = m.text(Msg::mNegativeValue);
    struct Case {
        const char *what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"100 bytes", good.left(100), m.text(Msg::mWrongFileSize)},
        {"wrong signature", patched(good, 0, 0x0552564B), m.text(Msg::mWrongFileVersion)},
        {"count above 10000", patched(good, kCountOffset, 10001),
         m.text(Msg::mTooManyElements).arg(10001).arg(10000) + '\n' +
             m.text(Msg::mStoppedInHeader).arg(kCountOffset)},
        {"negative count", patched(good, kCountOffset, -1),
         negative.arg(-1) + '\n' + m.text(Msg::mStoppedInHeader).arg(kCountOffset)},
        {"negative colour", patched(good, kBackgroundColorOffset, -5),
         negative.arg(-5) + '\n' + m.text(Msg::mStoppedInHeader).arg(kBackgroundColorOffset)},
        {"truncated record", good.left(good.indexOf("Ivan") + 2),
         m.text(Msg::mFileEndsEarly) + '\n' +
             m.text(Msg::mStoppedAtElement).arg(2).arg(3).arg(good.indexOf("Ivan"))},
        {"unterminated trailer", good.left(good.size() - 1),
         m.text(Msg::mFileEndsEarly) + '\n' + m.text(Msg::mStoppedInMedia).arg(2).arg(secondList)},
        {"non-hex trailer id", withTrailer(good, "0001X240;a.jpg"),
         m.text(Msg::mBadMediaId).arg("0001X240") + '\n' +
             m.text(Msg::mStoppedInMedia).arg(2).arg(secondList)},
        {"picture length 0", patched(withPicture, kFirstRecordOffset, 0),
         at(Msg::mEmptyPicture, Msg::mStoppedInPicture, kFirstRecordOffset)},
        {"picture past the end", patched(withPicture, kFirstRecordOffset, 1 << 30),
         at(Msg::mFileEndsEarly, Msg::mStoppedInPicture, kFirstRecordOffset + 4)},
        {"picture cut short", bmpPatched({{22, 8}}),
         m.text(Msg::mUnreadablePicture).arg(m.text(Msg::mPictureTruncated)) + '\n' +
             m.text(Msg::mStoppedInPicture).arg(bmpAt)},
        {"picture too large", bmpPatched({{18, 30000}, {22, 30000}}),
         m.text(Msg::mUnreadablePicture).arg(PictureTooLargeText(m)) + '\n' +
             m.text(Msg::mStoppedInPicture).arg(bmpAt)},
        {"picture header of a size the decoder guesses at", bmpPatched({{14, 768}}),
         m.text(Msg::mUnreadablePicture).arg(m.text(Msg::mPictureHeaderUnreadable)) + '\n' +
             m.text(Msg::mStoppedInPicture).arg(bmpAt)},
    };
    for (const Case &c : cases) {
        Document loaded;
        const Status st = decode(c.bytes, loaded);
        EXPECT_FALSE(st.ok()) << c.what;
        EXPECT_EQ(st.message(), c.message) << c.what;
    }
    Document loaded;
    // Overwriting the first four BMP bytes leaves data that is not a BMP. Only the fixed start of
    // the message, up to its first `%` placeholder, and its place line are checked.
    const Status notBmp = decode(patched(withPicture, kFirstRecordOffset + 4, 0x12345678), loaded);
    EXPECT_TRUE(notBmp.message().startsWith(m.text(Msg::mUnreadablePicture).section('%', 0, 0)));
    EXPECT_TRUE(
        notBmp.message().endsWith(m.text(Msg::mStoppedInPicture).arg(kFirstRecordOffset + 4)))
        << notBmp.message().toStdString();

    // The texts come from the document's messages: the interface language.
    MessageTable english;
    english.setText(Msg::mFileEndsEarly, "The file ends too early.");
    english.setText(Msg::mStoppedAtElement, "Stopped at element %1 of %2, byte %3.");
    Document inEnglish;
    inEnglish.setMessages(&english);
    EXPECT_EQ(decode(good.left(good.indexOf("Ivan") + 2), inEnglish).message(),
              QStringLiteral("The file ends too early.\nStopped at element 2 of 3, byte %1.")
                  .arg(good.indexOf("Ivan")));
}

// The writer stores a father index of 3 and a mother index of -7 without complaint. The reader
// clears both to -1 and reports one warning counting 2 repaired links, while the child's valid
// father link stays.
TEST(NativeFormat, LinksOutsideTheChartAreRemovedWithAWarning) {
    Document doc = richDocument();
    doc.NodeTable[0].fatherIndex = 3;
    doc.NodeTable[1].motherIndex = -7;
    QStringList warnings;
    Document loaded;
    ASSERT_TRUE(decode(encode(doc), loaded, &warnings).ok());
    EXPECT_EQ(loaded.NodeTable[0].fatherIndex, -1);
    EXPECT_EQ(loaded.NodeTable[1].motherIndex, -1);
    EXPECT_EQ(loaded.NodeTable[2].fatherIndex, 1);
    EXPECT_EQ(warnings, QStringList{MessageTable().text(Msg::mLinksRepaired).arg(2)});
}

// Negative numbers, a ";" in a media path (the trailer's separator) and NUL in any text are
// refused. Each message names the problem, then the element counted from 1 or the header. NUL in
// the information text gives no place line. The output array must keep its earlier contents.
TEST(NativeFormat, WriterRefusesValuesTheFormatCannotHold) {
    const MessageTable m;
    auto atElement = [&](const QString &problem, int element) {
        return problem + '\n' + m.text(Msg::mSavingStoppedAtElement).arg(element);
    };
    struct Case {
        const char *what;
        std::function<void(Document &)> spoil;
        QString message;
    } cases[] = {
        {"negative font size", [](Document &d) { d.NodeTable[1].font.size = -1; },
         atElement(m.text(Msg::mCannotStoreNegative).arg(-1), 2)},
        {"negative grid colour", [](Document &d) { d.settings.gridColor = -2; },
         m.text(Msg::mCannotStoreNegative).arg(-2) + '\n' + m.text(Msg::mSavingStoppedInHeader)},
        {"semicolon in a media path", [](Document &d) { d.NodeTable[0].media = {"a;b.jpg"}; },
         atElement(m.text(Msg::mCannotStoreSemicolon).arg("a;b.jpg"), 1)},
        {"NUL in a name", [](Document &d) { d.NodeTable[2].name = std::string("a\0b", 3); },
         atElement(m.text(Msg::mCannotStoreNul), 3)},
        {"NUL in the information text",
         [](Document &d) { QTextCursor(&d.info()).insertText(QString(QChar(0))); },
         m.text(Msg::mCannotStoreNul)},
    };
    for (const Case &c : cases) {
        Document doc = richDocument();
        c.spoil(doc);
        QByteArray bytes = "untouched";
        const Status st = writeNativeDocument(doc, bytes);
        EXPECT_FALSE(st.ok()) << c.what;
        EXPECT_EQ(st.message(), c.message) << c.what;
        EXPECT_EQ(bytes, "untouched");
    }
}

// `ReadDocument` leaves `DocumentModified` as the caller set it. A truncated file or a missing one
// fails to read. A save refused for a negative shadow colour must leave the existing file's bytes
// unchanged.
TEST(NativeFile, FailedLoadsAndSavesLeaveDocumentAndFileAsTheyWere) {
    QTemporaryDir dir;
    const QString path = dir.filePath("family.kvr");
    Document doc = richDocument();
    ASSERT_TRUE(WriteDocument(path, doc).ok());

    Document open;
    open.DocumentModified = true;
    ASSERT_TRUE(ReadDocument(path, open).ok());
    EXPECT_EQ(open.NodeTable.NodeCount(), 3);
    EXPECT_TRUE(open.DocumentModified);  // the caller decides

    QFile bad(dir.filePath("bad.kvr"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(encode(richDocument()).left(150));
    bad.close();
    // Failed reads go into fresh documents; the open one is never touched.
    Document truncated;
    EXPECT_FALSE(ReadDocument(bad.fileName(), truncated).ok());
    Document missing;
    EXPECT_FALSE(ReadDocument(dir.filePath("missing.kvr"), missing).ok());

    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    open.settings.shadowColor = -1;
    EXPECT_FALSE(WriteDocument(path, open).ok());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}
