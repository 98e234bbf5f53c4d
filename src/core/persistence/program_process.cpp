#include "persistence/program_process.h"

#include <limits.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <cerrno>

namespace kinvarro {
namespace {

// What /proc tells of a process: the file name of its program (empty when
// another user's process hides it), its short name and whether it has ended.
struct ProcessView {
    QByteArray program;
    QByteArray shortName;
    bool ended = false;
};

QByteArray programName(const QByteArray &procEntry) {
    char target[PATH_MAX];
    const ssize_t length = ::readlink((procEntry + "/exe").constData(), target, sizeof target);
    if (length <= 0)
        return {};
    QByteArray path(target, length);
    // A program replaced on disk while it runs (an update) still is this program.
    const QByteArray deleted(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return path.mid(path.lastIndexOf('/') + 1);
}

ProcessView look(const QByteArray &procEntry) {
    ProcessView view;
    view.program = programName(procEntry);
    // "pid (short name) state ...": the name may hold spaces and parentheses.
    QFile stat(QString::fromLatin1(procEntry + "/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return view;
    const QByteArray line = stat.read(1024);
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open || close + 2 >= line.size())
        return view;
    view.shortName = line.mid(open + 1, close - open - 1);
    view.ended = line[close + 2] == 'Z' || line[close + 2] == 'X';
    return view;
}

}  // namespace

bool programRunning(qint64 pid) {
    // An id the system's type cannot hold would name another process once cut.
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const ProcessView theirs = look("/proc/" + QByteArray::number(pid));
    if (theirs.ended)
        return false;
    const ProcessView ours = look("/proc/self");
    // By file name, so that an installed program and a build of it see each
    // other; another user's process shows its short name only.
    if (!theirs.program.isEmpty() && !ours.program.isEmpty())
        return theirs.program == ours.program;
    if (!theirs.shortName.isEmpty() && !ours.shortName.isEmpty())
        return theirs.shortName == ours.shortName;
    return true;
}

}  // namespace kinvarro
