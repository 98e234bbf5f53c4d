/*
 * Checks that GEDCOM export and import agree. Charts are built in memory or parsed from
 * hand-written GEDCOM text. `GedcomFileImage` writes them in the ANSI (Windows-1251) or the UTF-8
 * type, and `ImportGedcomData` reads them back. Names, sexes, parent links, descriptions and media
 * are then compared, sometimes over several rounds. The helpers in the anonymous namespaces build
 * random charts, predict how a description returns as a note, and wrap records in a minimal
 * header. They also import while failing the test on any error, and export after an edit. Later
 * tests cover NAME lines kept across edits, the 200-character split of long lines, ANSI letter
 * replacement and drive-letter media paths.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <random>

#include "gedcom_generator.h"
#include "markup/markup_reader.h"
#include "markup/markup_writer.h"
#include "markup/plain_text_lines.h"
#include "markup/rich_text_document.h"
#include "persistence/gedcom_import.h"
#include "persistence/gedcom_writer.h"
#include "test_support.h"
#include "text/cp1251.h"
#include "text/cp1251_fallback.h"
#include "text/doc_text.h"

using namespace kinvarro;
using kinvarro::test::addPerson;

namespace {

// Persons with Cyrillic, Latin and multi-line names, formatted descriptions
// and links to earlier persons, with historical events among them.
void generateChart(Document &doc, int count, std::mt19937 &random) {
    // Multi-line names use CR LF. A round trip expects each CR LF back as one space, so
    // "Ёлкин\r\nПётр\r\n1850" should return as "Ёлкин Пётр 1850".
    static const char *const kNames[] = {"Иван", "Мария\r\nПетрова", "John Smith",
                                         "Ёлкин\r\nПётр\r\n1850", "Anne-Marie O'Neil"};
    // The set includes an empty description, markup tags, a bare LF and a leading CR LF. The
    // round-trip test predicts each of them through `noteAsRead`, not byte for byte.
    static const char *const kDescriptions[] = {
        "", "<`S=10><`F=Arial><`C=0>Родился в <B>1850</B>\r\n\r\nв <I>Москве</I>\r\n\r\n",
        "<C>Letters & notes", "one\nline break", "\r\nfirst line empty"};
    // Holds the indices of generated nodes that stayed persons. Links are drawn only from this
    // list, so no node is ever linked to a historical event or to a later node.
    std::vector<int> persons;
    for (int i = 0; i < count; ++i) {
        // Returns -1 for the first person. After that it returns -1 one time in four, and
        // otherwise a random earlier person. It is called once for each parent slot, so the two
        // links are drawn independently.
        const auto earlier = [&] {
            return persons.empty() || random() % 4 == 0 ? -1 : persons[random() % persons.size()];
        };
        const int e = addPerson(doc, 0, 0, earlier(), earlier(),
                                std::string(kNames[random() % std::size(kNames)]));
        tnode &node = doc.NodeTable[e];
        // The sex is one of the values 0, 1 or 2.
        node.sex = std::uint8_t(random() % 3);
        node.description = std::string(kDescriptions[random() % std::size(kDescriptions)]);
        // One node in eight becomes a historical event without parents and is kept out of
        // `persons`. The round-trip test expects such nodes to be absent after import, so the
        // imported count equals the number of persons.
        if (random() % 8 == 0) {
            node.kind = kHistoricalEvent;
            node.fatherIndex = node.motherIndex = -1;
        } else {
            persons.push_back(e);
        }
    }
}

// The description as the import reads the note back: every plain line,
// empty ones included, after CR LF.
std::string noteAsRead(const std::string &markup) {
    // `MarkupPlainLines` drops the formatting tags and keeps the plain lines, empty ones included.
    // They are joined with CR LF only between lines, so a single line gets no CR LF and no lines
    // at all give an empty string.
    const PlainTextLines lines = MarkupPlainLines(markup);
    std::string note;
    for (std::size_t i = 0; i < lines.size(); ++i)
        note += (i > 0 ? "\r\n" : "") + lines[i];
    return note;
}

// The records must bring their own trailing newline, and here they use bare LF. The export writes
// CR LF, as the later `contains` checks show.
QByteArray gedcomOf(const char *records) {
    QByteArray bytes("0 HEAD\n1 CHAR UTF-8\n");
    bytes += records;
    bytes += "0 TRLR\n";
    return bytes;
}

// Parses with no third argument. If the import fails, a non-fatal test failure carries its
// message, and the document is returned either way so later assertions still run.
Document imported(const QByteArray &bytes) {
    Document doc;
    const auto failure = ImportGedcomData(bytes, doc, nullptr);
    EXPECT_FALSE(failure.has_value()) << (failure ? failure->text.toStdString() : "");
    return doc;
}

// Searches again from the start after each replacement. Every CR LF pair becomes one space, while
// a lone CR or LF is left as it is.
std::string oneLine(std::string name) {
    for (std::size_t at; (at = name.find("\r\n")) != std::string::npos;)
        name.replace(at, 2, " ");
    return name;
}

}  // namespace

// Seed 99 makes the 400-node chart the same on every run. `rank` maps an original node index to
// that node's position among persons only, because events are not imported and imported persons
// are numbered by that position.
TEST(GedcomRoundTrip, BothTypesReadBackAsTheSamePersonsNamesSexesAndLinks) {
    std::mt19937 random(99);
    Document doc;
    generateChart(doc, 400, random);
    // Events keep rank -1. `rankOf` is only ever asked for indices of persons, because
    // `generateChart` links only to persons.
    std::vector<int> rank(std::size_t(doc.NodeTable.NodeCount()), -1);
    std::vector<int> persons;
    for (int i = 0; i < doc.NodeTable.NodeCount(); ++i) {
        if (doc.NodeTable[i].isPerson()) {
            rank[std::size_t(i)] = int(persons.size());
            persons.push_back(i);
        }
    }
    const auto rankOf = [&](int index) { return index == -1 ? -1 : rank[std::size_t(index)]; };

    // Both types must read back exactly. The generated names use only letters that Windows-1251
    // holds, so the ANSI type needs no replacement here.
    for (GedcomEncoding encoding : {GedcomEncoding::Ansi, GedcomEncoding::Utf8}) {
        SCOPED_TRACE(encoding == GedcomEncoding::Utf8 ? "UTF-8" : "ANSI");
        const QByteArray bytes = GedcomFileImage(doc, QStringLiteral("chart.ged"), encoding);
        Document imported;
        GedcomImportReport report;
        const auto failure = ImportGedcomData(bytes, imported, nullptr, &report);
        ASSERT_FALSE(failure.has_value()) << failure->text.toStdString();
        EXPECT_TRUE(report.lostNothing());
        ASSERT_EQ(imported.NodeTable.NodeCount(), int(persons.size()));
        for (std::size_t k = 0; k < persons.size(); ++k) {
            const tnode &original = doc.NodeTable[persons[k]];
            const tnode &back = imported.NodeTable[int(k)];
            // `ASSERT` stops at the first wrong name, since later comparisons for that person
            // would mean little. The expected name has its line breaks turned into spaces.
            ASSERT_EQ(back.name, oneLine(original.name)) << k;
            EXPECT_EQ(back.sex, original.sex) << k;
            EXPECT_EQ(back.fatherIndex, rankOf(original.fatherIndex)) << k;
            EXPECT_EQ(back.motherIndex, rankOf(original.motherIndex)) << k;
            // Only plain text survives. The note is expected as the description's plain lines
            // joined by CR LF, with all markup gone.
            EXPECT_EQ(back.description, noteAsRead(original.description)) << k;
        }
    }
}

// A chart read from hand-written GEDCOM must keep its imported texts, media and links unchanged
// through three export/import rounds in each type. Every round starts from the previous round's
// import, so any drift would build up.
TEST(GedcomRoundTrip, ImportedTextsSurviveAnyNumberOfRoundTrips) {
    // The records cover a shared note with CONC and CONT, birth, death and baptism events, inline
    // and linked media, an empty surname, a web address and one family.
    const QByteArray original = gedcomOf(
        "0 @I1@ INDI\n1 NAME Иван /Петров/\n1 SEX M\n1 NOTE @N1@\n"
        "1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC Киев\n1 DEAT\n2 DATE 1950\n"
        "0 @I2@ INDI\n1 NAME Мария\n1 SEX F\n1 BAPM\n2 DATE 1901\n"
        "0 @I3@ INDI\n1 NAME Пётр /Иванов/\n1 NOTE  indented first\n2 CONC line\n2 CONT\n"
        "1 OBJE\n2 FILE photos/pyotr.jpg\n3 FORM jpg\n1 OBJE @M1@\n"
        "0 @I4@ INDI\n1 NAME Albert //\n1 OBJE\n2 FILE http://example.org/albert.jpg\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
        "0 @N1@ NOTE in 112\n1 CONC 4, Robert\n1 CONT second line\n"
        "0 @M1@ OBJE\n1 FILE /home/ann/scan.tif\n2 FORM tif\n");
    const Document first = imported(original);
    ASSERT_EQ(first.NodeTable.NodeCount(), 4);
    // Person 2 gets its inline file first, then the file of the linked `@M1@` record, in the order
    // of its OBJE lines.
    EXPECT_EQ(first.NodeTable[2].media,
              (std::vector<std::string>{"photos/pyotr.jpg", "/home/ann/scan.tif"}));
    // Traced from the records: the full-name line without slashes comes first, then a blank line.
    // Next is the note, where CONC joins "in 112" and "4, Robert" with no space into "in 1124,
    // Robert" and CONT starts "second line". Last are the labelled birth date, birth place and
    // death date lines.
    EXPECT_EQ(
        first.NodeTable[0].description,
        std::string("Иван Петров\r\n\r\nin 1124, Robert\r\nsecond line\r\n"
                    "Дата рождения: 1 JAN 1900\r\nМесто рождения: Киев\r\nДата смерти: 1950"));
    for (GedcomEncoding encoding : {GedcomEncoding::Utf8, GedcomEncoding::Ansi}) {
        Document doc = imported(original);
        for (int round = 0; round < 3; ++round) {
            const QByteArray out = GedcomFileImage(doc, QStringLiteral("t.ged"), encoding);
            if (encoding == GedcomEncoding::Utf8) {
                // The NAME line comes out with the surname slashes as read, though the
                // description's first line holds the name without them.
                EXPECT_TRUE(out.contains("1 NAME Иван /Петров/\r\n"));
                EXPECT_TRUE(out.contains("1 BIRT\r\n2 DATE 1 JAN 1900\r\n2 PLAC Киев\r\n"));
                // In the UTF-8 type, parent links travel only through FAM records, never as FATH
                // or MOTH lines.
                EXPECT_FALSE(out.contains("1 FATH") || out.contains("1 MOTH"));
                EXPECT_TRUE(out.contains("1 NAME Albert //\r\n"));
                EXPECT_TRUE(out.contains("2 FILE http://example.org/albert.jpg\r\n"));
            }
            // The export is imported again and replaces `doc`, so the next round writes what this
            // round read.
            doc = imported(out);
            ASSERT_EQ(doc.NodeTable.NodeCount(), 4);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(doc.NodeTable[i].name, first.NodeTable[i].name) << round << " " << i;
                EXPECT_EQ(doc.NodeTable[i].description, first.NodeTable[i].description)
                    << round << " " << i;
                EXPECT_EQ(doc.NodeTable[i].media, first.NodeTable[i].media);
                EXPECT_EQ(doc.NodeTable[i].fatherIndex, first.NodeTable[i].fatherIndex);
                EXPECT_EQ(doc.NodeTable[i].motherIndex, first.NodeTable[i].motherIndex);
            }
        }
    }
}

// Node 0 is an event, node 1 is Ivan, and node 2 is Pyotr, whose mother slot points at the event.
// Neither type writes a record `@I0@` for the event. The ANSI type writes a FATH line and the
// UTF-8 type does not. Only the UTF-8 type turns the link to the event into a note. Both types
// write a family of Ivan and Pyotr with no WIFE line between HUSB and CHIL.
TEST(GedcomRoundTrip, StandardTypePointsOnlyToRecordsItWrites) {
    Document doc;
    const int event = addPerson(doc, 0, 0, -1, -1, "1812");
    doc.NodeTable[event].kind = kHistoricalEvent;
    const int father = addPerson(doc, 0, 0, -1, -1, "Ivan");
    addPerson(doc, 0, 0, event, father, "Pyotr");  // an event linked as the mother
    for (GedcomEncoding encoding : {GedcomEncoding::Utf8, GedcomEncoding::Ansi}) {
        const QByteArray out = GedcomFileImage(doc, QStringLiteral("t.ged"), encoding);
        SCOPED_TRACE(out.toStdString());
        EXPECT_FALSE(out.contains("@I0@"));
        EXPECT_EQ(out.contains("1 FATH @I1@"), encoding == GedcomEncoding::Ansi);
        EXPECT_EQ(out.contains(QString::fromUtf8("1 NOTE мать: 1812").toUtf8()),
                  encoding == GedcomEncoding::Utf8);
        EXPECT_TRUE(out.contains("1 HUSB @I1@\r\n1 CHIL @I2@"));
    }
}

TEST(GedcomRoundTrip, GeneratedImportsComeBackUnchangedFromBothTypes) {
    // Full-name lines, notes, labelled event lines and media as the import writes them.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // `generateGedcom` gives a 300-person file for each seed. Its first import serves as the
        // reference for both export types.
        const std::string text = bench::generateGedcom(300, seed);
        const Document first = imported(QByteArray::fromStdString(text));
        ASSERT_EQ(first.NodeTable.NodeCount(), 300);
        // These counts guard the test itself: each seed must give more than 30 persons with media
        // and more than 30 with a death line, or the comparison below would prove little.
        int withMedia = 0;
        int withDeath = 0;
        for (int i = 0; i < 300; ++i) {
            withMedia += !first.NodeTable[i].media.empty();
            withDeath += first.NodeTable[i].description.find(std::string("Дата смерти")) !=
                         std::string::npos;
        }
        ASSERT_GT(withMedia, 30);
        ASSERT_GT(withDeath, 30);
        for (GedcomEncoding encoding : {GedcomEncoding::Utf8, GedcomEncoding::Ansi}) {
            SCOPED_TRACE(encoding == GedcomEncoding::Utf8 ? "UTF-8" : "ANSI");
            const QByteArray out = GedcomFileImage(first, QStringLiteral("t.ged"), encoding);
            Document back;
            GedcomImportReport report;
            ASSERT_FALSE(ImportGedcomData(out, back, nullptr, &report).has_value());
            EXPECT_TRUE(report.lostNothing());
            ASSERT_EQ(back.NodeTable.NodeCount(), 300);
            // The ANSI type holds what Windows-1251 holds, the rest as the nearest letters.
            const auto written = [&](const std::string &text) {
                // In the UTF-8 type every text must come back byte for byte. In the ANSI type the
                // expected text is the original sent through `storeAsCp1251` and read back, so
                // letters outside Windows-1251 are expected as whatever that conversion yields.
                return encoding == GedcomEncoding::Utf8
                           ? text
                           : docTextFromCp1251(storeAsCp1251(fromDocText(text)));
            };
            for (int i = 0; i < 300; ++i) {
                const tnode &was = first.NodeTable[i];
                const tnode &is = back.NodeTable[i];
                ASSERT_EQ(is.name, written(was.name)) << i;
                ASSERT_EQ(is.description, written(was.description)) << i;
                ASSERT_EQ(is.media.size(), was.media.size()) << i;
                for (std::size_t k = 0; k < is.media.size(); ++k)
                    ASSERT_EQ(is.media[k], written(was.media[k])) << i;
                // Indices must match exactly: the generated import has 300 persons in both
                // documents, and the order is kept.
                ASSERT_EQ(is.fatherIndex, was.fatherIndex) << i;
                ASSERT_EQ(is.motherIndex, was.motherIndex) << i;
                ASSERT_EQ(is.sex, was.sex) << i;
            }
        }
    }
}

// The names cover Latin with diacritics, Greek, Cyrillic, Hebrew, Arabic, Devanagari, Han and a
// character beyond the Basic Multilingual Plane. Export and import both use the `/data` directory,
// as file path and as the import's last argument.
TEST(GedcomRoundTrip, Utf8TypeKeepsEveryLetterOfEveryScript) {
    const char *const names[] = {"Zoë Müller",  "Marie-Thérèse", "Łucja Wójcik", "Σωκράτης",
                                 "Иван Петров", "אברהם",         "محمد",         "देवनागरी",
                                 "李小龍",      "\U00010330"};
    Document doc;
    for (const char *name : names) {
        // The father slot gets the node added just before, or -1 for the first, since the count is
        // still 0 then.
        const int i = addPerson(doc, 0, 0, -1, doc.NodeTable.NodeCount() - 1, std::string(name));
        tnode &node = doc.NodeTable[i];
        // Bold markup and a character outside the Basic Multilingual Plane go into the
        // description. It is compared through `noteAsRead`, so the tags drop out and the letters
        // must stay.
        node.description = std::string("<B>") + name + "</B>\r\n" + name + " 𐌰";
        node.media = {std::string("/Fotos Łódź/") + name + ".jpg"};
    }
    const QByteArray out =
        GedcomFileImage(doc, QStringLiteral("/data/Zoë.ged"), GedcomEncoding::Utf8);
    EXPECT_TRUE(out.contains("2 NAME Zoë\r\n"));
    GedcomImportReport report;
    Document back;
    // A failure is a non-empty optional, so `ASSERT_FALSE` passes only when the import reports no
    // failure.
    ASSERT_FALSE(ImportGedcomData(out, back, nullptr, &report, QStringLiteral("/data")));
    EXPECT_TRUE(report.lostNothing());
    ASSERT_EQ(back.NodeTable.NodeCount(), int(std::size(names)));
    for (int i = 0; i < back.NodeTable.NodeCount(); ++i) {
        const tnode &was = doc.NodeTable[i];
        const tnode &is = back.NodeTable[i];
        EXPECT_EQ(is.name, was.name);
        EXPECT_EQ(is.description, noteAsRead(was.description));
        EXPECT_EQ(is.media, was.media);
        EXPECT_EQ(is.motherIndex, was.motherIndex);
    }
}

// Note lines are cut into CONC pieces of 200 UTF-16 characters. The Devanagari line is 320
// characters, whose 200th is a consonant. The Chinese line is 450 characters, giving 200 + 200 +
// 50, and the Cyrillic line is 250, giving 200 + 50. That makes 1 + 2 + 1 = 4 CONC pieces in the
// UTF-8 type.
TEST(GedcomRoundTrip, LongLinesAreSplitAfter200CharactersBetweenWholeCharacters) {
    std::string devanagari, chinese, cyrillic;
    for (int i = 0; i < 40; ++i)
        devanagari += "देवनागरी";  // vowel signs are marks that must stay with their letter
    for (int i = 0; i < 450; ++i)
        chinese += "李";
    for (int i = 0; i < 250; ++i)
        cyrillic += "Ж";
    Document doc;
    addPerson(doc, 0, 0, -1, -1, std::string("A"));
    doc.NodeTable[0].description = devanagari + "\r\n" + chinese + "\r\n" + cyrillic;
    for (GedcomEncoding encoding : {GedcomEncoding::Utf8, GedcomEncoding::Ansi}) {
        const QByteArray out = GedcomFileImage(doc, QStringLiteral("t.ged"), encoding);
        // The ANSI output is decoded from Windows-1251, so pieces are counted in characters as in
        // the UTF-8 case.
        const QString text = encoding == GedcomEncoding::Utf8 ? QString::fromUtf8(out)
                                                              : fromCp1251(out.toStdString());
        QStringList pieces;
        // Only continuation pieces are collected. The first 200 characters of each line stay on
        // its NOTE or CONT line, and `mid(7)` drops the "2 CONC " prefix.
        for (const QString &line : text.split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QStringLiteral("2 CONC ")))
                pieces << line.mid(7);
        }
        if (encoding == GedcomEncoding::Utf8) {
            ASSERT_EQ(pieces.size(), 4);
            for (const QString &piece : pieces) {
                // A U+FFFD would mean a UTF-8 sequence was cut. A mark at the start would mean a
                // vowel sign was parted from its letter.
                EXPECT_FALSE(piece.contains(QChar(0xFFFD))) << piece.toStdString();
                EXPECT_FALSE(piece.at(0).isMark()) << piece.toStdString();
            }
            EXPECT_EQ(pieces[1].size(), 200);  // after the first 200 of 450 Chinese letters
            // The import joins CONC pieces with nothing between them, so the plain description
            // comes back exactly.
            EXPECT_EQ(imported(out).NodeTable[0].description, doc.NodeTable[0].description);
        }
        // The ANSI type checks only the Cyrillic line, which Windows-1251 holds; its last piece is
        // the 50 letters left after 200.
        EXPECT_EQ(pieces.last(), QString(50, QChar(0x416)));  // Cyrillic: 200, then 50
    }
}

// Each case gives a name, the name expected after an ANSI round trip, and the count of replaced
// characters that the export reports through its last argument. "ß" becomes two letters but counts
// once. Each Greek or Han letter becomes "?". The supplementary character counts once although it
// is two UTF-16 units.
TEST(GedcomRoundTrip, AnsiTypeComesBackWithTheNearestLettersItCounted) {
    const struct {
        const char *name;
        const char *back;
        long long replaced;
    } cases[] = {
        {"Zoë Müller", "Zoe Muller", 2},
        {"Marie-Thérèse", "Marie-Therese", 2},
        {"Łucja Wójcik", "Lucja Wojcik", 2},
        {"Straße", "Strasse", 1},
        {"Σωκράτης", "????????", 8},
        {"Иван Петров", "Иван Петров", 0},
        {"李小龍", "???", 3},
        {"\U00010330", "?", 1},
    };
    for (const auto &c : cases) {
        Document doc;
        addPerson(doc, 0, 0, -1, -1, std::string(c.name));
        // Starts at -1 so the test can tell whether the export wrote the count at all.
        long long replaced = -1;
        const QByteArray out =
            GedcomFileImage(doc, QStringLiteral("t.ged"), GedcomEncoding::Ansi, nullptr, &replaced);
        EXPECT_EQ(replaced, c.replaced) << c.name;
        const Document back = imported(out);
        ASSERT_EQ(back.NodeTable.NodeCount(), 1);
        EXPECT_EQ(back.NodeTable[0].name, c.back);
    }
}

namespace {

// The export of a chart imported from `records`, after `edit` changed its first person.
QString exportedAfter(const char *records, const std::function<void(tnode &)> &edit) {
    // The `EXPECT` reports an empty import and the `if` keeps the test from indexing into it; the
    // export is then made anyway.
    Document doc = imported(gedcomOf(records));
    EXPECT_GE(doc.NodeTable.NodeCount(), 1);
    if (doc.NodeTable.NodeCount() > 0)
        edit(doc.NodeTable[0]);
    return QString::fromUtf8(
        GedcomFileImage(doc, QStringLiteral("/data/t.ged"), GedcomEncoding::Utf8));
}

// What the element editor stores after the whole description was made bold.
std::string boldAll(const std::string &markup) {
    // Converts the markup into a `QTextDocument`, merges bold weight into the whole selection, and
    // converts back. This yields the markup the test treats as the editor's bold version.
    QTextDocument text;
    RichTextDocument rich(text);
    MarkupToRichText(markup, rich);
    QTextCursor cursor(&text);
    cursor.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    return RichTextToMarkup(rich);
}

}  // namespace

// The NAME forms include a surname in slashes, a suffix after it, no space before a slash and a
// surname alone. They also include an empty surname, two spaces, a two-word surname, text after a
// comma and no surname. Each must be written back exactly. No NOTE line may appear, since the
// description holds only the import's own name and event lines.
TEST(GedcomRoundTrip, NamesComeBackAsTheFileWroteThemWithoutANote) {
    const char *const names[] = {
        "Иван /Петров/",     "John Fitzgerald /Kennedy/ Jr.", "Mary/Windsor/",
        "/CAPET/",           "Albert Augustus Charles//",     "Victoria  /Hanover/",
        "Anne /Bowes Lyon/", "Louis /de France/, duc",        "Anna",
    };
    for (const char *name : names) {
        const QString out = exportedAfter(
            (std::string("0 @I1@ INDI\n1 NAME ") + name + "\n1 DEAT\n2 DATE 1948\n").c_str(),
            [](tnode &) {});
        EXPECT_TRUE(out.contains(QStringLiteral("\r\n1 NAME %1\r\n").arg(QString::fromUtf8(name))))
            << name << "\n"
            << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("1 NOTE"))) << name << "\n" << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("1 DEAT\r\n2 DATE 1948\r\n"))) << name;
    }
}

// Each case edits person 0, imported from a NAME with a nickname, and checks the exported NAME
// line. The death event must survive and no note may appear. A new name keeps the surname
// `/Kennedy/`, with no doubled space when the new name ends in a blank. Making the whole
// description bold leaves the original name line unchanged.
TEST(GedcomRoundTrip, EditedPersonsKeepTheirSurnameAndEvents) {
    const char *const kick =
        "0 @I1@ INDI\n1 NAME Kathleen \"Kick\" /Kennedy/\n1 DEAT\n2 DATE 13 MAY 1948\n";
    const struct {
        const char *what;
        std::function<void(tnode &)> edit;
        const char *name;
    } cases[] = {
        {"renamed", [](tnode &p) { p.name = "Kathleen (Kick)"; }, "Kathleen (Kick) /Kennedy/"},
        {"renamed, blank kept", [](tnode &p) { p.name = "Kathleen (Kick) "; },
         "Kathleen (Kick) /Kennedy/"},
        {"bold", [](tnode &p) { p.description = boldAll(p.description); },
         "Kathleen \"Kick\" /Kennedy/"},
        {"renamed and bold",
         [](tnode &p) {
             p.name = "Kathleen (Kick)";
             p.description = boldAll(p.description);
         },
         "Kathleen (Kick) /Kennedy/"},
    };
    for (const auto &c : cases) {
        const QString out = exportedAfter(kick, c.edit);
        EXPECT_TRUE(
            out.contains(QStringLiteral("\r\n1 NAME %1\r\n").arg(QString::fromUtf8(c.name))))
            << c.what << "\n"
            << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("1 DEAT\r\n2 DATE 13 MAY 1948\r\n")))
            << c.what << "\n"
            << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("1 NOTE"))) << c.what << "\n" << out.toStdString();
    }
    // A first paragraph of the user's own that merely starts with the name stays a note.
    const QString own = exportedAfter("0 @I1@ INDI\n1 NAME Ivan\n", [](tnode &p) {
        p.description = "Ivan was born in Kiev.\r\n\r\nHe moved.";
    });
    EXPECT_TRUE(own.contains(QStringLiteral("1 NAME Ivan\r\n1 NOTE Ivan was born in Kiev.\r\n")))
        << own.toStdString();
}

// A relative media path is read against the GEDCOM file's directory and written back relative.
// Drive-letter paths with either slash and UNC paths are kept exactly as written, wherever the
// test runs.
TEST(GedcomRoundTrip, WindowsDrivePathsStayAsWritten) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("tree.ged"));
    {
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            gedcomOf("0 @I1@ INDI\n1 NAME A\n"
                     "1 OBJE\n2 FILE photos/a.jpg\n"
                     "1 OBJE\n2 FILE C:\\FTM\\Media\\photo.jpg\n"
                     "1 OBJE\n2 FILE d:/scans/b.tif\n"
                     "1 OBJE\n2 FILE \\\\server\\share\\c.jpg\n"));
    }
    Document doc;
    // `ImportGedcom` reads from the path, unlike `ImportGedcomData`, and so has a directory to
    // resolve "photos/a.jpg" against.
    ASSERT_FALSE(ImportGedcom(in, doc, nullptr).has_value());
    ASSERT_EQ(doc.NodeTable.NodeCount(), 1);
    const std::vector<std::string> expected = {
        dir.filePath(QStringLiteral("photos/a.jpg")).toStdString(), "C:\\FTM\\Media\\photo.jpg",
        "d:/scans/b.tif", "\\\\server\\share\\c.jpg"};
    EXPECT_EQ(doc.NodeTable[0].media, expected);
    const QString out = QString::fromUtf8(
        GedcomFileImage(doc, dir.filePath(QStringLiteral("again.ged")), GedcomEncoding::Utf8));
    for (const char *line : {"2 FILE photos/a.jpg\r\n", "2 FILE C:\\FTM\\Media\\photo.jpg\r\n",
                             "2 FILE d:/scans/b.tif\r\n", "2 FILE \\\\server\\share\\c.jpg\r\n"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << out.toStdString();
}
