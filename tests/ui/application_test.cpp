/*
 * Tests KinvarroApplication from start-up: each test builds it on a temporary program folder
 * holding only the shipped files it copies there and on a fresh MachineStore, calls start(), then
 * triggers menu actions and checks texts, the chosen language and the files written. A modal
 * dialog blocks the code that opened it, so answers are given from QTimer callbacks that run
 * inside the dialog's own event loop and find it as the active modal widget. The fixture points
 * XDG_DATA_HOME at a temporary folder because start-up may write the desktop entry and file type
 * there, and puts the old value back afterwards.
 */
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "application.h"
#include "hints/statistic_box.h"
#include "model/document.h"
#include "persistence/chart_lock.h"
#include "persistence/native_format.h"
#include "settings/store_fixture.h"
#include "test_support.h"
#include "ui/about_box.h"
#include "ui/file_type_registration.h"
#include "ui/main_window.h"

using namespace kinvarro;

namespace {

// The shipped language files lie next to this test binary.
QString shippedLanguage(const char *name) {
    // Files are copied from here into the test's own folder, never used in place.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

// Start-up registers the file type under the data home: keep it in a temporary folder.
class ApplicationTest : public kinvarro::test::TemporaryConfigHome {
  protected:
    // The base class's set-up runs first; the old value is kept so that TearDown can put it back
    // for the tests that follow.
    void SetUp() override {
        TemporaryConfigHome::SetUp();
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    }
    void TearDown() override {
        // Restored before the base class's tear-down, the reverse of SetUp's order.
        qputenv("XDG_DATA_HOME", savedDataHome);
        TemporaryConfigHome::TearDown();
    }

    // Empty unless a test copies files into it, so by default start-up finds no language files and
    // no help pages.
    QTemporaryDir programFolder;
    QTemporaryDir dataHome;
    QByteArray savedDataHome;
};

// Takes the file addresses the program hands to the system's open action.
class OpenedFiles : public QObject {
    Q_OBJECT
  public:
    // While registered, QDesktopServices::openUrl hands every file address to open() instead of
    // the system, so no viewer starts during a test.
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Unregistered so that later code opens files the usual way again.
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList paths;

  public slots:
    void open(const QUrl &url) { paths << url.toLocalFile(); }
};

}  // namespace

// With only the English files the first trigger finds no page and shows a message; then
// kinvarro.htm and English.htm are created one at a time, triggering after each.
TEST_F(ApplicationTest, HelpOpensThePageOfTheLanguageOrTheCommonOne) {
    for (const char *file : {"English.lng", "English.bmp"}) {
        ASSERT_TRUE(
            QFile::copy(shippedLanguage(file), programFolder.filePath(QString::fromLatin1(file))));
    }
    MachineStore store;
    KinvarroApplication app(programFolder.path(), store);
    ASSERT_TRUE(app.start());
    OpenedFiles opened;
    // Without a page the program says so; the message is closed as a user would.
    QString told;
    // trigger() blocks until the box is closed, so this runs inside the box's event loop, reads
    // its text and closes it.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    app.mainWindow().menus().N8->trigger();
    EXPECT_TRUE(opened.paths.isEmpty());
    EXPECT_FALSE(told.isEmpty());

    // The first pass creates kinvarro.htm only, the second adds English.htm, which is then the
    // page opened: the language's page is preferred to the common one.
    for (const char *page : {"kinvarro.htm", "English.htm"}) {
        QFile file(programFolder.filePath(QString::fromLatin1(page)));
        // An empty file is enough; only that it exists counts.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        app.mainWindow().menus().N8->trigger();
    }
    EXPECT_EQ(opened.paths, (QStringList{programFolder.filePath("kinvarro.htm"),
                                         programFolder.filePath("English.htm")}));
    EXPECT_EQ(app.mainWindow().menus().N8->shortcut(), QKeySequence(Qt::Key_F1));
}

// One default node and one historical event: the test expects counts of 1 man, 0 women, 1 other
// and 2 in all, and the title in the built-in Russian texts.
TEST_F(ApplicationTest, StatisticsShowTheCountsOfTheOpenDocument) {
    MachineStore store;
    KinvarroApplication app(programFolder.path(), store);
    ASSERT_TRUE(app.start());
    Document chart;
    tnode man, event;
    event.kind = kHistoricalEvent;
    chart.NodeTable.append(man);
    chart.NodeTable.append(event);
    app.mainWindow().session().replaceDocument(chart, false);
    QStringList shown;
    // The box is modal, so the labels are read and the box accepted from within its own loop.
    QTimer::singleShot(0, [&] {
        for (const char *name : {"emen", "ewomen", "eother", "etotal"})
            shown << app.statisticBox().findChild<QLabel *>(name)->text();
        app.statisticBox().accept();
    });
    app.mainWindow().menus().item("NStatistic")->trigger();
    EXPECT_EQ(shown, (QStringList{"1", "0", "1", "2"}));
    EXPECT_EQ(app.statisticBox().windowTitle(), QString::fromUtf8("Статистика"));
}

// No language file lies in the program folder, so the built-in Russian texts stay and no language
// is stored.
TEST_F(ApplicationTest, WithoutLanguageFilesTheBuiltInTextsStayAndTheLanguageItemIsHidden) {
    MachineStore store;
    KinvarroApplication app(programFolder.path(), store);
    ASSERT_TRUE(app.start());
    EXPECT_FALSE(app.mainWindow().menus().NLanguage->isVisible());
    EXPECT_EQ(app.mainWindow().menus().N24->text(), QString::fromUtf8("Создать"));
    EXPECT_EQ(app.messages().text(Msg::mSaveChanges), QString::fromUtf8("Сохранить изменения"));
    EXPECT_TRUE(store.language().isEmpty());

    QFile entry(dataHome.filePath("applications/kinvarro.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray desktop = entry.readAll();
    EXPECT_TRUE(desktop.contains("MimeType=application/x-kinvarro;"));
    // The Exec line ends with the quoted program path and %f, the desktop entry field code for one
    // file.
    EXPECT_TRUE(desktop.contains("\" %f\n"));
    EXPECT_TRUE(QFile::exists(dataHome.filePath("mime/packages/kinvarro.xml")));
}

// The package ships the desktop entry and the file type.
TEST_F(ApplicationTest, InstalledItWritesNoDesktopFiles) {
    // An installed layout leaves the data home empty.
    MachineStore store;
    KinvarroApplication app(programFolder.path(), store, ProgramLayout::Installed);
    ASSERT_TRUE(app.start());
    EXPECT_TRUE(QDir(dataHome.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

// With a single language file in the folder it is chosen and stored without a question.
TEST_F(ApplicationTest, TheOnlyLanguageIsChosenWithoutAskingAndTranslatesTheWindows) {
    for (const char *file : {"English.lng", "English.bmp"}) {
        ASSERT_TRUE(
            QFile::copy(shippedLanguage(file), programFolder.filePath(QString::fromLatin1(file))));
    }
    MachineStore store;
    KinvarroApplication app(programFolder.path(), store);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(store.language(), "English");
    EXPECT_EQ(app.mainWindow().menus().N24->text(), "New");
    EXPECT_EQ(app.mainWindow().menus().Nmashtab->text(), "&Zoom (100%)");
    EXPECT_EQ(app.messages().text(Msg::mSaveChanges), "Save changes");
    // [*] is Qt's marker placeholder, shown only while the document is modified.
    EXPECT_EQ(app.mainWindow().windowTitle(), "Kinvarro[*]");
}

#include "application_test.moc"

// The desktop databases are refreshed once per change of the registration, with the tools found.
TEST_F(ApplicationTest, RegistrationRefreshesOnlyTheDatabasesItChanged) {
    const QString data = dataHome.path();
    // everyTool finds each tool under /usr/bin; noTool finds none, so no refresh can be run.
    const auto everyTool = [](const QString &tool) { return QStringLiteral("/usr/bin/") + tool; };
    const auto noTool = [](const QString &) { return QString(); };

    const FileTypeRegistration first = RegisterFileType(QStringLiteral("/opt/k/kinvarro"), data);
    EXPECT_TRUE(first.complete);
    // The first registration writes both the file type and the entry, so both databases are
    // refreshed, the MIME one first.
    const std::vector<DesktopToolRun> runs = DesktopDatabaseRefreshes(first, data, everyTool);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].program, "/usr/bin/update-mime-database");
    EXPECT_EQ(runs[0].arguments, QStringList{data + "/mime"});
    EXPECT_EQ(runs[1].program, "/usr/bin/update-desktop-database");
    EXPECT_EQ(runs[1].arguments, QStringList{data + "/applications"});
    EXPECT_TRUE(DesktopDatabaseRefreshes(first, data, noTool).empty());

    const FileTypeRegistration again = RegisterFileType(QStringLiteral("/opt/k/kinvarro"), data);
    EXPECT_TRUE(again.complete);
    // Registering the same program path again changes nothing, so nothing is refreshed.
    EXPECT_TRUE(DesktopDatabaseRefreshes(again, data, everyTool).empty()) << "nothing was written";

    // Another program path changes only the entry.
    const FileTypeRegistration moved = RegisterFileType(QStringLiteral("/opt/j/kinvarro"), data);
    // Only the entry names the program path, so only the desktop database is refreshed.
    const std::vector<DesktopToolRun> entryOnly = DesktopDatabaseRefreshes(moved, data, everyTool);
    ASSERT_EQ(entryOnly.size(), 1u);
    EXPECT_EQ(entryOnly[0].program, "/usr/bin/update-desktop-database");
}

// Qt's own texts (question-box buttons, file dialogs) follow the interface language.
TEST_F(ApplicationTest, QtsOwnTextsSpeakTheChosenLanguage) {
    // Translated in Qt's own context, this gives whatever Qt catalog the application installed,
    // and the source text when none is.
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    for (const char *language : {"Russian.lng", "English.lng"}) {
        QTemporaryDir folder;
        ASSERT_TRUE(
            QFile::copy(shippedLanguage(language), folder.filePath(QString::fromLatin1(language))));
        MachineStore store;
        KinvarroApplication app(folder.path(), store);
        ASSERT_TRUE(app.start());
        // Each language gets its own folder and application, so only that language's file is found
        // and chosen.
        if (QString::fromLatin1(language) == "Russian.lng") {
            EXPECT_EQ(yes(), QString::fromUtf8("&Да"));
        } else {
            EXPECT_EQ(yes(), "&Yes");
        }
    }
    EXPECT_EQ(yes(), "&Yes") << "the catalog goes with the application";
}

// Without a language file the built-in Russian prefix shows; with English.lng alone, the English
// one.
TEST_F(ApplicationTest, TheAboutBoxSpeaksTheChosenLanguage) {
    const struct {
        const char *language;
        const char *version;
    } cases[] = {{nullptr, "Версия "}, {"English.lng", "Version "}};
    for (const auto &c : cases) {
        QTemporaryDir folder;
        if (c.language) {
            ASSERT_TRUE(QFile::copy(shippedLanguage(c.language),
                                    folder.filePath(QString::fromLatin1(c.language))));
        }
        MachineStore store;
        KinvarroApplication app(folder.path(), store);
        ASSERT_TRUE(app.start());
        // Shown so its label texts are those of the chosen language before they are read.
        app.aboutBox().show();
        const QLabel *version = app.aboutBox().findChild<QLabel *>("Label3");
        ASSERT_NE(version, nullptr);
        const QString prefix = QString::fromUtf8(c.version);
        EXPECT_TRUE(version->text().startsWith(prefix)) << version->text().toStdString();
        EXPECT_GT(version->text().size(), prefix.size()) << "the version number follows";
        app.aboutBox().hide();
    }
}

// A chart held by a live process on this host and a damaged three-byte chart must each raise
// exactly one question, and the splash must be gone before it shows.
TEST_F(ApplicationTest, TheSplashGivesWayToEveryQuestionWhileTheChartOpens) {
    QTemporaryDir charts;
    // A chart that another window of the program has open, and a damaged one.
    const QString held = charts.filePath(QStringLiteral("held.kvr"));
    const QString damaged = charts.filePath(QStringLiteral("damaged.kvr"));
    Document empty;
    ASSERT_TRUE(WriteDocument(held, empty).ok());
    // Lives to the end of the test, so the process id written into the lock stays that of a
    // running process.
    const test::ForkedChild window(test::ForkedChild::State::Running);
    for (const auto &[path, text] :
         {std::pair{ChartLock::lockPathFor(held), QByteArray::number(window.pid()) + '\n' +
                                                      QSysInfo::machineHostName().toUtf8() +
                                                      "\nother\n"},
          std::pair{damaged, QByteArray("KVR")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    for (const QString &chart : {held, damaged}) {
        SCOPED_TRACE(chart.toStdString());
        MachineStore store;
        KinvarroApplication app(programFolder.path(), store);
        ASSERT_TRUE(app.start());
        // Each question is answered Yes (read-only) or OK, noting whether the splash still showed.
        std::vector<bool> splashOverQuestion;
        // Polled every 10 ms because show() runs its questions in nested loops and returns only
        // after the chart opens.
        QTimer answering;
        answering.setInterval(10);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // aboutBox doubles as the splash here; its visibility is recorded before the question
            // is answered.
            splashOverQuestion.push_back(app.aboutBox().isVisible());
            // Yes opens the held chart read-only; a box without Yes is simply accepted.
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        });
        answering.start();
        app.show(chart);
        answering.stop();
        // Exactly one question for each chart, with the splash already hidden when it came.
        EXPECT_EQ(splashOverQuestion, std::vector<bool>{false});
    }
}
