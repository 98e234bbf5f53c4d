/*
 * Tests GEDCOM import on bytes through ImportGedcomData, on files through ImportGedcom and
 * ReadGedcom, and through FileCommands opening a .ged file. The fixture preloads a one-person
 * chart with its own name and grid settings, so that expectUntouched can prove a failed or
 * cancelled import replaced nothing. Checks cover names, descriptions, links and grid placement,
 * messages for bad files, and dropped persons, cycles and undefined pointers. They also cover the
 * layout question, saving an arranged import, progress captions and cancelling. ImportGedcom and
 * ImportGedcomData return false on success here, ReadGedcom true.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <set>

#include "arrange/arrange_chart.h"
#include "edit/document_session.h"
#include "persistence/file_commands.h"
#include "persistence/gedcom_gauge.h"
#include "persistence/gedcom_import.h"
#include "persistence/native_format.h"
#include "prompts/progress_display.h"
#include "render/view_geometry.h"
#include "scripted_prompts.h"
#include "test_support.h"

using namespace kinvarro;
using kinvarro::test::addPerson;
using kinvarro::test::ScriptedPrompts;

namespace {

// Families of a small tree, padded with a long note so that the file passes
// the size test without its header line.
const char *const kFamily =
    "0 HEAD\n1 CHAR UTF-8\n1 NOTE Семейное древо\n2 CONT второй абзац\n"
    "0 @I1@ INDI\n1 NAME Иван /Петров/\n1 SEX M\n"
    "0 @I2@ INDI\n1 NAME Анна\n1 SEX F\n"
    "0 @I3@ INDI\n1 NAME Пётр /Петров/\n1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC Киев\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";

// One person named "old", a file name and two non-default grid settings give expectUntouched
// something to compare against after each import.
class GedcomImportTest : public ::testing::Test {
  protected:
    GedcomImportTest() {
        addPerson(doc, 10, 20, -1, -1, "old");
        doc.CurrentFileName = QStringLiteral("old.kvr");
        doc.settings.alignToGrid = false;
        doc.settings.hGridInterval = 7;
    }

    // EXPECT rather than ASSERT, since an ASSERT macro can only return from a void function.
    QString write(const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray padded(const char *utf8) {
        QByteArray text(utf8);
        // Puts a 1300-character NOTE record before the trailer, so that the file is long enough
        // for the size test without counting on its header line.
        text.replace("0 TRLR\n", "0 @N1@ NOTE " + QByteArray(1300, 'x') + "\n0 TRLR\n");
        return text;
    }

    void expectUntouched() {
        ASSERT_EQ(doc.NodeTable.NodeCount(), 1);
        EXPECT_EQ(doc.NodeTable[0].name, "old");
        EXPECT_EQ(doc.CurrentFileName, QStringLiteral("old.kvr"));
        EXPECT_FALSE(doc.settings.alignToGrid);
        EXPECT_EQ(doc.settings.hGridInterval, 7);
    }

    QTemporaryDir dir;
    Document doc;
};

}  // namespace

TEST_F(GedcomImportTest, BuildsTheChartInAFreshDocument) {
    GedcomImportReport report;
    // A false result is success here, and the report must list nothing lost.
    ASSERT_FALSE(ImportGedcom(write("tree.ged", padded(kFamily)), doc, nullptr, &report));
    EXPECT_TRUE(report.lostNothing());
    ASSERT_EQ(doc.NodeTable.NodeCount(), 3);
    const tnode &ivan = doc.NodeTable[0];
    const tnode &petr = doc.NodeTable[2];
    // The box keeps the name up to the first slash, space included. The description's first line
    // drops the slashes and is followed by two CR LF pairs.
    EXPECT_EQ(ivan.name, std::string("Иван "));
    EXPECT_EQ(ivan.description, std::string("Иван Петров\r\n\r\n"));
    EXPECT_EQ(ivan.sex, kSexMan);
    EXPECT_EQ(doc.NodeTable[1].name, std::string("Анна"));
    EXPECT_EQ(doc.NodeTable[1].description, "");
    EXPECT_EQ(doc.NodeTable[1].sex, kSexWoman);
    EXPECT_EQ(petr.sex, kSexUnknown);
    // The birth date and place follow the name after one more blank line.
    EXPECT_EQ(
        petr.description,
        std::string("Пётр Петров\r\n\r\n\r\nДата рождения: 1 JAN 1900\r\nМесто рождения: Киев"));
    // F1 links I3 to I1 as father and I2 as mother by their places in the table, and a parent
    // stands above the child.
    EXPECT_EQ(petr.fatherIndex, 0);
    EXPECT_EQ(petr.motherIndex, 1);
    EXPECT_LT(ivan.y, petr.y);
    std::set<std::int32_t> ids;
    for (int i = 0; i < 3; ++i) {
        const tnode &node = doc.NodeTable[i];
        ids.insert(node.id);
        EXPECT_EQ(node.ownColor, kNoOwnColor);
        EXPECT_FALSE(node.font.isSet());
        EXPECT_EQ(node.fatherImportance, 1);
        EXPECT_GT(doc.NodeTable.nameExtent(i).width, 0);
        // Already on the grid: aligning again changes nothing.
        const tnode before = node;
        AlignToGrid(doc, i);
        EXPECT_EQ(doc.NodeTable[i], before);
    }
    // The three ids all differ.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_TRUE(doc.settings.alignToGrid);
    EXPECT_NE(doc.settings.hGridInterval, 7);  // the settings were reset
    EXPECT_TRUE(doc.DocumentModified);
    EXPECT_EQ(doc.info().toPlainText(), QString::fromUtf8("Семейное древо\nвторой абзац"));
    EXPECT_EQ(doc.CurrentFileName, QStringLiteral("old.kvr"));  // the caller's to clear
}

TEST_F(GedcomImportTest, FailuresLeaveTheOpenDocumentAlone) {
    std::string tooMany = "0 HEAD\n";
    // i runs from 0 to 10001, so the file has 10002 family records and no person: it is large
    // enough yet has nothing to import.
    for (int i = 0; i <= 10001; ++i)
        tooMany += "0 @F@ FAM\n";
    const struct {
        QString path;
        const char *caption;
        const char *text;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.ged")), "Ошибка", "Файл не найден"},
        {write("small.ged", "1 NAME not a header\n0 HEAD\n"), "Kinvarro",
         "Неверный размер файла. Возможно файл поврежден."},
        {write("binary.ged", QByteArray("\x00\x01\x02\xFF", 4)), "Kinvarro",
         "Неверный размер файла. Возможно файл поврежден."},
        {write("families.ged", QByteArray::fromStdString(tooMany)), "Kinvarro",
         "В файле нет ни одного лица: импортировать нечего."},
    };
    // Each case gets fresh prompts, so exactly one message, caption and text joined by "|", must
    // come from that case.
    for (const auto &c : cases) {
        ScriptedPrompts prompts;
        EXPECT_FALSE(ReadGedcom(c.path, doc, prompts, nullptr));
        EXPECT_EQ(prompts.told,
                  QStringList{QString::fromUtf8(c.caption) + '|' + QString::fromUtf8(c.text)});
        expectUntouched();
    }
}

TEST_F(GedcomImportTest, TakesSmallFilesThatStartWithAHeader) {
    // Leading bytes, blanks, a lower-case tag and CR LF endings still count as a header at the
    // start, so this short file is accepted.
    const QByteArray small = "\xEF\xBB\xBF \t0 head \r\n0 @I1@ INDI\r\n1 NAME Zoë\r\n";
    ScriptedPrompts prompts;
    ASSERT_TRUE(ReadGedcom(write("small.ged", small), doc, prompts, nullptr));
    ASSERT_EQ(doc.NodeTable.NodeCount(), 1);
    EXPECT_EQ(doc.NodeTable[0].name, "Zoë");
    EXPECT_TRUE(prompts.told.isEmpty()) << prompts.told.join('\n').toStdString();

    // Only a byte that stands for no character is reported.
    const QByteArray ansel =
        "0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME Zo\xE8"
        "e \xAF\r\n";
    // The same prompts carry on from the first file, which told nothing, so the single message
    // belongs to this file.
    ASSERT_TRUE(ReadGedcom(write("ansel.ged", ansel), doc, prompts, nullptr));
    EXPECT_EQ(doc.NodeTable[0].name, "Zoë \uFFFD");
    ASSERT_EQ(prompts.told.size(), 1);
    EXPECT_EQ(prompts.told[0],
              QString::fromUtf8("Kinvarro|При импорте часть данных изменена:\n"
                                "символов, не определённых кодировкой файла, заменено или "
                                "пропущено: 1"));
}

TEST_F(GedcomImportTest, NamesGiveTheBoxAndTheFullNameLine) {
    const struct {
        const char *gedcom;
        const char *box;
        const char *fullName;  ///< the description's first line
    } cases[] = {
        {"Иван /Петров/", "Иван ", "Иван Петров"},
        {"Mary/Windsor/", "Mary", "MaryWindsor"},
        {"Albert Augustus Charles//", "Albert Augustus Charles", "Albert Augustus Charles"},
        // Without slashes these would lose where the surname ends.
        {"John Fitzgerald /Kennedy/ Jr.", "John Fitzgerald ", "John Fitzgerald /Kennedy/ Jr."},
        {"/CAPET/", "CAPET", "/CAPET/"},
        {"  /Elphinstone/", "Elphinstone", "/Elphinstone/"},
    };
    // The box is the text before the first slash, or the surname when nothing but blanks precedes
    // it. The full name drops the slashes only when text precedes the surname and nothing follows
    // it.
    for (const auto &c : cases) {
        const std::string text = std::string("0 HEAD\n0 @I1@ INDI\n1 NAME ") + c.gedcom + "\n";
        // The same doc serves every case, and one person afterwards shows that each import
        // replaces the chart.
        ASSERT_FALSE(ImportGedcomData(QByteArray::fromStdString(text), doc, nullptr));
        ASSERT_EQ(doc.NodeTable.NodeCount(), 1);
        EXPECT_EQ(doc.NodeTable[0].name, c.box) << c.gedcom;
        EXPECT_EQ(doc.NodeTable[0].description, std::string(c.fullName) + "\r\n\r\n") << c.gedcom;
    }
}

TEST_F(GedcomImportTest, VoidPointersAreNotReportedAsMissing) {
    // I1 points to a family through @VOID@. Each family adds one more @VOID@ pointer, or one to
    // @I7@, which no record defines.
    const char *const families[] = {"1 HUSB @VOID@\n1 CHIL @I1@\n", "1 WIFE @VOID@\n",
                                    "1 CHIL @VOID@\n", "1 CHIL @I7@\n"};
    for (const char *family : families) {
        const std::string text =
            std::string("0 HEAD\n0 @I1@ INDI\n1 NAME A\n1 FAMC @VOID@\n0 @F1@ FAM\n") + family;
        GedcomImportReport report;
        ASSERT_FALSE(ImportGedcomData(QByteArray::fromStdString(text), doc, nullptr, &report));
        // Only the family naming I7 sets undefinedPointers, and in every case I1 gets no father.
        EXPECT_EQ(report.undefinedPointers, std::string(family).find("I7") != std::string::npos)
            << family;
        EXPECT_EQ(doc.NodeTable[0].fatherIndex, -1);
    }
}

TEST_F(GedcomImportTest, ReportsDroppedIndividualsAndCycles) {
    std::string text = "0 HEAD\n";
    // 10500 persons, I0 to I10499, in order.
    for (int i = 0; i < 10500; ++i)
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P" + std::to_string(i) + "\n";
    // I0 and I1 are each other's child; I10200 is past the limit and links nothing.
    text += "0 @F1@ FAM\n1 HUSB @I0@\n1 CHIL @I1@\n";
    text += "0 @F2@ FAM\n1 WIFE @I1@\n1 CHIL @I0@\n";
    text += "0 @F3@ FAM\n1 HUSB @I10200@\n1 CHIL @I5@\n";
    GedcomImportReport report;
    ASSERT_FALSE(
        ImportGedcom(write("large.ged", QByteArray::fromStdString(text)), doc, nullptr, &report));
    // 10500 minus the 500 dropped leaves 10000, the node limit.
    EXPECT_EQ(doc.NodeTable.NodeCount(), kMaxNodes);
    // F3's husband is among the dropped, so I5 gets no father.
    EXPECT_EQ(doc.NodeTable[5].fatherIndex, -1);
    EXPECT_EQ(doc.NodeTable[1].fatherIndex, 0);
    EXPECT_EQ(doc.NodeTable[0].motherIndex, 1);
    EXPECT_EQ(report.droppedIndividuals, 500);
    // Both persons of the I0 and I1 cycle are counted, and their links are kept.
    EXPECT_EQ(report.ownAncestors, 2);
    EXPECT_EQ(report.replacedCharacters, 0);
    EXPECT_EQ(GedcomReportText(doc.messages(), report),
              QString::fromUtf8("При импорте часть данных изменена:\n"
                                "пропущено лиц сверх 10000: 500\n"
                                "лиц, оказавшихся своими же предками (их поколения не "
                                "упорядочены): 2"));
}

TEST_F(GedcomImportTest, OpenImportsGedcomAndClearsTheName) {
    ScriptedPrompts prompts;
    DocumentSession session{doc};
    FileCommands commands(session, prompts);
    QString title = QStringLiteral("unchanged");
    int replaced = 0;
    QObject::connect(&commands, &FileCommands::titleChanged, [&](const QString &t) { title = t; });
    QObject::connect(&commands, &FileCommands::documentReplaced, [&] { ++replaced; });

    // A missing file sends no signal, keeps the title and leaves the chart.
    commands.openPath(dir.filePath(QStringLiteral("missing.GED")));
    expectUntouched();
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(title, QStringLiteral("unchanged"));

    const QString path = write("tree.GED", padded(kFamily));
    commands.openPath(path);
    EXPECT_EQ(doc.NodeTable.NodeCount(), 3);
    EXPECT_TRUE(doc.CurrentFileName.isEmpty());
    EXPECT_TRUE(commands.saveFileName().isEmpty());
    EXPECT_EQ(title, QStringLiteral("Kinvarro"));
    EXPECT_EQ(replaced, 1);
    // The test expects the recent entry to end in a lower-case .ged, though tree.GED was written.
    EXPECT_EQ(commands.recentFiles().entries().first(), dir.filePath(QStringLiteral("tree.ged")));
    EXPECT_EQ(prompts.told.size(), 1);  // only the missing file's message
}

// Opening a GEDCOM file offers both layouts with the last choice first; a cancel drops
// the import and leaves the open chart alone.
TEST_F(GedcomImportTest, OpenOffersTheLayoutLastChosenAndArrangesWhenAsked) {
    ScriptedPrompts prompts;
    DocumentSession session{doc};
    FileCommands commands(session, prompts);
    std::vector<ImportLayout> remembered;
    QObject::connect(&commands, &FileCommands::importLayoutChosen,
                     [&](ImportLayout layout) { remembered.push_back(layout); });
    const QString path = write("tree.ged", padded(kFamily));

    // Lists each person's place in table order.
    const auto positions = [](const Document &chart) {
        std::vector<std::pair<int, int>> places;
        for (int i = 0; i < chart.NodeTable.NodeCount(); ++i)
            places.emplace_back(chart.NodeTable[i].x, chart.NodeTable[i].y);
        return places;
    };
    // Two reference imports, both taking doc's settings: rows stays as imported, and generations
    // is also arranged by generations.
    Document rows, generations;
    for (Document *chart : {&rows, &generations}) {
        chart->settings = doc.settings;
        ASSERT_FALSE(ImportGedcom(path, *chart, nullptr, nullptr));
    }
    ApplyArrangement(generations, ArrangeByGenerations(generations));
    // The two layouts must differ, or the checks below would prove nothing.
    ASSERT_NE(positions(rows), positions(generations));

    // nullopt stands for a cancelled question, which must leave the chart as it was.
    prompts.importLayouts = {std::nullopt, ImportLayout::Rows, ImportLayout::Generations};
    commands.openPath(path);
    expectUntouched();
    commands.openPath(path);
    EXPECT_EQ(positions(doc), positions(rows));
    commands.openPath(path);
    EXPECT_EQ(positions(doc), positions(generations));
    // Generations is offered first with nothing chosen yet, offered again after the cancel, and
    // Rows is offered after Rows was chosen.
    EXPECT_EQ(prompts.layoutsOffered, (std::vector{ImportLayout::Generations,
                                                   ImportLayout::Generations, ImportLayout::Rows}));
    // Only chosen layouts are signalled, not the cancel.
    EXPECT_EQ(remembered, (std::vector{ImportLayout::Rows, ImportLayout::Generations}));
}

namespace {

// Four generations, so that rows of several heights of descent are spaced.
const char *const kFourGenerations =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Степан /Орлов/\n1 SEX M\n"
    "0 @I2@ INDI\n1 NAME Евдокия\n1 SEX F\n"
    "0 @I3@ INDI\n1 NAME Николай Степанович /Орлов/\n1 SEX M\n"
    "0 @I4@ INDI\n1 NAME Ольга\n1 SEX F\n"
    "0 @I5@ INDI\n1 NAME Пётр /Орлов/\n1 SEX M\n"
    "0 @I6@ INDI\n1 NAME Мария Александровна\n1 SEX F\n"
    "0 @I7@ INDI\n1 NAME Ян\n1 SEX M\n"
    "0 @I8@ INDI\n1 NAME Ксения\n1 SEX F\n"
    "0 @I9@ INDI\n1 NAME Илья /Орлов/\n1 SEX M\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I7@\n"
    "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 CHIL @I5@\n1 CHIL @I8@\n"
    "0 @F3@ FAM\n1 HUSB @I5@\n1 WIFE @I6@\n1 CHIL @I9@\n0 TRLR\n";

// Place and name extent of one person, compared as a whole.
struct Placed {
    std::int32_t x, y;
    NameExtent extent;
    bool operator==(const Placed &) const = default;
};

std::vector<Placed> placesOf(const Document &chart) {
    std::vector<Placed> places;
    for (int i = 0; i < chart.NodeTable.NodeCount(); ++i)
        places.push_back(
            {chart.NodeTable[i].x, chart.NodeTable[i].y, chart.NodeTable.nameExtent(i)});
    return places;
}

}  // namespace

// What the editor shows after importing and arranging is what it saves, what opens
// again and what the command-line tool writes for the same file.
TEST_F(GedcomImportTest, AnArrangedImportIsSavedAndOpensAsShown) {
    ScriptedPrompts prompts;
    DocumentSession session{doc};
    FileCommands commands(session, prompts);
    const QString gedcom = write("four.ged", padded(kFourGenerations));
    prompts.importLayouts = {ImportLayout::Generations};
    commands.openPath(gedcom);
    ASSERT_EQ(doc.NodeTable.NodeCount(), 9);
    ASSERT_TRUE(doc.settings.alignToGrid);
    const std::vector<Placed> shown = placesOf(doc);

    // Rows of one line stand equally far apart.
    std::set<std::int32_t> rows;
    for (const Placed &place : shown)
        rows.insert(place.y);
    // Nine persons in four generations take four distinct rows.
    ASSERT_EQ(rows.size(), 4u);
    std::set<std::int32_t> distances;
    for (auto row = std::next(rows.begin()); row != rows.end(); ++row)
        distances.insert(*row - *std::prev(row));
    // A single distinct gap between neighbouring rows means equal spacing.
    EXPECT_EQ(distances.size(), 1u);

    const QString saved = dir.filePath(QStringLiteral("four.kvr"));
    prompts.files = {FileChoice{saved, 1}};
    ASSERT_TRUE(commands.saveAs());
    Document reopened;
    ASSERT_TRUE(ReadDocument(saved, reopened).ok());
    const std::vector<Placed> read = placesOf(reopened);

    // The command-line path: import, arrange, write and read again, with no FileCommands.
    Document tool;
    ASSERT_FALSE(ImportGedcom(gedcom, tool, nullptr, nullptr));
    ApplyArrangement(tool, ArrangeByGenerations(tool));
    const QString written = dir.filePath(QStringLiteral("tool.kvr"));
    ASSERT_TRUE(WriteDocument(written, tool).ok());
    Document toolReopened;
    ASSERT_TRUE(ReadDocument(written, toolReopened).ok());

    ASSERT_EQ(read.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(read[i], shown[i]) << "saved and opened again, element " << i;
        EXPECT_EQ(placesOf(tool)[i], shown[i]) << "the tool's import, element " << i;
        EXPECT_EQ(placesOf(toolReopened)[i], shown[i]) << "the tool's file, element " << i;
    }
}

namespace {

// Records each show as "caption minimum..maximum" and whether the window is showing.
class RecordingProgress : public ProgressDisplay {
  public:
    void show(const QString &caption, int minimum, int maximum) override {
        shown << QStringLiteral("%1 %2..%3").arg(caption).arg(minimum).arg(maximum);
        visible = true;
    }
    void setPosition(int) override {}
    void hide() override { visible = false; }

    QStringList shown;
    bool visible = false;
};

}  // namespace

TEST(GedcomGauge, StepsWrapFromTheMaximumToTheMinimum) {
    GedcomGauge gauge(nullptr);
    gauge.show(QStringLiteral("c"), 3, 5, 4);
    std::vector<int> positions;
    for (int i = 0; i < 4; ++i) {
        gauge.step();
        positions.push_back(gauge.position());
    }
    // Four steps give 5, 3, 4, 5: after the maximum 5, the next step wraps to the minimum 3.
    EXPECT_EQ(positions, (std::vector<int>{5, 3, 4, 5}));
}

TEST_F(GedcomImportTest, ShowsTheProgressCaptionsInOrderAndHidesTheWindow) {
    RecordingProgress progress;
    ASSERT_FALSE(ImportGedcom(write("tree.ged", padded(kFamily)), doc, &progress));
    // The three stages each show a 0..10000 range, and the repositioning passes show 0..0, 0..1
    // and 0..100.
    EXPECT_EQ(progress.shown,
              (QStringList{
                  QString::fromUtf8("Чтение GEDCOM данных.. 0..10000"),
                  QString::fromUtf8("Создание семейных связей.. 0..10000"),
                  QString::fromUtf8("Позиционирование.. 0..10000"),
                  QString::fromUtf8("Репозиционирование.. 0..0"),
                  QString::fromUtf8("Репозиционирование.. 0..1"),  // one move in the first pass
                  QString::fromUtf8("Репозиционирование.. 0..100"),
              }));
    // The window is hidden once the import ends.
    EXPECT_FALSE(progress.visible);
}

namespace {

// Answers "cancelled" from its `cancelAt`th question on, and counts the questions.
class CancellingProgress : public ProgressDisplay {
  public:
    void show(const QString &, int, int) override { visible = true; }
    void setPosition(int) override {}
    void hide() override { visible = false; }
    void offerCancel() override { offered = true; }
    // The method is const, so the counter is mutable. Each call counts one question, and from the
    // cancelAt-th call on the answer is "cancelled".
    bool cancelled() const override { return ++questions >= cancelAt; }

    // The largest value keeps the import from ever being cancelled in practice.
    long long cancelAt = std::numeric_limits<long long>::max();
    mutable long long questions = 0;
    bool offered = false;
    bool visible = false;
};

// A line of 300 generations: long enough for every step of the import to ask.
QByteArray lineOfGenerations() {
    QByteArray text = "0 HEAD\n1 CHAR UTF-8\n";
    for (int i = 0; i < 300; ++i) {
        text += QByteArray("0 @I") + QByteArray::number(i) + "@ INDI\n1 NAME P" +
                QByteArray::number(i) + "\n1 BIRT\n2 DATE " + QByteArray::number(1700 + i) + "\n";
        // Each family makes person i the child of person i-1, so the line has 300 generations.
        if (i > 0)
            text += QByteArray("0 @F") + QByteArray::number(i) + "@ FAM\n1 HUSB @I" +
                    QByteArray::number(i - 1) + "@\n1 CHIL @I" + QByteArray::number(i) + "@\n";
    }
    return text + "0 TRLR\n";
}

}  // namespace

TEST_F(GedcomImportTest, ACancelAtAnyStepLeavesTheOpenChartAndTellsNothing) {
    const QString path = write("line.ged", lineOfGenerations());
    // The first run is never cancelled and counts how often the import asks. The cancel points
    // below are taken from that count.
    CancellingProgress whole;
    {
        Document imported;
        ScriptedPrompts prompts;
        ASSERT_TRUE(ReadGedcom(path, imported, prompts, &whole));
        ASSERT_EQ(imported.NodeTable.NodeCount(), 300);
    }
    EXPECT_TRUE(whole.offered);
    // The reading, linking and placing each ask several times.
    ASSERT_GT(whole.questions, 300);
    // Cancelling at the first, fifth, middle and last question covers early, middle and late
    // steps.
    for (const long long cancelAt : {1LL, 5LL, whole.questions / 2, whole.questions}) {
        SCOPED_TRACE(cancelAt);
        CancellingProgress progress;
        progress.cancelAt = cancelAt;
        ScriptedPrompts prompts;
        // A cancel returns false without any message, hides the window and leaves the preloaded
        // chart unmodified.
        EXPECT_FALSE(ReadGedcom(path, doc, prompts, &progress));
        EXPECT_TRUE(prompts.told.isEmpty());
        EXPECT_FALSE(progress.visible);
        expectUntouched();
        EXPECT_FALSE(doc.DocumentModified);
    }
}
