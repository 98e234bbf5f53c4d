/*
 * Checks the lock file that marks a chart as open: its place beside the chart, which existing
 * locks make acquire refuse and which it takes over, when breakLock removes a lock, and what
 * release and a move leave on disk. Lock files are written by hand as three lines (process id,
 * host, user) and read back through ChartLock::readHolder. acquire returns a holder only when it
 * refuses. An empty optional means the lock was taken or, where no file can be made, simply not
 * held.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "persistence/chart_lock.h"
#include "test_support.h"

using namespace kinvarro;

namespace {

// ASSERT in a void helper ends only the helper, so a failed open leaves the calling test running
// without this lock file.
void writeLock(const QString &path, const QByteArray &text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Runs a command to its end so that its id no longer names a running process. Returns 0 when
// processId gives none, and the case table then falls back to the out-of-range id.
qint64 finishedProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForFinished();
    return process.processId() > 0 ? process.processId() : 0;
}

// For pid 42 on host "h" this gives "42\nh\nsomeone\n".
QByteArray lockText(qint64 pid, const QString &host) {
    return QByteArray::number(pid) + '\n' + host.toUtf8() + "\nsomeone\n";
}

TEST(ChartLock, IsTakenRefusedOrTakenOver) {
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("family.kvr"));
    const QString lockPath = ChartLock::lockPathFor(chart);
    // For family.kvr the lock is .~lock.family.kvr# in the same folder.
    EXPECT_EQ(lockPath, dir.filePath(QStringLiteral(".~lock.family.kvr#")));
    const QString host = QSysInfo::machineHostName();
    // A child that runs this test's executable is another window of the program.
    const test::ForkedChild window(test::ForkedChild::State::Running);
    const test::ForkedChild zombie(test::ForkedChild::State::Ended);
    // A live process of another program that got the id of a window since.
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    // A finished child's id runs no process; an id beyond any the system gives neither.
    const qint64 dead = finishedProcessId();
    struct Case {
        const char *what;
        QByteArray existing;  ///< empty: no lock file
        qint64 refusedBy;     ///< 0: the lock is taken
    };
    // Only a live copy of this executable on this host, or any holder on another host, refuses.
    // Every other holder is stale and is replaced by this process.
    const Case cases[] = {
        {"no lock", {}, 0},
        {"another window here", lockText(window.pid(), host), window.pid()},
        {"a process on another host", lockText(other.processId(), host + QStringLiteral("-other")),
         other.processId()},
        {"another program with the id now", lockText(other.processId(), host), 0},
        {"an ended window not reaped yet", lockText(zombie.pid(), host), 0},
        {"a dead process here", lockText(dead > 0 ? dead : 0x7ffffff0, host), 0},
        {"a process id no system gives", lockText(0x7ffffff0, host), 0},
        {"this process", lockText(QCoreApplication::applicationPid(), host), 0},
        {"an unreadable lock", QByteArray("garbage"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool refused = c.refusedBy != 0;
        // Each case starts without the previous case's lock file.
        QFile::remove(lockPath);
        if (!c.existing.isEmpty())
            writeLock(lockPath, c.existing);
        ChartLock lock;
        const std::optional<LockHolder> holder = lock.acquire(chart);
        EXPECT_EQ(holder.has_value(), refused);
        EXPECT_EQ(lock.held(), !refused);
        const std::optional<LockHolder> written = ChartLock::readHolder(lockPath);
        // Either way a lock file stays after acquire: the refusing holder's or this process's own.
        ASSERT_TRUE(written.has_value());
        if (refused) {
            EXPECT_EQ(holder->pid, c.refusedBy);
            lock.release();
            EXPECT_TRUE(QFile::exists(lockPath)) << "another's lock stays";
        } else {
            EXPECT_EQ(written->pid, QCoreApplication::applicationPid());
            EXPECT_EQ(written->host, host);
            lock.release();
            EXPECT_FALSE(QFile::exists(lockPath));
        }
    }
    other.kill();
    other.waitForFinished();
}

// breakLock must match both id and host: a wrong host and then a wrong id leave the file, and only
// the exact holder removes it.
TEST(ChartLock, IsBrokenOnlyWhenItStillNamesTheWindowThatIsGone) {
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("family.kvr"));
    const QString lockPath = ChartLock::lockPathFor(chart);
    const QString elsewhere = QSysInfo::machineHostName() + QStringLiteral("-other");
    writeLock(lockPath, lockText(4321, elsewhere));
    ChartLock::breakLock(chart, LockHolder{4321, QStringLiteral("third-machine")});
    ChartLock::breakLock(chart, LockHolder{1234, elsewhere});
    EXPECT_EQ(ChartLock::readHolder(lockPath)->pid, 4321) << "another holder's lock stays";
    ChartLock::breakLock(chart, LockHolder{4321, elsewhere});
    EXPECT_FALSE(QFile::exists(lockPath));
    ChartLock lock;
    EXPECT_FALSE(lock.acquire(chart).has_value());
}

TEST(ChartLock, ReleasesOnlyWhatIsStillItsOwn) {
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("family.kvr"));
    ChartLock first;
    ASSERT_FALSE(first.acquire(chart).has_value());
    // The same process opens the chart again: the new lock takes over, and letting
    // the old one go leaves the new one in place.
    ChartLock second;
    ASSERT_FALSE(second.acquire(chart).has_value());
    // Both locks name this process and host, yet releasing the first must leave the file the
    // second wrote.
    first.release();
    EXPECT_TRUE(QFile::exists(ChartLock::lockPathFor(chart)));
    {
        // The move leaves second not holding, so only moved releases, at the end of this block,
        // and that removes the file.
        ChartLock moved = std::move(second);
        EXPECT_FALSE(second.held());
    }
    EXPECT_FALSE(QFile::exists(ChartLock::lockPathFor(chart)));
    // A folder that takes no file leaves the chart unlocked, not refused.
    ChartLock nowhere;
    EXPECT_FALSE(nowhere.acquire(dir.filePath(QStringLiteral("gone/family.kvr"))).has_value());
    EXPECT_FALSE(nowhere.held());
}

}  // namespace
