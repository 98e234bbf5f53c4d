/*
 * Tests autosave and crash recovery on temporary folders. It covers how copy files are named, the
 * search for copies left by processes that are gone, the liveness check, the interval setting, the
 * Autosaver's life alongside a DocumentSession, the recovery window and how a recovered chart is
 * saved. The usual path runs like this: an edit makes a copy pending; writeNow with waitForWrite
 * writes the copy and its description file; leftoverAutosaves finds it, using a predicate that
 * says which process ids still run; and offerRecovery or openRecovered loads it into a fresh
 * session whose save goes back to the original file. Prompts and the recovery window are scripted,
 * so each choice and question can be checked.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <memory>

#include "edit/document_session.h"
#include "persistence/autosave_files.h"
#include "persistence/autosaver.h"
#include "persistence/file_commands.h"
#include "persistence/native_format.h"
#include "persistence/program_process.h"
#include "persistence/recovery_offer.h"
#include "scripted_prompts.h"
#include "test_support.h"

using namespace kinvarro;
using kinvarro::test::addPerson;

namespace {

// Returns empty bytes when the file cannot be opened, which also covers a missing file.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns -1 when the document cannot be read, so a failed read never passes for an empty chart.
int elementsIn(const QString &path) {
    Document doc;
    if (!ReadDocument(path, doc).ok())
        return -1;
    return doc.NodeTable.NodeCount();
}

TEST(AutosaveNaming, TellsDocumentsApartAndKeepsTheirName) {
    const QString folder = QStringLiteral("/auto");
    const QString a = autosaveFileFor(folder, QStringLiteral("/home/u/tree.kvr"), 10, 1);
    struct Case {
        QString path;
        qint64 pid;
        int serial;
        bool same;
    };
    // A named chart's copy is keyed on its path and process only. Serial 7 in the first case still
    // gives the same name, while another process, another folder or another letter case gives a
    // different one.
    const Case cases[] = {
        {QStringLiteral("/home/u/tree.kvr"), 10, 7, true},  // a named chart: path and process
        {QStringLiteral("/home/u/tree.kvr"), 11, 1, false},
        {QStringLiteral("/home/u/old/tree.kvr"), 10, 1, false},
        {QStringLiteral("/home/u/Tree.kvr"), 10, 1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(autosaveFileFor(folder, c.path, c.pid, c.serial) == a, c.same)
            << c.path.toStdString();
    // The copy keeps the chart's base name and extension inside the autosave folder.
    EXPECT_TRUE(a.startsWith(QStringLiteral("/auto/tree-"))) << a.toStdString();
    EXPECT_TRUE(a.endsWith(QStringLiteral(".kvr")));

    // An unnamed chart has only the process and the serial to tell it apart, so changing either
    // changes the name.
    const QString u1 = autosaveFileFor(folder, {}, 10, 1);
    EXPECT_NE(u1, autosaveFileFor(folder, {}, 10, 2));
    EXPECT_NE(u1, autosaveFileFor(folder, {}, 11, 1));
    // A space and other awkward characters in the chart's name must not reach the copy's name;
    // only the space is counted.
    EXPECT_EQ(autosaveFileFor(folder, QStringLiteral("/x/a b;*?.kvr"), 1, 1).count(u' '), 0);
}

TEST(AutosaveLeftovers, OffersOnlyCopiesOfProcessesGoneOnThisHost) {
    QTemporaryDir dir;
    const QString host = QSysInfo::machineHostName();
    struct Leftover {
        const char *name;
        qint64 pid;
        QString host;
        bool chart;
        bool offered;
    };
    // Only "dead" is on this host, gone and complete: "live" has a running pid, "elsewhere" is on
    // another host, and "no-chart" keeps its description but loses its copy.
    const Leftover leftovers[] = {
        {"dead", 100, host, true, true},
        {"live", 200, host, true, false},
        {"elsewhere", 100, QStringLiteral("other-machine"), true, false},
        {"no-chart", 100, host, false, false},
    };
    const QByteArray chart("chart bytes");
    for (const Leftover &l : leftovers) {
        AutosaveEntry e;
        e.originalPath = QStringLiteral("/charts/") + QString::fromLatin1(l.name) + ".kvr";
        e.file = autosaveFileFor(dir.path(), e.originalPath, l.pid, 1);
        e.pid = l.pid;
        e.host = l.host;
        e.time = QDateTime::currentDateTimeUtc();
        e.changes = 3;
        ASSERT_TRUE(writeAutosave(e, chart, MessageTable()).ok());
        // Leaves a description whose copy is missing.
        if (!l.chart)
            QFile::remove(e.file);
    }
    // The predicate stands in for the liveness check: here only pid 200 runs. Three leftovers
    // share pid 100, but their different paths give them different files.
    const auto found = leftoverAutosaves(dir.path(), [](qint64 pid) { return pid == 200; });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].originalPath, QStringLiteral("/charts/dead.kvr"));
    EXPECT_EQ(found[0].changes, 3);
    EXPECT_EQ(found[0].pid, 100);
    EXPECT_TRUE(found[0].time.isValid());
}

TEST(AutosaveLeftovers, OnlyALiveProcessOfThisProgramRuns) {
    // Two forked children, one still running and one ended, stand for other windows of this
    // program. An unrelated sleep process gives a real foreign pid.
    const test::ForkedChild window(test::ForkedChild::State::Running);
    const test::ForkedChild zombie(test::ForkedChild::State::Ended);
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    struct Case {
        const char *what;
        qint64 pid;
        bool running;
    };
    const Case cases[] = {
        {"this process", QCoreApplication::applicationPid(), true},
        {"another window of the program", window.pid(), true},
        {"another program", other.processId(), false},
        {"an ended window not reaped yet", zombie.pid(), false},
        {"no process", 0, false},
        {"an impossible id", -5, false},
    };
    // Only processes of this program that still run count. Another program's pid, a child that
    // ended but was not reaped, 0 and a negative id must all report not running.
    for (const Case &c : cases)
        EXPECT_EQ(programRunning(c.pid), c.running) << c.what;
    // Stops the sleep process so it does not outlive the test.
    other.kill();
    other.waitForFinished();
}

// A description as the program wrote it before paths were escaped.
void writeEarlierInfo(const QString &copy, const QString &path, qint64 pid) {
    // Writes the raw path with no escaping, one Key=Value per line, so a line break in the path
    // cuts the Path line short.
    QFile info(autosaveInfoFile(copy));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("Path=" + path.toUtf8() + "\nPid=" + QByteArray::number(pid) + "\nHost=" +
               QSysInfo::machineHostName().toUtf8() + "\nTime=2026-01-02T03:04:05Z\nChanges=2\n");
}

TEST(AutosaveLeftovers, AnyPathSurvivesItsDescriptionAndACutOneIsNotTrusted) {
    QTemporaryDir dir;
    struct Case {
        const char *path;       // under the temporary folder
        bool earlier;           // written as the program did before paths were escaped
        const char *offeredAs;  // nullptr: offered without a name
    };
    // New descriptions must carry line breaks, a carriage return, a percent sign with digits, a
    // tab and Cyrillic letters through unchanged. Earlier descriptions are still read when the
    // path is plain, but a path cut by a line break must be offered with no name rather than a
    // wrong one.
    const Case cases[] = {
        {"a\nb.kvr", false, "a\nb.kvr"},
        {"c\r\nd.kvr", false, "c\r\nd.kvr"},
        {"100%41 \t.kvr", false, "100%41 \t.kvr"},
        {"Моё древо.kvr", false, "Моё древо.kvr"},
        {"plain.kvr", true, "plain.kvr"},
        {"Моё.kvr", true, "Моё.kvr"},
        {"e\nf.kvr", true, nullptr},
    };
    // Each case gets its own pid from 101 upward, so entries are matched by pid rather than by
    // their position in the found list.
    int pid = 100;
    for (const Case &c : cases) {
        AutosaveEntry e;
        e.originalPath = dir.filePath(QString::fromUtf8(c.path));
        e.pid = ++pid;
        e.file =
            autosaveFileFor(dir.filePath(QStringLiteral("autosave")), e.originalPath, e.pid, 1);
        e.host = QSysInfo::machineHostName();
        e.time = QDateTime::currentDateTimeUtc();
        ASSERT_TRUE(writeAutosave(e, "chart", MessageTable()).ok());
        if (c.earlier)
            writeEarlierInfo(e.file, e.originalPath, e.pid);
    }
    const auto found =
        leftoverAutosaves(dir.filePath(QStringLiteral("autosave")), [](qint64) { return false; });
    ASSERT_EQ(found.size(), std::size(cases));
    for (const Case &c : cases) {
        // The case's position gives its pid: the first case is 101 and the seventh 107.
        const qint64 casePid = 101 + (&c - cases);
        const auto entry = std::find_if(found.begin(), found.end(),
                                        [&](const AutosaveEntry &e) { return e.pid == casePid; });
        ASSERT_NE(entry, found.end()) << c.path;
        EXPECT_EQ(entry->originalPath,
                  c.offeredAs ? dir.filePath(QString::fromUtf8(c.offeredAs)) : QString())
            << c.path;
    }
}

TEST(AutosaveInterval, EnvironmentOverridesTheStoredValue) {
    struct Case {
        const char *env;  // nullptr: unset
        int stored;
        int expected;
    };
    // An unset variable keeps the stored value and "0" turns autosave off. A value that is not a
    // number falls back to the stored 45, and a negative one is taken as 0.
    const Case cases[] = {
        {nullptr, 60, 60}, {"1", 60, 1}, {"0", 60, 0}, {"many", 45, 45}, {"-3", 60, 0},
    };
    for (const Case &c : cases) {
        if (c.env)
            qputenv("KINVARRO_AUTOSAVE_SECONDS", c.env);
        else
            qunsetenv("KINVARRO_AUTOSAVE_SECONDS");
        EXPECT_EQ(autosaveIntervalSeconds(c.stored), c.expected) << (c.env ? c.env : "unset");
    }
    // Clears the variable so later tests see the stored interval.
    qunsetenv("KINVARRO_AUTOSAVE_SECONDS");
}

class AutosaverTest : public ::testing::Test {
  public:
    // Writes two persons to family.kvr and keeps the file's bytes, so each test can check that
    // autosave never writes the user's file. Tests force copies with writeNow rather than waiting
    // out the 60-second interval.
    AutosaverTest() {
        addPerson(doc, 0, 0);
        addPerson(doc, 50, 0);
        doc.CurrentFileName = dir.filePath(QStringLiteral("family.kvr"));
        EXPECT_TRUE(WriteDocument(doc.CurrentFileName, doc).ok());
        original = fileBytes(doc.CurrentFileName);
        autosaver = std::make_unique<Autosaver>(session, folder(), 60);
    }
    QString folder() const { return dir.filePath(QStringLiteral("autosave")); }
    // One edit: element 0 moved by 5 in both directions.
    void edit() { session.moveElementsBy({0}, 5, 5); }
    // Waits for the write, so the copy is on disk once this returns.
    void writeCopy() {
        autosaver->writeNow();
        autosaver->waitForWrite();
    }

    // Members are built in this order and destroyed in reverse, so the autosaver goes before the
    // session and document it was built on, and the temporary folder goes last.
    QTemporaryDir dir;
    Document doc;
    DocumentSession session{doc};
    QByteArray original;
    std::unique_ptr<Autosaver> autosaver;
};

TEST_F(AutosaverTest, AnEditStartsTheIntervalAndTheCopyHoldsTheEditedChart) {
    // Nothing is pending until an edit, and writing the copy clears the pending state.
    EXPECT_FALSE(autosaver->pending());
    edit();
    EXPECT_TRUE(autosaver->pending());
    writeCopy();
    EXPECT_FALSE(autosaver->pending());
    const QString copy = autosaver->currentFile();
    ASSERT_TRUE(QFile::exists(copy));
    Document read;
    ASSERT_TRUE(ReadDocument(copy, read).ok());
    EXPECT_EQ(read.NodeTable[0].x, doc.NodeTable[0].x);
    EXPECT_NE(fileBytes(copy), original);
    // The user's own file is never written by autosave.
    EXPECT_EQ(fileBytes(doc.CurrentFileName), original);

    // The predicate treats this very process as gone, so its own copy is found, with the chart's
    // path and one counted edit.
    const auto offered = leftoverAutosaves(folder(), [](qint64) { return false; });
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].originalPath, doc.CurrentFileName);
    EXPECT_EQ(offered[0].changes, 1);
}

TEST_F(AutosaverTest, NothingIsWrittenWithoutUnsavedWorkOrWhenTurnedOff) {
    // Without an edit, writeNow leaves no file. With interval 0, an edit leaves nothing pending.
    writeCopy();
    EXPECT_FALSE(QFile::exists(autosaver->currentFile()));
    autosaver = std::make_unique<Autosaver>(session, folder(), 0);
    edit();
    EXPECT_FALSE(autosaver->pending());
}

TEST_F(AutosaverTest, TheCopyGoesOnSaveOnDiscardAndOnACleanEnd) {
    // Saving, starting a new chart, replacing the chart with its changes discarded, and destroying
    // the autosaver must each delete both the copy and its description.
    const std::function<void(AutosaverTest &)> endings[] = {
        [](AutosaverTest &t) { t.session.markSaved(); },
        [](AutosaverTest &t) { t.session.newDocument(); },
        [](AutosaverTest &t) {
            Document other;
            t.session.replaceDocument(other, false);
        },
        [](AutosaverTest &t) { t.autosaver.reset(); },
    };
    for (const auto &end : endings) {
        // Rebuilds the autosaver when an earlier ending destroyed it.
        if (!autosaver)
            autosaver = std::make_unique<Autosaver>(session, folder(), 60);
        Document start;
        addPerson(start, 0, 0);
        // Each round starts from a fresh one-person chart named family.kvr, so the edit gives the
        // copy unsaved work to hold.
        session.replaceDocument(start, false);
        session.fileName() = dir.filePath(QStringLiteral("family.kvr"));
        edit();
        writeCopy();
        const QString copy = autosaver->currentFile();
        ASSERT_TRUE(QFile::exists(copy));
        end(*this);
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_FALSE(QFile::exists(autosaveInfoFile(copy)));
    }
}

TEST_F(AutosaverTest, ARecoveredChartIsModifiedUnderItsNameAndSavesThereUnasked) {
    // Two edits, so the copy's x differs from the saved file's and is counted as two changes.
    edit();
    edit();
    writeCopy();
    const auto offered = leftoverAutosaves(folder(), [](qint64) { return false; });
    ASSERT_EQ(offered.size(), 1u);
    const int moved = doc.NodeTable[0].x;

    // A fresh start: another session in the state of a program just started.
    Document fresh;
    DocumentSession next(fresh);
    test::ScriptedPrompts prompts;
    FileCommands commands(next, prompts);
    // openRecovered must give a modified chart under the original name, with the edited position
    // and no undo history, and must leave the copy on disk.
    ASSERT_TRUE(commands.openRecovered(offered[0]));
    EXPECT_TRUE(next.modified());
    EXPECT_EQ(next.doc().CurrentFileName, doc.CurrentFileName);
    EXPECT_EQ(next.doc().NodeTable[0].x, moved);
    EXPECT_FALSE(next.undoStack().canUndo());
    EXPECT_TRUE(QFile::exists(offered[0].file)) << "kept until a newer copy or a save";

    // The save goes straight to the original file with no file dialog or question. The file then
    // holds both persons and the moved x.
    ASSERT_TRUE(commands.save());
    EXPECT_EQ(prompts.fileDialogs, 0);
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_EQ(elementsIn(doc.CurrentFileName), 2);
    Document saved;
    ASSERT_TRUE(ReadDocument(doc.CurrentFileName, saved).ok());
    EXPECT_EQ(saved.NodeTable[0].x, moved);
}

// A recovery window that returns its scripted choices in order and records the lines each window
// showed. Once the script runs out, it returns a default-constructed choice.
class ScriptedRecovery : public RecoveryPrompt {
  public:
    std::deque<RecoveryChoice> choices;
    std::vector<QStringList> shown;
    RecoveryChoice chooseRecovery(const QString &caption, const QString &,
                                  const QStringList &lines) override {
        EXPECT_EQ(caption, QStringLiteral("Восстановление"));
        shown.push_back(lines);
        if (choices.empty())
            return {};
        const RecoveryChoice c = choices.front();
        choices.pop_front();
        return c;
    }
};

TEST(RecoveryOffer, DiscardRemovesACopyLaterKeepsThemRecoverOpensOne) {
    using A = RecoveryChoice::Action;
    struct Case {
        std::vector<RecoveryChoice> choices;
        bool recovered;
        int windowsShown;
        std::vector<bool> left;  // per copy "a", "b", "c" (newest first)
    };
    // Copies a, b and c were written 0, 60 and 120 seconds ago, with 1, 2 and 3 changes. A
    // choice's index refers to the list shown in that window, so after discarding a, Recover 0
    // picks b.
    const Case cases[] = {
        {{{A::Later, 0}}, false, 1, {true, true, true}},
        {{{A::Discard, 1}, {A::Later, 0}}, false, 2, {true, false, true}},
        // The recovered copy stays until a newer one is written or the chart saved.
        {{{A::Discard, 0}, {A::Recover, 0}}, true, 2, {false, true, true}},
        {{{A::Discard, 0}, {A::Discard, 0}, {A::Discard, 0}}, false, 3, {false, false, false}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        Document chart;
        addPerson(chart, 0, 0);
        QByteArray bytes;
        ASSERT_TRUE(writeNativeDocument(chart, bytes).ok());
        const char *names[] = {"a", "b", "c"};
        std::vector<AutosaveEntry> leftovers;
        for (int i = 0; i < 3; ++i) {
            AutosaveEntry e;
            e.file = dir.filePath(QString::fromLatin1(names[i]) + ".kvr");
            e.originalPath = dir.filePath(QStringLiteral("charts/") + names[i] + ".kvr");
            e.pid = 1;
            e.time = QDateTime::currentDateTimeUtc().addSecs(-60 * i);
            e.changes = i + 1;
            ASSERT_TRUE(writeAutosave(e, bytes, MessageTable()).ok());
            leftovers.push_back(e);
        }
        Document doc;
        DocumentSession session(doc);
        test::ScriptedPrompts prompts;
        FileCommands commands(session, prompts);
        // offerRecovery receives the leftovers directly, so their pid and host play no part here.
        Autosaver autosaver(session, dir.filePath(QStringLiteral("autosave")), 60);
        ScriptedRecovery window;
        window.choices.assign(c.choices.begin(), c.choices.end());
        EXPECT_EQ(offerRecovery(leftovers, window, commands, autosaver, session.messages()),
                  c.recovered);
        EXPECT_EQ(int(window.shown.size()), c.windowsShown);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(QFile::exists(leftovers[std::size_t(i)].file), c.left[std::size_t(i)]) << i;
        // The first window lists all three copies. Its second line names b.kvr and ends with b's
        // count of 2 changes.
        ASSERT_EQ(window.shown[0].size(), 3);
        EXPECT_TRUE(window.shown[0][1].startsWith(QStringLiteral("b.kvr")));
        EXPECT_TRUE(window.shown[0][1].endsWith(QStringLiteral("2")));
        if (c.recovered) {
            EXPECT_TRUE(session.modified());
            EXPECT_EQ(session.doc().CurrentFileName, leftovers[1].originalPath);
        }
    }
}

// A program just started after a crash, with what it takes to recover.
struct FreshStart {
    // Members are built in declaration order, so the session exists before the autosaver receives
    // it.
    explicit FreshStart(const QString &folder) : autosaver(session, folder, 60) {}
    /// Recovers the only leftover copy in `folder`; the line the window showed.
    QString recoverOnly(const QString &folder) {
        // Every process counts as gone and exactly one copy is expected, which the scripted window
        // recovers. Returns the first line of the first window, or an empty string if no window
        // was shown.
        const auto leftovers = leftoverAutosaves(folder, [](qint64) { return false; });
        EXPECT_EQ(leftovers.size(), 1u);
        ScriptedRecovery window;
        window.choices = {{RecoveryChoice::Action::Recover, 0}};
        EXPECT_TRUE(offerRecovery(leftovers, window, commands, autosaver, session.messages()));
        return window.shown.empty() ? QString() : window.shown[0].value(0);
    }

    Document doc;
    DocumentSession session{doc};
    test::ScriptedPrompts prompts;
    FileCommands commands{session, prompts};
    Autosaver autosaver;
};

// A crash leaves the copy behind: it is put back after `cleanEnd`, which removes it.
void leaveBehind(const QString &copy, const std::function<void()> &cleanEnd) {
    // Reads both files before cleanEnd deletes them, then writes them back, leaving what a crash
    // without a clean end would leave.
    const QByteArray chart = fileBytes(copy);
    const QByteArray info = fileBytes(autosaveInfoFile(copy));
    cleanEnd();
    for (const auto &[path, bytes] :
         {std::pair{copy, chart}, std::pair{autosaveInfoFile(copy), info}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

// Returns -1 when the file cannot be read or holds no element.
int firstX(const QString &path) {
    Document read;
    return ReadDocument(path, read).ok() && read.NodeTable.NodeCount() > 0 ? read.NodeTable[0].x
                                                                           : -1;
}

TEST_F(AutosaverTest, ARecoveredCopyStaysUntilANewerOneIsWrittenOrTheChartSaved) {
    // The recovered copy must go either when the new run writes a copy of its own or when it saves
    // the chart.
    const std::function<void(FreshStart &)> endings[] = {
        [](FreshStart &next) {
            next.autosaver.writeNow();
            next.autosaver.waitForWrite();
        },
        [](FreshStart &next) { ASSERT_TRUE(next.commands.save()); },
    };
    for (const auto &end : endings) {
        // The copy a run that was killed left: named after its own process.
        edit();
        // The copy is written by hand as pid 1 on this host, not by an Autosaver, like one a
        // killed run left.
        AutosaveEntry crashed;
        crashed.originalPath = doc.CurrentFileName;
        crashed.pid = 1;
        crashed.file = autosaveFileFor(folder(), crashed.originalPath, crashed.pid, 1);
        crashed.host = QSysInfo::machineHostName();
        crashed.time = QDateTime::currentDateTimeUtc();
        QByteArray bytes;
        ASSERT_TRUE(writeNativeDocument(doc, bytes).ok());
        ASSERT_TRUE(writeAutosave(crashed, bytes, MessageTable()).ok());
        const QString copy = crashed.file;
        FreshStart next(folder());
        next.recoverOnly(folder());
        ASSERT_TRUE(QFile::exists(copy)) << "a second crash now would lose the work";
        // The copy is this run's now: another window started meanwhile does not offer it,
        // but once this run too ends without a clean end it is offered again.
        EXPECT_TRUE(leftoverAutosaves(folder(), programRunning).empty());
        const auto again = leftoverAutosaves(folder(), [](qint64) { return false; });
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].file, copy);
        EXPECT_EQ(again[0].originalPath, doc.CurrentFileName);
        end(next);
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_FALSE(QFile::exists(autosaveInfoFile(copy)));
        const auto left = leftoverAutosaves(folder(), [](qint64) { return false; });
        // After a newer copy the chart is still modified and that copy is found; after a save
        // nothing is left.
        EXPECT_EQ(left.size(), next.session.modified() ? 1u : 0u);
        // Removes the new run's copy and marks the fixture's chart saved, so the next round starts
        // clean.
        next.autosaver.discard();
        session.markSaved();
    }
}

TEST_F(AutosaverTest, ARecoveredChartWhoseFileWasWrittenSinceSaysSoAndAsksBeforeSaving) {
    enum class Disk { Unchanged, Written, WrittenEarlierDescription };
    struct Case {
        Disk disk;
        std::deque<Answer> answers;
        bool saved;  // else the file keeps what the other program wrote
    };
    const Case cases[] = {
        {Disk::Unchanged, {}, true},
        {Disk::Written, {Answer::Yes}, true},
        {Disk::Written, {Answer::No}, false},
        {Disk::WrittenEarlierDescription, {Answer::No}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        // Each case first puts the fixture's chart back on disk, replacing whatever an earlier
        // case wrote.
        ASSERT_TRUE(WriteDocument(doc.CurrentFileName, doc).ok());
        int workX = 0;
        {
            // A run opens the chart, works on it and is killed after the copy.
            Document opened;
            DocumentSession crashed(opened);
            test::ScriptedPrompts prompts;
            FileCommands commands(crashed, prompts);
            commands.openPath(doc.CurrentFileName);
            Autosaver copying(crashed, folder(), 60);
            crashed.moveElementsBy({0}, 7, 0);
            // workX is the position the killed run reached: element 0 moved 7 from the chart on
            // disk.
            workX = opened.NodeTable[0].x;
            copying.writeNow();
            copying.waitForWrite();
            const QString copy = copying.currentFile();
            // discard deletes the copy, and leaveBehind writes it back as a killed run would leave
            // it.
            leaveBehind(copy, [&] { copying.discard(); });
            if (c.disk == Disk::WrittenEarlierDescription) {
                // An earlier description has no state of the file, only the copy's time.
                QFile info(autosaveInfoFile(copy));
                ASSERT_TRUE(info.open(QIODevice::WriteOnly));
                info.write("Path=" + doc.CurrentFileName.toUtf8() +
                           "\nPid=1\nHost=" + QSysInfo::machineHostName().toUtf8() + "\nTime=" +
                           QDateTime::currentDateTimeUtc()
                               .addSecs(-3600)
                               .toString(Qt::ISODate)
                               .toLatin1() +
                           "\nChanges=1\n");
            }
        }
        if (c.disk != Disk::Unchanged) {
            // Another program writes the chart after the work began.
            Document other;
            // The other chart has five persons, the first at x 1000, which tells its file apart
            // from the recovered work.
            for (int i = 0; i < 5; ++i)
                addPerson(other, 1000 + i * 40, 0);
            ASSERT_TRUE(WriteDocument(doc.CurrentFileName, other).ok());
        }
        FreshStart next(folder());
        const MessageTable &m = next.session.messages();
        const QString line = next.recoverOnly(folder());
        // The note with an empty argument is what the recovery line must end with when the file
        // was written after the work began.
        const QString note = m.text(Msg::mRecoveryChartChanged).arg(QString());
        EXPECT_EQ(line.endsWith(note), c.disk != Disk::Unchanged) << line.toStdString();
        next.prompts.answers = c.answers;
        EXPECT_EQ(next.commands.save(), c.saved);
        // The save asks exactly as many questions as the case has answers: none when the file is
        // unchanged, one otherwise.
        ASSERT_EQ(next.prompts.asked.size(), qsizetype(c.answers.size()));
        if (!c.answers.empty()) {
            EXPECT_EQ(next.prompts.asked[0],
                      m.text(Msg::mKinvarro) + '|' +
                          m.text(Msg::mChartChangedOnDisk).arg(doc.CurrentFileName));
        }
        // No: the Save As dialog, cancelled here.
        EXPECT_EQ(next.prompts.fileDialogs, c.saved ? 0 : 1);
        // A save puts the recovered x in the file. After No, the file keeps the other chart's
        // first person at 1000.
        EXPECT_EQ(firstX(doc.CurrentFileName), c.saved ? workX : 1000);
        // Deletes the new run's copy so the next case finds only its own leftover.
        next.autosaver.discard();
    }
}

TEST_F(AutosaverTest, ARecoveredChartSavesOnlyToItsOwnFileUnasked) {
    // Runs once with a new description and once with an earlier one, which cuts the path at its
    // line break.
    for (const bool earlierDescription : {false, true}) {
        SCOPED_TRACE(earlierDescription);
        // A chart whose path holds a line break, and the file its first line names.
        const QString broken = dir.filePath(QStringLiteral("a\nb.kvr"));
        const QString firstLine = dir.filePath(QStringLiteral("a"));
        // A file named after the path's first line holds other bytes. A save that followed the cut
        // path would land there, so it must stay unchanged.
        ASSERT_TRUE(WriteDocument(broken, doc).ok());
        {
            QFile other(firstLine);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("another file");
        }
        session.fileName() = broken;
        edit();
        writeCopy();
        const QString copy = autosaver->currentFile();
        // The fixture session's markSaved is the clean end that deletes the copy before
        // leaveBehind puts it back.
        leaveBehind(copy, [&] { session.markSaved(); });
        if (earlierDescription)
            writeEarlierInfo(copy, broken, 1);
        // The chart's x before recovery, which must remain when the save is cancelled.
        const int before = firstX(broken);

        FreshStart next(folder());
        next.recoverOnly(folder());
        // Without a name that is surely the chart's, Save asks for one: cancelled here.
        EXPECT_EQ(next.commands.save(), !earlierDescription);
        EXPECT_EQ(next.prompts.fileDialogs, earlierDescription ? 1 : 0);
        EXPECT_EQ(fileBytes(firstLine), QByteArray("another file"));
        // With the new description the chart with the broken path receives the recovered x. With
        // the earlier one it keeps its old x.
        EXPECT_EQ(firstX(broken), earlierDescription ? before : doc.NodeTable[0].x);
        next.autosaver.discard();
    }
}

}  // namespace
