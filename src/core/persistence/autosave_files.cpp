#include "persistence/autosave_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>
#include <optional>

#include "common/regular_file.h"
#include "settings/write_cause.h"

namespace kinvarro {
namespace {

const QString kInfoSuffix = QStringLiteral(".info");

QString pathHash(const QString &path) {
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

// Keeps letters and digits of any script; everything else a file system or a
// shell could mind becomes "_".
QString safeName(const QString &name) {
    QString safe;
    for (const QChar c : name.left(60))
        safe += c.isLetterOrNumber() ? c : QChar(u'_');
    return safe.isEmpty() ? QStringLiteral("chart") : safe;
}

// A copy is named after its document: the name's start, up to the process,
// tells which document a copy was made of.
QString copyStem(const QString &originalPath) {
    if (originalPath.isEmpty())
        return QStringLiteral("untitled");
    const QString absolute = QFileInfo(originalPath).absoluteFilePath();
    return safeName(QFileInfo(absolute).completeBaseName()) + QLatin1Char('-') + pathHash(absolute);
}

// Line breaks, other control bytes and "%" itself as "%XX": any path survives
// its line, and the usual ones stay readable.
QByteArray escapeLine(const QByteArray &bytes) {
    QByteArray escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '%')
            escaped += '%' + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        else
            escaped += c;
    }
    return escaped;
}

Status saveBytes(const QString &path, const QByteArray &bytes, const MessageTable &messages) {
    ClearSystemCause();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !CommitSave(file))
        return Status::failure(path + QStringLiteral(": ") + WriteCause(messages, file));
    return Status::success();
}

}  // namespace

QString autosaveFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Kinvarro/autosave");
}

QString autosaveFileFor(const QString &folder, const QString &originalPath, qint64 pid,
                        int serial) {
    const QString stem = folder + QLatin1Char('/') + copyStem(originalPath);
    if (originalPath.isEmpty())
        return stem + QStringLiteral("-%1-%2.kvr").arg(pid).arg(serial);
    // The process is part of the name: a copy that an ended process left, and
    // the user put off, is never written over by a later run's edits.
    return stem + QStringLiteral("-%1.kvr").arg(pid);
}

QString autosaveInfoFile(const QString &autosaveFile) {
    return autosaveFile + kInfoSuffix;
}

Status writeAutosave(const AutosaveEntry &entry, const QByteArray &chart,
                     const MessageTable &messages) {
    QDir().mkpath(QFileInfo(entry.file).absolutePath());
    if (Status st = saveBytes(entry.file, chart, messages); !st)
        return st;
    return writeAutosaveInfo(entry, messages);
}

Status writeAutosaveInfo(const AutosaveEntry &entry, const MessageTable &messages) {
    // The description is plain "key=value" lines, so that a user can read it.
    // Earlier ones kept the path unescaped under "Path".
    QByteArray info;
    info += "EscapedPath=" + escapeLine(entry.originalPath.toUtf8()) + '\n';
    info += "Pid=" + QByteArray::number(entry.pid) + '\n';
    info += "Host=" + entry.host.toUtf8() + '\n';
    info += "Time=" + entry.time.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    info += "Changes=" + QByteArray::number(entry.changes) + '\n';
    if (entry.base.known()) {
        info += "BaseSize=" + QByteArray::number(entry.base.size) + '\n';
        info += "BaseTime=" + QByteArray::number(entry.base.modifiedMs) + '\n';
    }
    return saveBytes(autosaveInfoFile(entry.file), info, messages);
}

void removeAutosave(const QString &autosaveFile) {
    QFile::remove(autosaveInfoFile(autosaveFile));
    QFile::remove(autosaveFile);
}

std::vector<AutosaveEntry> leftoverAutosaves(const QString &folder,
                                             const std::function<bool(qint64)> &running) {
    std::vector<AutosaveEntry> found;
    const QString host = QSysInfo::machineHostName();
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.kvr.info")}, QDir::Files)) {
        QFile info(dir.filePath(name));
        // A description is a few short lines; anything larger is no description of ours.
        if (info.size() > 64 * 1024 || !OpenRegularFile(info.fileName(), info))
            continue;
        AutosaveEntry entry;
        entry.file = dir.filePath(name.chopped(kInfoSuffix.size()));
        if (!QFileInfo(entry.file).isFile())
            continue;
        std::optional<QString> escapedPath;
        bool sizeKnown = false;
        bool timeKnown = false;
        for (const QByteArray &line : info.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq < 0)
                continue;
            const QByteArray key = line.left(eq);
            const QByteArray raw = line.mid(eq + 1);
            const QString value = QString::fromUtf8(raw);
            if (key == "EscapedPath")
                escapedPath = QString::fromUtf8(QByteArray::fromPercentEncoding(raw));
            else if (key == "Path")
                entry.originalPath = value;
            else if (key == "Pid")
                entry.pid = value.toLongLong();
            else if (key == "Host")
                entry.host = value;
            else if (key == "Time")
                entry.time = QDateTime::fromString(value, Qt::ISODate);
            else if (key == "Changes")
                entry.changes = std::max(0, value.toInt());
            else if (key == "BaseSize")
                entry.base.size = raw.toLongLong(&sizeKnown);
            else if (key == "BaseTime")
                entry.base.modifiedMs = raw.toLongLong(&timeKnown);
        }
        if (escapedPath)
            entry.originalPath = *escapedPath;
        if (!sizeKnown || !timeKnown || entry.base.size < 0)
            entry.base = {};
        // An earlier description of a path with a line break kept only the path's
        // first line: the name of another file, which a save must not write unasked.
        if (!QFileInfo(entry.file)
                 .fileName()
                 .startsWith(copyStem(entry.originalPath) + QLatin1Char('-')))
            entry.originalPath.clear();
        // A copy another machine's process writes (a shared home) is that machine's to offer.
        if (entry.host != host || running(entry.pid))
            continue;
        if (!entry.time.isValid())
            entry.time = QFileInfo(entry.file).lastModified();
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(),
              [](const AutosaveEntry &a, const AutosaveEntry &b) { return a.time > b.time; });
    return found;
}

bool chartChangedSinceCopy(const AutosaveEntry &entry) {
    const FileStamp now = StampOf(entry.originalPath);
    // No file: a save takes nothing from anybody.
    if (!now.known())
        return false;
    if (entry.base.known())
        return now != entry.base;
    // An earlier description tells only when the copy was made, to the second.
    return entry.time.isValid() && now.modifiedMs / 1000 > entry.time.toSecsSinceEpoch();
}

}  // namespace kinvarro
