/*
 * Tests the JSON form of a document and the kvrtool command-line program, which each test runs as
 * a separate process through QProcess at KVRTOOL_PATH. The kvrtool() helper gives each run a
 * Russian locale and a shared empty configuration home, unless a case overrides variables. It
 * collects the exit code, stdout and stderr. Charts are written with WriteDocument or
 * writeNativeDocument and passed to the themes, info, convert and arrange commands. Results are
 * compared with what the library functions produce in-process. The tests expect exit code 0 on
 * success, 1 when a file, its content or an option value fails, and 2 for a malformed command
 * line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "arrange/arrange_chart.h"
#include "document_json.h"
#include "persistence/gedcom_writer.h"
#include "persistence/native_format.h"
#include "test_support.h"
#include "text/doc_text.h"

#include <cstdio>

using namespace kinvarro;
using kinvarro::test::addPerson;

namespace {

// Holds the outcome of one tool process, as QProcess reports it after the run.
struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Where the tool's runs find the editor's per-machine store: none remembers a
// language unless a test writes one.
QString configHome() {
    // Created on first call and removed when the test process ends. Every run shares it, so tests
    // that need a remembered language use their own directory instead.
    static QTemporaryDir dir;
    return dir.path();
}

// Runs in a Russian locale unless `environment` says otherwise.
ToolRun kvrtool(const QStringList &args, const QStringList &environment = {}) {
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES take precedence over LANG when a POSIX locale is resolved. Removing
    // them lets the LANG set here decide.
    variables.remove(QStringLiteral("LC_ALL"));
    variables.remove(QStringLiteral("LC_MESSAGES"));
    variables.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    // Each setting is split at its first '=', and the value keeps any later ones. These overrides
    // are applied last, so a case's LANG or XDG_CONFIG_HOME replaces the default.
    for (const QString &setting : environment)
        variables.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process.setProcessEnvironment(variables);
    process.start(QStringLiteral(KVRTOOL_PATH), args);
    // The wait is capped at 60000 ms.
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A mother at (10, 20) with a non-ASCII name, and a child at (30, 140) whose name has a CR LF. The
// child has an explicit id, a media list whose first entry is empty, an italic font and a shown
// horizontal grid. The other values stay at the Document defaults.
Document sampleDocument() {
    Document doc;
    const int mother = addPerson(doc, 10, 20, -1, -1, std::string("Анна"));
    const int child = addPerson(doc, 30, 140, mother, -1, "Tom\r\nSmith");
    doc.NodeTable[child].id = 0xAB12;
    doc.NodeTable[child].media = {"", "b.jpg"};
    doc.NodeTable[child].font = {"Arial", 12, 204, 255, kStyleItalic};
    doc.settings.showHGrid = true;
    return doc;
}

}  // namespace

// QJsonObject::keys returns keys in sorted order, so every expected key list is sorted before it
// is compared. Exact equality means an added or missing key fails the test.
TEST(DocumentJson, HoldsSettingsAndElementsWithTheirKeys) {
    const Document doc = sampleDocument();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(documentToJson(doc), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(json.keys(), (QStringList{"elements", "info", "settings"}));

    const QJsonObject settings = json["settings"].toObject();
    QStringList settingKeys{
        "backgroundColor", "pictureMode",     "hasPicture",      "pictureWidth",
        "pictureHeight",   "fatherLineColor", "motherLineColor", "selectedLineColor",
        "timeLineColor",   "showTimeLines",   "lineWidth",       "otherBackColor",
        "manBackColor",    "womanBackColor",  "chartFont",       "showShadow",
        "shadowColor",     "showGuides",      "showHGrid",       "hGridInterval",
        "showVGrid",       "vGridInterval",   "gridColor",       "alignToGrid",
        "scalePercent"};
    settingKeys.sort();
    EXPECT_EQ(settings.keys(), settingKeys);
    // The picture mode, background color, chart font and scale are never set in the sample, so
    // these expectations pin the defaults the export writes.
    EXPECT_EQ(settings["pictureMode"].toString(), "none");
    EXPECT_EQ(settings["backgroundColor"].toInt(), 0xE6E6E6);
    EXPECT_TRUE(settings["showHGrid"].toBool());
    EXPECT_EQ(settings["chartFont"].toObject()["name"].toString(), "Arial Cyr");
    EXPECT_EQ(settings["scalePercent"].toInt(), 100);

    const QJsonArray elements = json["elements"].toArray();
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements[0].toObject()["name"].toString(), QString::fromUtf8("Анна"));
    const QJsonObject child = elements[1].toObject();
    QStringList elementKeys{"id",
                            "kind",
                            "reserved",
                            "motherIndex",
                            "fatherIndex",
                            "sex",
                            "ownColor",
                            "font",
                            "name",
                            "description",
                            "x",
                            "y",
                            "fatherImportance",
                            "motherImportance",
                            "media",
                            "nameExtent"};
    elementKeys.sort();
    EXPECT_EQ(child.keys(), elementKeys);
    // The id is written as eight upper-case hex digits: 0xAB12 becomes "0000AB12".
    EXPECT_EQ(child["id"].toString(), "0000AB12");
    EXPECT_EQ(child["motherIndex"].toInt(), 0);
    EXPECT_EQ(child["name"].toString(), "Tom\r\nSmith");
    // The empty first media entry is left out, and only "b.jpg" remains.
    EXPECT_EQ(child["media"].toArray(), (QJsonArray{"b.jpg"}));
    EXPECT_EQ(child["font"].toObject()["style"].toInt(), kStyleItalic);
    const QJsonArray extent = child["nameExtent"].toArray();
    // nameExtent is written as a [width, height] array taken from the table's stored extent for
    // element 1.
    EXPECT_EQ(extent[0].toInt(), doc.NodeTable.nameExtent(1).width);
    EXPECT_EQ(extent[1].toInt(), doc.NodeTable.nameExtent(1).height);
}

// The "partners" key appears only when the chart has links; the previous test's exact key list
// lacks it.
TEST(DocumentJson, ListsPartnerLinksAfterTheElements) {
    Document doc = sampleDocument();
    PartnerLink link;
    link.first = 1;
    link.second = 0;
    link.secondOrder = 2;
    link.marriagePlace = "Київ";
    link.endDate = "1920";
    link.ended = true;
    ASSERT_TRUE(doc.NodeTable.addPartner(link));
    const QJsonObject json = QJsonDocument::fromJson(documentToJson(doc)).object();
    EXPECT_EQ(json.keys(), (QStringList{"elements", "info", "partners", "settings"}));
    const QJsonArray partners = json["partners"].toArray();
    ASSERT_EQ(partners.size(), 1);
    const QJsonObject couple = partners[0].toObject();
    QStringList keys{"first",         "second",  "firstOrder", "secondOrder", "marriageDate",
                     "marriagePlace", "endDate", "endPlace",   "ended"};
    keys.sort();
    EXPECT_EQ(couple.keys(), keys);
    EXPECT_EQ(couple["first"].toInt(), 1);
    EXPECT_EQ(couple["second"].toInt(), 0);
    EXPECT_EQ(couple["secondOrder"].toInt(), 2);
    EXPECT_EQ(couple["marriagePlace"].toString(), QString::fromUtf8("Київ"));
    EXPECT_EQ(couple["endDate"].toString(), "1920");
    EXPECT_TRUE(couple["ended"].toBool());
}

// Each output line is tab-separated with a path in the second field. Only the file names are
// compared, sorted, so the order and directory of the listing do not matter.
TEST(Kvrtool, ThemesListsTheShippedThemesFromTheBuildTree) {
    const ToolRun run = kvrtool({"themes", "English"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList files;
    for (const QByteArray &line : run.out.split('\n')) {
        if (!line.isEmpty())
            files << QFileInfo(QString::fromUtf8(line.split('\t').value(1))).fileName();
    }
    files.sort();
    EXPECT_EQ(files, (QStringList{"contrast.thm", "dark.thm", "light.thm", "parchment.thm"}));
}

// info prints the JSON form on stdout. Converting to .kvr must reproduce the file byte for byte.
// Converting to .htm writes a report holding an anchor and the bytes docTextToCp1251 gives for the
// bold name.
TEST(Kvrtool, InfoAndConvertReportSuccessAndFailureByExitCode) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.kvr");
    ASSERT_TRUE(WriteDocument(path, sampleDocument()).ok());

    const ToolRun info = kvrtool({"info", path});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(info.out).object()["elements"].toArray().size(), 2);

    const QString copy = dir.filePath("copy.kvr");
    EXPECT_EQ(kvrtool({"convert", path, copy}).exitCode, 0);
    QFile a(path), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    const QString report = dir.filePath("report.htm");
    EXPECT_EQ(kvrtool({"convert", path, report}).exitCode, 0);
    QFile page(report);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains(QByteArray("<a name=0>")));
    EXPECT_TRUE(html.contains(QByteArray::fromStdString(docTextToCp1251("<b>Анна</b>"))));

    QFile shortFile(dir.filePath("short.kvr"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // Only four bytes, which the tool must reject as the wrong size, with nothing on stdout and
    // the Russian message from the locale on stderr.
    shortFile.write("KVR\x02");
    shortFile.close();
    const ToolRun bad = kvrtool({"info", shortFile.fileName()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(
        QString::fromLocal8Bit(bad.err).contains(QString::fromUtf8("Неверный размер файла")));
    // An unknown command is a command-line error, so the exit code is 2 rather than 1.
    EXPECT_EQ(kvrtool({"frobnicate"}).exitCode, 2);
}

// A pipe named like a chart blocked the tool for good in open(); a folder whose
// name is not UTF-8 cannot be named to the system. Each is refused with its reason.
TEST(Kvrtool, PipesAndNamesThatAreNotUtf8AreRefusedWithTheReason) {
    QTemporaryDir dir;
    // The directory name is built as raw bytes and created with mkdir and fopen, which take the
    // bytes as given.
    const QByteArray strange = QFile::encodeName(dir.path()) + "/\xff";
    ASSERT_EQ(::mkdir(strange.constData(), 0700), 0);
    QByteArray chart;
    ASSERT_TRUE(writeNativeDocument(sampleDocument(), chart).ok());
    std::FILE *file = std::fopen((strange + "/tree.kvr").constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(chart.constData(), 1, std::size_t(chart.size()), file);
    std::fclose(file);
    // Each case pairs a path with the message whose default text must appear on stderr, with exit
    // code 1.
    const struct {
        QString path;
        Msg reason;
    } cases[] = {
        {dir.filePath("pipe.kvr"), Msg::mNotARegularFile},
        {dir.filePath("pipe.ged"), Msg::mNotARegularFile},
        {QFile::decodeName(strange + "/tree.kvr"), Msg::mNameNotUtf8},
    };
    for (const auto &c : cases) {
        // The FIFOs are made only for the pipe cases. The chart in the strange folder is a real
        // file, so its refusal comes only from its name.
        if (c.reason == Msg::mNotARegularFile) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(c.path).constData(), 0600), 0);
        }
        const ToolRun run = kvrtool({"info", c.path});
        EXPECT_EQ(run.exitCode, 1) << c.path.toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(run.err).contains(MessageTable::defaultText(c.reason)))
            << run.err.toStdString();
    }
}

// Each output is compared with GedcomFileImage for the same document, encoding and output path,
// since the header names the file. Asking for --utf8 with a .kvr target is a command-line error,
// exit 2.
TEST(Kvrtool, ConvertWritesGedcomOfEitherType) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.kvr");
    const Document doc = sampleDocument();
    ASSERT_TRUE(WriteDocument(path, doc).ok());
    for (const bool utf8 : {false, true}) {
        const QString out = dir.filePath(utf8 ? "utf8.ged" : "ansi.ged");
        QStringList args{"convert", path, out};
        if (utf8)
            args << "--utf8";
        const ToolRun run = kvrtool(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const GedcomEncoding encoding = utf8 ? GedcomEncoding::Utf8 : GedcomEncoding::Ansi;
        const QByteArray expected = GedcomFileImage(doc, out, encoding);
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expected);
    }
    EXPECT_EQ(kvrtool({"convert", path, dir.filePath("x.kvr"), "--utf8"}).exitCode, 2);
}

TEST(Kvrtool, ImportsGedcomAndReportsWhatChangedOnStderr) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("tree.ged"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The charset is UTF-8, with two individuals and a family whose wife is the second individual
    // and whose child is the first.
    file.write(
        "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Zoë /Smith/\n0 @I2@ INDI\n"
        "1 NAME Анна\n0 @F1@ FAM\n1 WIFE @I2@\n1 CHIL @I1@\n0 TRLR\n");
    file.close();

    const ToolRun info = kvrtool({QStringLiteral("info"), in});
    EXPECT_EQ(info.exitCode, 0);
    const QJsonArray elements = QJsonDocument::fromJson(info.out).object()["elements"].toArray();
    ASSERT_EQ(elements.size(), 2);
    // Only the part before the slash-delimited surname is kept, trailing space included. The
    // child's motherIndex points at the family's wife, element 1.
    EXPECT_EQ(elements[0].toObject()["name"].toString(), QString::fromUtf8("Zoë "));
    EXPECT_EQ(elements[0].toObject()["motherIndex"].toInt(), 1);
    // Lines starting with "kvrtool:" report changes the import made. An import that needs none
    // must print none.
    EXPECT_FALSE(info.err.contains("kvrtool:")) << info.err.toStdString();  // nothing changed

    const QString out = dir.filePath(QStringLiteral("tree.kvr"));
    EXPECT_EQ(kvrtool({QStringLiteral("convert"), in, out}).exitCode, 0);
    Document converted;
    ASSERT_TRUE(ReadDocument(out, converted).ok());
    EXPECT_EQ(converted.NodeTable.NodeCount(), 2);
    // The import leaves alignToGrid switched on in the written chart.
    EXPECT_TRUE(converted.settings.alignToGrid);

    // A missing input file is a file failure, exit 1, not a usage error.
    EXPECT_EQ(kvrtool({QStringLiteral("info"), dir.filePath(QStringLiteral("none.ged"))}).exitCode,
              1);
}

// `arrange` and `convert --arrange` place the persons as the editor's command does;
// `convert` alone keeps the import's placement.
TEST(Kvrtool, ArrangeLaysOutByGenerationsAsTheEditorDoes) {
    // An unrelated person is added at (500, 500), so the arrangement has more than one family
    // group to place.
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("chart.kvr"));
    Document doc = sampleDocument();
    addPerson(doc, 500, 500);
    ASSERT_TRUE(WriteDocument(chart, doc).ok());
    Document expected;
    // The expected placement is computed from the file read back, so it starts from exactly what
    // the tool reads.
    ASSERT_TRUE(ReadDocument(chart, expected).ok());
    ApplyArrangement(expected, ArrangeByGenerations(expected));

    const QString arranged = dir.filePath(QStringLiteral("arranged.kvr"));
    EXPECT_EQ(kvrtool({"arrange", chart, arranged}).exitCode, 0);
    const QString converted = dir.filePath(QStringLiteral("converted.kvr"));
    EXPECT_EQ(kvrtool({"convert", chart, converted, "--arrange"}).exitCode, 0);
    // Both commands must give every element the same x and y as the in-process arrangement.
    for (const QString &path : {arranged, converted}) {
        Document result;
        ASSERT_TRUE(ReadDocument(path, result).ok());
        ASSERT_EQ(result.NodeTable.NodeCount(), expected.NodeTable.NodeCount());
        for (int i = 0; i < result.NodeTable.NodeCount(); ++i) {
            EXPECT_EQ(result.NodeTable[i].x, expected.NodeTable[i].x) << i;
            EXPECT_EQ(result.NodeTable[i].y, expected.NodeTable[i].y) << i;
        }
    }
    // arrange without an output path is a usage error, exit 2, while a missing input is exit 1.
    EXPECT_EQ(kvrtool({"arrange", chart}).exitCode, 2);
    EXPECT_EQ(kvrtool({"arrange", dir.filePath("none.kvr"), arranged}).exitCode, 1);
}

TEST(Kvrtool, ConvertWritesTheWholeChartAsAPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.kvr");
    ASSERT_TRUE(WriteDocument(path, sampleDocument()).ok());
    // Each case pairs a picture file name with the bytes its format begins with. The format is
    // chosen from the extension, and --view gives the picture size.
    const struct {
        const char *name;
        QByteArray start;
    } cases[] = {{"chart.png", "\x89PNG\r\n"}, {"chart.pdf", "%PDF-"}, {"chart.svg", "<?xml"}};
    for (const auto &c : cases) {
        const QString out = dir.filePath(c.name);
        const ToolRun run = kvrtool({"convert", path, out, "--view", "120x90"});
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(file.readAll().startsWith(c.start)) << c.name;
    }
    // A PDF target given --origin must fail with exit code 1.
    EXPECT_EQ(kvrtool({"convert", path, dir.filePath("x.pdf"), "--origin", "1,1"}).exitCode, 1);
}

// The description's birth label shows which language the run used. The --language option wins over
// the editor's stored language, the store wins over the locale, LC_ALL wins over LANG, and LANG=C
// falls back to English. The option accepts a lower-case name.
TEST(Kvrtool, SpeaksTheGivenTheEditorsOrTheLocalesLanguage) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("born.ged"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann\n1 BIRT\n2 DATE 1900\n0 TRLR\n");
    file.close();
    // A store of the editor's that remembers English.
    QTemporaryDir englishHome;
    ASSERT_TRUE(QDir(englishHome.path()).mkpath(QStringLiteral("kinvarro")));
    // The store is an INI file at XDG_CONFIG_HOME/kinvarro/kinvarro.conf whose General section
    // names the language.
    QFile store(englishHome.filePath(QStringLiteral("kinvarro/kinvarro.conf")));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("[General]\nLanguage=English\n");
    store.close();
    const QString english = QStringLiteral("XDG_CONFIG_HOME=") + englishHome.path();

    const struct {
        QStringList options;
        QStringList environment;
        const char *label;
    } cases[] = {
        {{"--language", "English"}, {}, "Date of birth: 1900"},
        {{"--language", "russian"}, {english, "LANG=en_GB.UTF-8"}, "Дата рождения: 1900"},
        {{}, {english}, "Date of birth: 1900"},
        {{}, {}, "Дата рождения: 1900"},
        {{}, {"LANG=en_GB.UTF-8"}, "Date of birth: 1900"},
        {{}, {"LANG=C"}, "Date of birth: 1900"},
        {{}, {"LANG=en_GB.UTF-8", "LC_ALL=ru_UA.UTF-8"}, "Дата рождения: 1900"},
    };
    for (const auto &c : cases) {
        // Labels any failure in this pass with the label expected in the description.
        SCOPED_TRACE(c.label);
        const ToolRun run = kvrtool(QStringList{"info", in} + c.options, c.environment);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonArray elements = QJsonDocument::fromJson(run.out).object()["elements"].toArray();
        ASSERT_EQ(elements.size(), 1);
        EXPECT_TRUE(
            elements[0].toObject()["description"].toString().contains(QString::fromUtf8(c.label)));
    }

    // An unknown language name is exit 1. Under an English locale, the error on stderr is in
    // English. A --language with no value is exit 2.
    const ToolRun unknown = kvrtool({"info", in, "--language", "Klingon"}, {"LANG=en_GB.UTF-8"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(unknown.err)
                    .contains(QStringLiteral("kvrtool: There is no language file \"Klingon\".\n")))
        << unknown.err.toStdString();
    EXPECT_EQ(kvrtool({"info", in, "--language"}).exitCode, 2);
}

// The ANSI export cannot encode the two characters of the output file name that the header
// repeats. The tool therefore reports a count of 2 replaced characters on stderr, in English
// because of --language.
TEST(Kvrtool, TellsHowManyCharactersTheExportReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.kvr"));
    ASSERT_TRUE(WriteDocument(path, sampleDocument()).ok());
    // The header names the file, whose name Windows-1251 cannot hold.
    const ToolRun run = kvrtool(
        {"convert", path, dir.filePath(QString::fromUtf8("漢字.ged")), "--language", "English"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(QString::fromLocal8Bit(run.err).contains(
        QStringLiteral("kvrtool: The export wrote the nearest letters or \"?\" for characters "
                       "that the file's encoding lacks: 2\n")))
        << run.err.toStdString();
    // UTF-8 can hold every character, so nothing is replaced and stderr has no "?" at all.
    const ToolRun utf8 =
        kvrtool({"convert", path, dir.filePath(QString::fromUtf8("漢字.ged")), "--utf8"});
    EXPECT_EQ(utf8.exitCode, 0);
    EXPECT_FALSE(utf8.err.contains("?")) << utf8.err.toStdString();
}
