/*
 * Drives FileCommands through a fixture that answers every question and file dialog from
 * ScriptedPrompts and records the window title. It checks New, Open, Open Recent, Save and Save As
 * against a real temporary folder. The tests cover asking about unsaved changes and stopping when
 * that save fails, and telling missing files from files of another type. They also cover how
 * chosen names and type indices become written files and whether they rename the document, GEDCOM
 * exports and their warnings, and read-only files. Media links rewritten on Save As, pipes, names
 * that are not UTF-8 and charts locked by another window are checked too, and RecentFiles on its
 * own.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include "edit/document_session.h"
#include "prompts/progress_display.h"

#include "persistence/chart_lock.h"
#include "persistence/file_commands.h"
#include "persistence/native_format.h"
#include "scripted_prompts.h"
#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

using namespace kinvarro;
using kinvarro::test::addPerson;
using kinvarro::test::ScriptedPrompts;

namespace {

// Members are built in declaration order, so session and prompts must stay above commands, whose
// constructor takes them. title keeps the last text titleChanged carried.
class FileCommandsTest : public ::testing::Test {
  protected:
    FileCommandsTest() : commands(session, prompts) {
        QObject::connect(&commands, &FileCommands::titleChanged,
                         [this](const QString &t) { title = t; });
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Writes a chart of `count` persons to `name`.
    void writeChart(const char *name, int count) {
        // A separate Document is written so that the fixture's doc stays as it is. Person i stands
        // at x = i * 10.
        Document other;
        for (int i = 0; i < count; ++i)
            addPerson(other, i * 10, 0);
        ASSERT_TRUE(WriteDocument(path(name), other).ok());
    }

    // One more person and the modified flag make the next command that replaces the document ask
    // about saving.
    void changeDocument() {
        addPerson(doc, 0, 0);
        doc.MarkModified();
    }

    QTemporaryDir dir;
    Document doc;
    DocumentSession session{doc};
    ScriptedPrompts prompts;
    FileCommands commands;
    QString title;
};

}  // namespace

TEST_F(FileCommandsTest, NewAsksAboutChangesAndHonoursEachAnswer) {
    changeDocument();
    // Cancel keeps the one added person, and exactly one question was asked, its caption and text
    // joined by "|".
    prompts.answers = {Answer::Cancel};
    commands.newDocument();
    EXPECT_EQ(doc.NodeTable.NodeCount(), 1);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0],
              QString::fromUtf8("Текущий документ был изменён|Сохранить изменения"));

    // Yes on a never-saved document opens the save dialog; a save that did not
    // happen keeps the changes.
    prompts.answers = {Answer::Yes};
    commands.newDocument();
    EXPECT_EQ(prompts.fileDialogs, 1);
    EXPECT_EQ(doc.NodeTable.NodeCount(), 1);
    EXPECT_TRUE(doc.DocumentModified);

    // No discards the changes: the document is emptied and unmodified, and the title falls back to
    // the bare program name.
    prompts.answers = {Answer::No};
    commands.newDocument();
    EXPECT_EQ(doc.NodeTable.NodeCount(), 0);
    EXPECT_FALSE(doc.DocumentModified);
    EXPECT_EQ(title, "Kinvarro");
}

TEST_F(FileCommandsTest, ASaveThatDidNotHappenStopsEveryCommandThatAsked) {
    writeChart("other.kvr", 2);
    commands.recentFiles().load({path("other.kvr")});
    // A folder that is gone makes the save fail.
    const QString gone = path("gone/tree.kvr");
    // Unary + turns each captureless lambda into a plain function pointer, so the braced list has
    // one element type. Each command gets Yes to the save question. The save dialog then gets a
    // path in a missing folder, the save fails, and the command must stop before it reaches the
    // second file choice, other.kvr.
    for (auto command :
         {+[](FileCommands &c) { c.newDocument(); }, +[](FileCommands &c) { c.openFromMenu(); },
          +[](FileCommands &c) { c.openRecent(0); },
          +[](FileCommands &c) { (void)c.confirmDiscardChanges(); }}) {
        changeDocument();
        // changeDocument runs in each pass, so the count grows by one per command and is read
        // afresh.
        const int count = doc.NodeTable.NodeCount();
        prompts.answers = {Answer::Yes};
        prompts.files = {FileChoice{gone, 1}, FileChoice{path("other.kvr"), 1}};
        command(commands);
        EXPECT_EQ(doc.NodeTable.NodeCount(), count);
        EXPECT_TRUE(doc.DocumentModified);
    }
}

TEST_F(FileCommandsTest, AnExistingFileThatIsNoChartIsNamedSo) {
    QFile photo(path("photo.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("JFIF");
    photo.close();
    // The first file exists but is no chart and the second does not exist. Each gets its own
    // message, followed by the path.
    commands.openPath(path("photo.jpg"));
    commands.openPath(path("nothing.jpg"));
    EXPECT_EQ(prompts.told,
              (QStringList{QString::fromUtf8("Ошибка|Это не файл схемы Kinvarro (.kvr) и не файл "
                                             "GEDCOM (.ged).\n") +
                               path("photo.jpg"),
                           QString::fromUtf8("Ошибка|Файл не найден\n") + path("nothing.jpg")}));
}

TEST_F(FileCommandsTest, OpeningARecentFileAsksAboutChangesFirst) {
    writeChart("other.kvr", 2);
    commands.recentFiles().load({path("other.kvr")});
    changeDocument();
    // Cancel must stop openRecent before it opens anything. No then opens other.kvr with its two
    // persons, and two questions were asked in all.
    prompts.answers = {Answer::Cancel};
    commands.openRecent(0);
    EXPECT_EQ(doc.NodeTable.NodeCount(), 1);
    prompts.answers = {Answer::No};
    commands.openRecent(0);
    EXPECT_EQ(doc.NodeTable.NodeCount(), 2);
    EXPECT_FALSE(doc.DocumentModified);
    EXPECT_EQ(prompts.asked.size(), 2);
}

TEST_F(FileCommandsTest, NewStartsWithoutThePreviousInformationAndPicture) {
    QTextCursor(&doc.info()).insertText("notes of the old chart");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    doc.settings.backgroundPicture = picture;
    doc.settings.pictureMode = PictureMode::Tile;
    // New must also empty the information text and drop the background picture and its mode.
    commands.newDocument();
    EXPECT_TRUE(doc.info().isEmpty());
    EXPECT_TRUE(doc.settings.backgroundPicture.isNull());
    EXPECT_EQ(doc.settings.pictureMode, PictureMode::None);
}

TEST_F(FileCommandsTest, OpenFindsTheChartWithOrWithoutItsExtension) {
    writeChart("family.kvr", 3);
    // On a case-sensitive system family.KVR names no file, yet it still opens family.kvr, as the
    // bare name does. A fresh session and fresh commands for each name keep one open from
    // affecting the next.
    for (const char *name : {"family", "family.kvr", "family.KVR"}) {
        DocumentSession fresh;
        FileCommands open(fresh, prompts);
        QString shownTitle;
        QObject::connect(&open, &FileCommands::titleChanged,
                         [&](const QString &t) { shownTitle = t; });
        open.openPath(path(name));
        EXPECT_EQ(fresh.table().NodeCount(), 3) << name;
        EXPECT_EQ(shownTitle, "Kinvarro - family") << name;
        EXPECT_EQ(open.saveFileName(), path("family.kvr")) << name;
    }
    EXPECT_TRUE(prompts.told.isEmpty());
}

TEST_F(FileCommandsTest, FailedOpensKeepTheDocumentItsNameAndItsChanges) {
    writeChart("good.kvr", 2);
    commands.openPath(path("good"));
    changeDocument();
    QFile bad(path("bad.kvr"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("KVR\x02 too short");
    bad.close();

    // No answers the save question, and the dialog then offers bad.kvr, whose content is too
    // short. The open after it names a missing file. Both must leave the two persons from good.kvr
    // plus the added one, the modified flag and the save name.
    prompts.answers = {Answer::No};
    prompts.files = {FileChoice{path("bad.kvr"), 1}};
    commands.openFromMenu();
    commands.openPath(path("missing"));
    EXPECT_EQ(doc.NodeTable.NodeCount(), 3);
    EXPECT_TRUE(doc.DocumentModified);
    EXPECT_EQ(commands.saveFileName(), path("good.kvr"));
    ASSERT_EQ(prompts.told.size(), 2);
    EXPECT_TRUE(prompts.told[0].contains(QString::fromUtf8("Неверный размер файла")));
    EXPECT_EQ(prompts.told[1], QString::fromUtf8("Ошибка|Файл не найден\n") + path("missing"));

    // No to the question, then cancelling the dialog: the chart on screen keeps its changes.
    prompts.answers = {Answer::No};
    commands.openFromMenu();
    EXPECT_EQ(doc.NodeTable.NodeCount(), 3);
    EXPECT_TRUE(doc.DocumentModified);
}

TEST_F(FileCommandsTest, SaveAsStripsEndingsAndOnlyTheNativeTypeRenamesTheDocument) {
    changeDocument();
    // Type 1 is the native type: the .htm ending is replaced and tree.kvr is written. The document
    // takes that name and is no longer modified.
    prompts.files = {FileChoice{path("tree.htm"), 1}};
    commands.saveAs();
    EXPECT_TRUE(QFile::exists(path("tree.kvr")));
    EXPECT_EQ(title, "Kinvarro - tree");
    EXPECT_FALSE(doc.DocumentModified);

    changeDocument();
    // Type 2 writes report.htm as given and reports it, but the title stays and the document is
    // still modified.
    prompts.files = {FileChoice{path("report.htm"), 2}};
    commands.saveAs();
    EXPECT_TRUE(QFile::exists(path("report.htm")));
    EXPECT_EQ(prompts.told.last(), QString::fromUtf8("Сохранение завершено|Структура сохранена в "
                                                     "гипертекстовом формате"));
    EXPECT_EQ(title, "Kinvarro - tree");
    EXPECT_TRUE(doc.DocumentModified);

    // An export does not rename the document: Save still writes its own file.
    commands.save();
    EXPECT_FALSE(QFile::exists(path("report.kvr")));
    EXPECT_FALSE(doc.DocumentModified);
    // Two dialogs in all, so Save used tree.kvr and opened no dialog.
    EXPECT_EQ(prompts.fileDialogs, 2);

    // Type 3 writes nothing here and adds no message to the one already told.
    prompts.files = {FileChoice{path("chart.bmp"), 3}};
    commands.saveAs();
    // Without the editor's window no diagram writer is connected: nothing is written.
    EXPECT_EQ(prompts.told.size(), 1);
    EXPECT_FALSE(QFile::exists(path("chart.bmp")));
}

TEST_F(FileCommandsTest, NamesAreUsedAsTheUserGaveThem) {
    // Linux names are case-sensitive: an existing upper-case name is that file.
    writeChart("TREE.KVR", 2);
    commands.openPath(path("TREE.KVR"));
    EXPECT_EQ(doc.NodeTable.NodeCount(), 2);
    EXPECT_EQ(commands.saveFileName(), path("TREE.KVR"));

    // An upper-case ending chosen in Save As is kept, not rewritten to lower case.
    prompts.files = {FileChoice{path("COPY.KVR"), 1}};
    commands.saveAs();
    EXPECT_TRUE(QFile::exists(path("COPY.KVR")));
    EXPECT_FALSE(QFile::exists(path("COPY.kvr")));

    // A chart whose own name holds ".htm" is saved over itself, not over a shorter name.
    writeChart("report.htm.kvr", 1);
    commands.openPath(path("report.htm.kvr"));
    changeDocument();
    commands.save();
    EXPECT_FALSE(QFile::exists(path("report.kvr")));
    Document reread;
    ASSERT_TRUE(ReadDocument(path("report.htm.kvr"), reread).ok());
    EXPECT_EQ(reread.NodeTable.NodeCount(), 2);
}

TEST_F(FileCommandsTest, SaveAsWritesBothGedcomTypesAndLeavesTheDocumentAlone) {
    changeDocument();
    doc.NodeTable[0].name = std::string("Иван");
    // The UTF-8 type comes first; the Windows-1251 one says once what others make of it.
    QStringList warned;
    QObject::connect(&commands, &FileCommands::ansiGedcomWarned, [&] { warned << "warned"; });
    // Type 5 is the Windows-1251 GEDCOM type and 4 the UTF-8 one. tree.kvr.ged loses both endings
    // and gets .ged. The warning about type 5 shows only on its first use, both as a message and
    // as one ansiGedcomWarned signal.
    prompts.files = {FileChoice{path("tree.kvr.ged"), 5}, FileChoice{path("utf"), 4},
                     FileChoice{path("again"), 5}};
    commands.saveAs();
    commands.saveAs();
    commands.saveAs();
    EXPECT_EQ(prompts.told,
              QStringList{QString::fromUtf8("Kinvarro|Тип «GEDCOM, Windows-1251, для старых "
                                            "программ» пишет русские буквы в кодировке "
                                            "Windows-1251 с пометкой «CHAR ANSI». Другие "
                                            "программы читают эту пометку как западноевропейскую "
                                            "кодировку, и русские буквы у них будут искажены. Для "
                                            "обмена с другими программами выбирайте тип «Формат "
                                            "GEDCOM, UTF-8».")});
    EXPECT_EQ(warned, QStringList{"warned"});
    EXPECT_TRUE(QFile::exists(path("again.ged")));
    // None of the three exports touches the document: it stays modified, no title is sent and the
    // save name stays empty.
    EXPECT_TRUE(doc.DocumentModified);
    EXPECT_TRUE(title.isEmpty());
    EXPECT_TRUE(commands.saveFileName().isEmpty()) << "an export does not rename the document";

    QFile ansi(path("tree.ged"));
    QFile utf8(path("utf.ged"));
    ASSERT_TRUE(ansi.open(QIODevice::ReadOnly) && utf8.open(QIODevice::ReadOnly));
    const QByteArray ansiBytes = ansi.readAll();
    const QByteArray utf8Bytes = utf8.readAll();
    // The type 5 file declares CHAR ANSI, and both files end their lines with CR LF.
    EXPECT_TRUE(ansiBytes.contains("1 CHAR ANSI\r\n"));
    EXPECT_TRUE(ansiBytes.contains("1 NAME \xC8\xE2\xE0\xED\r\n"));
    EXPECT_TRUE(
        utf8Bytes.startsWith("\xEF\xBB\xBF"
                             "0 HEAD\r\n"));
    EXPECT_TRUE(utf8Bytes.contains("1 CHAR UTF-8\r\n"));
    EXPECT_TRUE(utf8Bytes.contains(QString::fromUtf8("1 NAME Иван\r\n").toUtf8()));
}

TEST_F(FileCommandsTest, AGedcomExportTellsHowManyCharactersItReplaced) {
    changeDocument();
    doc.NodeTable[0].name = "Zoë 漢字";
    // With the warning already given, the only message is the count. The name holds exactly three
    // characters outside ASCII, ë, 漢 and 字, and type 5 replaced all three, while type 4 replaced
    // none.
    commands.setAnsiGedcomWarned(true);  // warned on an earlier run
    prompts.files = {FileChoice{path("tree"), 5}, FileChoice{path("utf"), 4}};
    commands.saveAs();
    commands.saveAs();
    // Only the ANSI type lacks characters; the UTF-8 type keeps them all.
    EXPECT_EQ(prompts.told,
              QStringList{QString::fromUtf8("Kinvarro|При экспорте ближайшими буквами или знаком "
                                            "«?» заменено символов, которых нет в кодировке "
                                            "файла: 3")});
    EXPECT_TRUE(QFile::exists(path("tree.ged")));
    EXPECT_TRUE(QFile::exists(path("utf.ged")));
}

TEST_F(FileCommandsTest, AFailedGedcomExportIsReported) {
    changeDocument();
    // A folder named taken.ged stands where type 4 writes taken.ged. The write therefore fails
    // after the user agrees to replace it, and the failure is reported.
    QDir(dir.path()).mkdir("taken.ged");  // a folder where the file should go
    prompts.files = {FileChoice{path("taken"), 4}};
    prompts.answers = {Answer::Yes};  // replace what stands under that name
    commands.saveAs();
    ASSERT_EQ(prompts.told.size(), 1);
    EXPECT_TRUE(prompts.told[0].startsWith(QString::fromUtf8("Ошибка|Не удалось записать файл")))
        << prompts.told[0].toStdString();
}

TEST_F(FileCommandsTest, SavingOverAReadOnlyFileAsksFirst) {
    writeChart("locked.kvr", 1);
    commands.openPath(path("locked"));
    changeDocument();
    // Only the owner may read the file now.
    QFile::setPermissions(path("locked.kvr"), QFileDevice::ReadOwner);

    prompts.answers = {Answer::No};
    // No to the read-only question leaves the file and the modified flag as they were.
    commands.save();
    EXPECT_TRUE(doc.DocumentModified);
    EXPECT_EQ(prompts.asked.last(),
              QString::fromUtf8(
                  "Файл имеет атрибут \"Только чтение\"|Вы действительно хотите изменить его?"));
    prompts.answers = {Answer::Yes};
    // Yes writes over the file despite its permission, and reading it back gives the original
    // person plus the added one.
    commands.save();
    EXPECT_FALSE(doc.DocumentModified);
    Document reread;
    ASSERT_TRUE(ReadDocument(path("locked.kvr"), reread).ok());
    EXPECT_EQ(reread.NodeTable.NodeCount(), 2);
}

TEST(RecentFiles, MoveToFrontKeepsFiveEntries) {
    RecentFiles recent;
    // Only the first five names are kept, so "ignored" is dropped.
    recent.load({"a", "b", "c", "d", "e", "ignored"});
    // add returns whether the list changed: "a" is already first, so it returns false, while "e"
    // moves from last to first.
    EXPECT_FALSE(recent.add("a"));
    EXPECT_TRUE(recent.add("e"));
    EXPECT_EQ(recent.entries(), (QStringList{"e", "a", "b", "c", "d"}));
    EXPECT_TRUE(recent.add("c"));
    EXPECT_EQ(recent.entries(), (QStringList{"c", "e", "a", "b", "d"}));
    // A new name goes in front and pushes out the last one, "d".
    EXPECT_TRUE(recent.add("new"));
    EXPECT_EQ(recent.entries(), (QStringList{"new", "c", "e", "a", "b"}));

    RecentFiles empty;
    empty.load({});
    EXPECT_FALSE(empty.anyVisible());
    // An empty load still leaves five slots, none of them visible.
    EXPECT_EQ(empty.entries().size(), 5);
}

namespace {

// Logs the window's captions and hides, each hide with the messages shown before it.
class CaptionLog : public ProgressDisplay {
  public:
    // Holds a reference to the prompts' messages, so it must not outlive them.
    explicit CaptionLog(const QStringList &told) : told_(told) {}
    void show(const QString &caption, int, int) override { events << caption; }
    void setPosition(int) override {}
    // Recording how many messages had been shown at the hide lets a test check that the window
    // went away before any message.
    void hide() override { events << QStringLiteral("hide after %1").arg(told_.size()); }
    QStringList events;

  private:
    const QStringList &told_;
};

}  // namespace

TEST_F(FileCommandsTest, SaveAsIntoAnotherFolderKeepsEveryMediaLink) {
    CaptionLog progress(prompts.told);
    commands.setProgressDisplay(&progress);
    const QDir root(dir.path());
    // photos and shared hold the two files that exist. tree/copy and copy are Save As targets
    // below and beside the chart's folder.
    for (const char *folder : {"home/tree/photos", "home/tree/copy", "home/shared", "home/copy"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
    for (const char *file : {"home/tree/photos/zoe.jpg", "home/shared/map.png"}) {
        QFile touched(path(file));
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
    }
    QTemporaryDir otherDisk;
    // Of the six links, only the first two name files that exist relative to home/tree. The rest
    // are a URL, a missing relative file, an absolute path and a drive-letter path, and these must
    // come through unchanged.
    const std::vector<std::string> entries = {"photos\\zoe.jpg",          "../shared/map.png",
                                              "http://example.org/a.jpg", "photos\\gone.jpg",
                                              "/elsewhere/x.jpg",         "C:\\photos\\y.jpg"};
    Document original;
    addPerson(original, 0, 0);
    original.NodeTable[0].media = entries;
    ASSERT_TRUE(WriteDocument(path("home/tree/family.kvr"), original).ok());

    const std::string zoe = path("home/tree/photos/zoe.jpg").toStdString();
    const std::string map = path("home/shared/map.png").toStdString();
    struct Case {
        QString target;
        std::string zoe;
        std::string map;
    };
    // Targets in a sibling folder, a subfolder or another disk get absolute paths. From the parent
    // folder the links stay relative, each keeping its own separator.
    const Case cases[] = {
        {path("home/copy/family.kvr"), zoe, map},                              // a sibling folder
        {path("home/tree/copy/family.kvr"), zoe, map},                         // a subfolder
        {path("home/family.kvr"), "tree\\photos\\zoe.jpg", "shared/map.png"},  // the parent
        {otherDisk.filePath("family.kvr"), zoe, map},                          // another disk
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // Each case starts from the original chart, since the previous Save As renamed the
        // document.
        commands.openPath(path("home/tree/family.kvr"));
        prompts.told.clear();
        progress.events.clear();
        prompts.files = {FileChoice{c.target, 1}};
        ASSERT_TRUE(commands.saveAs());
        // The window is gone before the list of missing files shows: it would stay over it.
        EXPECT_EQ(progress.events, (QStringList{doc.messages().text(Msg::mRelinkingMedia),
                                                QStringLiteral("hide after 0")}));
        const std::vector<std::string> expected = {c.zoe,      c.map,      entries[2],
                                                   entries[3], entries[4], entries[5]};
        EXPECT_EQ(doc.NodeTable[0].media, expected);
        Document saved;
        ASSERT_TRUE(ReadDocument(c.target, saved).ok());
        EXPECT_EQ(saved.NodeTable[0].media, expected);
        EXPECT_FALSE(doc.DocumentModified);
        ASSERT_EQ(prompts.told.size(), 1);
        // Only the missing relative file is reported, by its full path.
        EXPECT_TRUE(prompts.told[0].endsWith(path("home/tree/photos/gone.jpg")))
            << prompts.told[0].toStdString();
        // The rewrite is one step of the history.
        session.undoStack().undo();
        EXPECT_EQ(doc.NodeTable[0].media, entries);
    }

    // A save that fails keeps the links as they were, with nothing left to redo.
    commands.openPath(path("home/tree/family.kvr"));
    // A folder that does not exist makes this Save As fail.
    prompts.files = {FileChoice{path("home/gone/family.kvr"), 1}};
    EXPECT_FALSE(commands.saveAs());
    EXPECT_EQ(doc.NodeTable[0].media, entries);
    EXPECT_FALSE(session.undoStack().canRedo());
    // The failed Save As also keeps the document's name.
    EXPECT_EQ(commands.saveFileName(), path("home/tree/family.kvr"));
}

// A pipe named like a chart, a GEDCOM file or a lock file would block open()
// for good; a folder whose name is not UTF-8 cannot be named to the system.
// Each is refused with its reason, and a pipe as lock file is taken over.
TEST_F(FileCommandsTest, PipesAndNamesThatAreNotUtf8AreRefusedWithTheReason) {
    const MessageTable &m = doc.messages();
    // mkfifo makes named pipes with the chart's and the GEDCOM file's endings.
    for (const char *name : {"pipe.kvr", "pipe.ged"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
    // The raw bytes of the folder name, which do not form UTF-8 text.
    const QByteArray strange = QFile::encodeName(dir.path()) + "/\xff\xfe";
    ASSERT_EQ(::mkdir(strange.constData(), 0700), 0);
    {
        // A chart is there, written by the bytes of its name.
        Document chart;
        addPerson(chart, 0, 0);
        QByteArray bytes;
        ASSERT_TRUE(writeNativeDocument(chart, bytes).ok());
        // std::fopen takes the name as bytes, so the file can be made where a QString path cannot
        // reach it.
        std::FILE *file = std::fopen((strange + "/tree.kvr").constData(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
        std::fclose(file);
    }
    const QString strangeChart = QFile::decodeName(strange) + QStringLiteral("/tree.kvr");
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {path("pipe.kvr"), m.text(Msg::mNotARegularFile)},
        {path("pipe.ged"), m.text(Msg::mNotARegularFile)},
        {strangeChart, m.text(Msg::mNameNotUtf8)},
        {QFile::decodeName(strange) + QStringLiteral("/tree.ged"), m.text(Msg::mNameNotUtf8)},
    };
    // Each refused open must leave the empty doc and tell exactly one message that names the
    // reason.
    for (const auto &c : cases) {
        prompts.told.clear();
        commands.openPath(c.path);
        EXPECT_EQ(doc.NodeTable.NodeCount(), 0) << c.path.toStdString();
        ASSERT_EQ(prompts.told.size(), 1) << c.path.toStdString();
        EXPECT_TRUE(prompts.told[0].contains(c.reason)) << prompts.told[0].toStdString();
    }
    Document loaded;
    // ReadDocument gives the same reason when called directly.
    EXPECT_TRUE(ReadDocument(strangeChart, loaded).message().contains(m.text(Msg::mNameNotUtf8)));

    writeChart("tree.kvr", 2);
    const QString lockPath = ChartLock::lockPathFor(path("tree.kvr"));
    // The lock file itself is a pipe here. Opening the chart asks nothing and leaves a regular
    // lock file in its place.
    ASSERT_EQ(::mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
    prompts.asked.clear();
    commands.openPath(path("tree.kvr"));
    EXPECT_EQ(doc.NodeTable.NodeCount(), 2);
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_TRUE(QFileInfo(lockPath).isFile());
}

TEST_F(FileCommandsTest, AChartAnotherWindowHoldsOpensReadOnlyOrNotAtAll) {
    writeChart("tree.kvr", 2);
    const QString lockPath = ChartLock::lockPathFor(path("tree.kvr"));
    // Another window of the program: a child running this executable.
    const test::ForkedChild window(test::ForkedChild::State::Running);
    {
        QFile other(lockPath);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        // The lock names the child's id, this host and a user, the same three lines ChartLock
        // reads.
        other.write(QByteArray::number(window.pid()) + '\n' + QSysInfo::machineHostName().toUtf8() +
                    "\nother\n");
    }
    // Not read-only, and that window is not gone.
    prompts.answers = {Answer::No, Answer::No};
    commands.openPath(path("tree.kvr"));
    // The first question names the holder's id, and with both questions declined nothing is
    // loaded.
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_TRUE(prompts.asked[0].contains(QString::number(window.pid())));
    EXPECT_EQ(doc.NodeTable.NodeCount(), 0) << "cancelled";

    // Yes to the first question opens the chart read-only and marks the title.
    prompts.answers = {Answer::Yes};
    commands.openPath(path("tree.kvr"));
    EXPECT_EQ(doc.NodeTable.NodeCount(), 2);
    EXPECT_TRUE(commands.readOnly());
    EXPECT_TRUE(title.endsWith(QString::fromUtf8("(только для чтения)"))) << title.toStdString();
    // Save asks for another name; the other window's lock and file stay.
    changeDocument();
    prompts.files = {FileChoice{path("mine.kvr"), 1}};
    // Save on a read-only chart tells why, opens the Save As dialog and adopts mine.kvr, which is
    // no longer read-only.
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(prompts.fileDialogs, 1) << "the Save As dialog";
    EXPECT_TRUE(prompts.told.last().contains(doc.messages().text(Msg::mReadOnlyChart)));
    EXPECT_EQ(commands.saveFileName(), path("mine.kvr"));
    EXPECT_FALSE(commands.readOnly());
    // tree.kvr keeps its two persons and the other window's lock.
    EXPECT_EQ(ChartLock::readHolder(lockPath)->pid, window.pid());
    Document untouched;
    ASSERT_TRUE(ReadDocument(path("tree.kvr"), untouched).ok());
    EXPECT_EQ(untouched.NodeTable.NodeCount(), 2);

    // The lock moved along with Save As and goes with New.
    const QString mine = ChartLock::lockPathFor(path("mine.kvr"));
    EXPECT_EQ(ChartLock::readHolder(mine)->pid, QCoreApplication::applicationPid());
    // New releases the lock of mine.kvr.
    commands.newDocument();
    EXPECT_FALSE(QFile::exists(mine));
}

TEST_F(FileCommandsTest, TheLockOfAWindowTheUserSaysIsGoneIsTakenOver) {
    writeChart("tree.kvr", 2);
    const QString lockPath = ChartLock::lockPathFor(path("tree.kvr"));
    // A window on another machine: nothing here can tell whether it still runs.
    {
        QFile other(lockPath);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("4321\n" + QSysInfo::machineHostName().toUtf8() + "-other\nother\n");
    }
    // No declines the read-only open and Yes answers the take-over question, so the lock now names
    // this process.
    prompts.answers = {Answer::No, Answer::Yes};
    commands.openPath(path("tree.kvr"));
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_TRUE(prompts.asked[1].contains(doc.messages().text(Msg::mTakeOverLock)));
    EXPECT_EQ(doc.NodeTable.NodeCount(), 2);
    EXPECT_FALSE(commands.readOnly());
    EXPECT_EQ(ChartLock::readHolder(lockPath)->pid, QCoreApplication::applicationPid());
    changeDocument();
    // The chart is no longer read-only, so Save writes tree.kvr without a dialog, now with three
    // persons.
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(prompts.fileDialogs, 0);
    Document saved;
    ASSERT_TRUE(ReadDocument(path("tree.kvr"), saved).ok());
    EXPECT_EQ(saved.NodeTable.NodeCount(), 3);
}
