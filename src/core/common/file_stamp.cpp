/*
 * Reads a path's current size and modification time; an empty path or a path that is not a regular
 * file gives the unknown stamp.
 */
#include "common/file_stamp.h"

#include <QDateTime>
#include <QFileInfo>

namespace kinvarro {

FileStamp StampOf(const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

}  // namespace kinvarro
