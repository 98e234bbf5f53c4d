#pragma once

#include <QString>

namespace kinvarro {

/// A file's size and modification time at one moment: a file written since
/// shows another stamp.
struct FileStamp {
    qint64 size = -1;       ///< -1: no file, or not known
    qint64 modifiedMs = 0;  ///< milliseconds since the epoch

    bool known() const { return size >= 0; }
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

/// The stamp of `path` now; an unknown one when it is no regular file.
FileStamp StampOf(const QString &path);

}  // namespace kinvarro
