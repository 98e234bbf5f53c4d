/*
 * Opens a path for reading only when it names a regular file, and never blocks on pipes or
 * devices. Both public overloads share openRegular. The second turns its three outcomes into a
 * message, and it uses NameLostInDecoding to tell a name the system could not be given from a file
 * that is really missing.
 */
#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>

#include "settings/message_table.h"

namespace kinvarro {
namespace {

enum class Opening { Opened, NotRegular, Failed };

// `error` is the system's error number when opening fails.
Opening openRegular(const QString &path, QFile &file, int &error) {
    // O_NONBLOCK keeps open() from waiting for a writer on a named pipe; O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return Opening::Failed;
    }
    // Checked on the opened file: the name may have been replaced meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return Opening::NotRegular;
    }
    // With AutoCloseHandle the QFile owns the descriptor from here on and closes it; only when
    // this open fails is it closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = EIO;
        ::close(fd);
        return Opening::Failed;
    }
    return Opening::Opened;
}

}  // namespace

bool OpenRegularFile(const QString &path, QFile &file) {
    int error = 0;
    return openRegular(path, file, error) == Opening::Opened;
}

bool OpenRegularFile(const QString &path, QFile &file, const MessageTable &messages, QString &why) {
    int error = 0;
    switch (openRegular(path, file, error)) {
        case Opening::Opened:
            return true;
        case Opening::NotRegular:
            why = messages.text(Msg::mNotARegularFile);
            return false;
        case Opening::Failed:
            // ENOENT for a name holding replacement characters means the name could not be passed
            // to the system, not that the file is gone.
            why = error == ENOENT && NameLostInDecoding(path) ? messages.text(Msg::mNameNotUtf8)
                                                              : qt_error_string(error);
            return false;
    }
    // Reached only for a value outside the three outcomes.
    return false;
}

bool NameLostInDecoding(const QString &path) {
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
}

}  // namespace kinvarro
