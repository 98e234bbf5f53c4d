/*
 * Creates, reads and removes the hidden lock file beside a chart that marks which process has it
 * open. writeNew creates the file only when none exists and writes three lines: the process id,
 * the host name and a random token. readContent parses those lines back. acquire tries to create
 * the file; when one already exists, the holder it names decides whether to give up or remove the
 * file and try once more. release and breakLock remove a file only while its token, or its holder,
 * still matches.
 */
#include "persistence/chart_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

#include "common/regular_file.h"
#include "persistence/program_process.h"

namespace kinvarro {
namespace {

// A lock file is three short lines; anything longer is not one of ours.
constexpr qint64 kLargestLockFile = 512;

// The parsed lock file. The token is compared only by release, to tell this lock from a later one.
struct LockContent {
    LockHolder holder;
    QString token;
};

std::optional<LockContent> readContent(const QString &lockPath) {
    QFile file(lockPath);
    // A missing, non-regular or oversized file reads as no content, and the read itself is capped
    // at the same size.
    if (!OpenRegularFile(lockPath, file) || file.size() > kLargestLockFile)
        return std::nullopt;
    const QList<QByteArray> lines = file.read(kLargestLockFile).split('\n');
    // The writer ends every line with "\n", so "123\nhost\ntoken\n" splits into four parts; fewer
    // than three means the file was cut short.
    if (lines.size() < 3)
        return std::nullopt;
    bool ok = false;
    const qint64 pid = lines[0].trimmed().toLongLong(&ok);
    // An unparsable id, or one of zero or below, names no process.
    if (!ok || pid <= 0)
        return std::nullopt;
    return LockContent{{pid, QString::fromUtf8(lines[1].trimmed())},
                       QString::fromLatin1(lines[2].trimmed())};
}

bool writeNew(const QString &lockPath, const QString &token) {
    QFile file(lockPath);
    // NewOnly makes the open fail when the file exists, so creating the file is the one test that
    // settles which window wins.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n' + token.toLatin1() + '\n';
    if (file.write(text) == text.size() && file.flush())
        return true;
    // A partial write is removed, so no broken lock is left behind.
    file.close();
    file.remove();
    return false;
}

}  // namespace

ChartLock::~ChartLock() {
    release();
}

ChartLock::ChartLock(ChartLock &&other) noexcept
    : path_(std::move(other.path_)), token_(std::move(other.token_)) {
    // Cleared so that the moved-from object's destructor releases nothing.
    other.path_.clear();
}

ChartLock &ChartLock::operator=(ChartLock &&other) noexcept {
    if (this != &other) {
        // The lock held before the assignment is given up first.
        release();
        path_ = std::move(other.path_);
        token_ = std::move(other.token_);
        other.path_.clear();
    }
    return *this;
}

QString ChartLock::lockPathFor(const QString &chartPath) {
    const QFileInfo chart(chartPath);
    // "/home/a/tree.kvr" gives "/home/a/.~lock.tree.kvr#".
    return chart.absolutePath() + QStringLiteral("/.~lock.") + chart.fileName() + QLatin1Char('#');
}

std::optional<LockHolder> ChartLock::readHolder(const QString &lockPath) {
    if (std::optional<LockContent> content = readContent(lockPath))
        return content->holder;
    return std::nullopt;
}

std::optional<LockHolder> ChartLock::acquire(const QString &chartPath) {
    release();
    const QString lockPath = lockPathFor(chartPath);
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Twice at most: a stale lock is removed and the file made anew, so that of
    // two windows taking over at once only one gets it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (writeNew(lockPath, token)) {
            path_ = lockPath;
            token_ = token;
            return std::nullopt;
        }
        // Creation failed, yet no file is there: the folder refuses writes, and the chart is
        // treated as unlocked.
        if (!QFileInfo::exists(lockPath))
            return std::nullopt;  // the folder takes no lock
        const std::optional<LockContent> content = readContent(lockPath);
        if (content) {
            const LockHolder &holder = content->holder;
            const bool ours = holder.pid == QCoreApplication::applicationPid();
            const bool sameHost = holder.host == QSysInfo::machineHostName();
            // A holder on another host is always reported, because programRunning cannot look at
            // that machine.
            if (!sameHost || (!ours && programRunning(holder.pid)))
                return holder;
        }
        // A lock of this process, of a dead one, or unreadable: taken over.
        QFile::remove(lockPath);
    }
    // Reached when the second creation also failed; the chart stays unlocked and no holder is
    // reported.
    return std::nullopt;
}

void ChartLock::breakLock(const QString &chartPath, const LockHolder &gone) {
    const QString lockPath = lockPathFor(chartPath);
    const std::optional<LockContent> content = readContent(lockPath);
    // Pid and host are compared again, so a lock that another window took after the user's answer
    // is left alone.
    if (content && content->holder.pid == gone.pid && content->holder.host == gone.host)
        QFile::remove(lockPath);
}

void ChartLock::release() {
    if (path_.isEmpty())
        return;
    const std::optional<LockContent> content = readContent(path_);
    // The token check leaves alone a lock that was removed and then made anew by another window or
    // by another ChartLock of this process.
    if (content && content->token == token_)
        QFile::remove(path_);
    path_.clear();
    token_.clear();
}

}  // namespace kinvarro
