#pragma once

#include <QFile>
#include <QString>

namespace kinvarro {

class MessageTable;

/// Opens `path` for reading only when it is a regular file, without ever
/// waiting: a named pipe or a device named like a picture or a comment would
/// otherwise block open() or read() for ever. False for anything else.
bool OpenRegularFile(const QString &path, QFile &file);

/// The same for a file the user named: on failure `why` says, in the
/// interface's language, that it is no regular file, that its name cannot be
/// given to the system, or the system's reason.
bool OpenRegularFile(const QString &path, QFile &file, const MessageTable &messages, QString &why);

/// Whether `path` was decoded from a name whose bytes are not UTF-8: Qt put
/// replacement characters in their place, so the system knows no such file.
bool NameLostInDecoding(const QString &path);

}  // namespace kinvarro
