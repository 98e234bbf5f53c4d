#include "settings/language_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

#include "common/regular_file.h"
#include "render/picture_file.h"
#include "render/picture_limits.h"

namespace kinvarro {
namespace {

// Names compare as Windows compares them, without case; the exact spelling breaks
// ties so that the order never depends on the file system.
bool byFileName(const QString &a, const QString &b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// The entry of `files` named `wanted`, preferring the exact spelling; empty when none.
QString findFile(const QStringList &files, const QString &wanted) {
    if (files.contains(wanted))
        return wanted;
    for (const QString &file : files) {
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return file;
    }
    return QString();
}

bool fitsFlag(QSize size) {
    return size.isValid() && size.width() <= kMaxFlagSide && size.height() <= kMaxFlagSide;
}

// A flag is read like any picture from elsewhere: a pipe in the folder would
// block the start for ever, and a GIF's canvas can be wider than the frame
// its reader reports.
QImage loadFlag(const QString &path) {
    QFile file;
    if (!OpenPictureFile(path, file))
        return QImage();
    QImageReader reader(&file);
    reader.setAllocationLimit(kImageAllocationLimitMb);
    if (!fitsFlag(reader.size()))
        return QImage();
    const QImage flag = reader.read();
    return fitsFlag(flag.size()) ? flag : QImage();
}

// The language's name for itself; `fallback` when the file does not say. Only a
// regular file is read: a pipe in the folder would block the start for ever.
QString ownNameOf(const QString &path, const QString &fallback) {
    QFile file;
    if (!OpenRegularFile(path, file))
        return fallback;
    const QByteArray bytes = file.read(IniFile::kMaxFileSize + 1);
    if (bytes.size() > IniFile::kMaxFileSize)
        return fallback;
    QString own = IniFile::fromBytes(bytes).readString(u"Language", u"Name", QString());
    own.removeIf([](QChar c) { return !c.isPrint() && c != u' '; });
    own = own.simplified();
    return own.isEmpty() ? fallback : own;
}

// Bytes no text file holds: controls other than tab, line ends and the old end-of-file mark.
bool isBinary(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\x1A';
}

// What is wrong with the content of a language file, worded with the line it is on.
QString contentProblem(const QByteArray &bytes, const MessageTable &messages) {
    int lineNumber = 1;
    qsizetype lineStart = 0;
    while (lineStart < bytes.size()) {
        qsizetype lineEnd = bytes.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = bytes.size();
        const QByteArrayView line = QByteArrayView(bytes).sliced(lineStart, lineEnd - lineStart);
        if (std::any_of(line.begin(), line.end(), isBinary))
            return messages.text(Msg::mLanguageFileBinary).arg(lineNumber);
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.startsWith('[') && !trimmed.contains(']'))
            return messages.text(Msg::mLanguageFileUnclosedSection).arg(lineNumber);
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    return QString();
}

}  // namespace

QString LoadLanguageFile(const QString &path, IniFile &file, const MessageTable &messages) {
    file = IniFile();
    if (!QFileInfo::exists(path))
        return QString();
    const auto problem = [&](const QString &reason) {
        return messages.text(Msg::mLanguageFileProblem).arg(QDir::toNativeSeparators(path), reason);
    };
    QFile source;
    QString why;
    if (!OpenRegularFile(path, source, messages, why))
        return problem(why);
    // One byte more than allowed tells an oversized file without reading it whole.
    const QByteArray bytes = source.read(IniFile::kMaxFileSize + 1);
    if (source.error() != QFileDevice::NoError)
        return problem(source.errorString());
    if (bytes.size() > IniFile::kMaxFileSize)
        return problem(
            messages.text(Msg::mLanguageFileTooLarge).arg(IniFile::kMaxFileSize / (1024 * 1024)));
    if (const QString where = contentProblem(bytes, messages); !where.isEmpty())
        return problem(where);
    file = IniFile::fromBytes(bytes);
    return QString();
}

QString LanguageNameOf(const QString &fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return fileName;
    return fileName.left(fileName.indexOf(QStringView(fileName).mid(dot), 0, Qt::CaseInsensitive));
}

std::vector<LanguageEntry> FillLanguageList(const QString &directory) {
    const QDir dir(directory);
    QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    std::sort(files.begin(), files.end(), byFileName);

    std::vector<LanguageEntry> languages;
    for (const QString &file : std::as_const(files)) {
        if (!file.endsWith(QLatin1String(".lng"), Qt::CaseInsensitive))
            continue;
        LanguageEntry entry;
        entry.name = LanguageNameOf(file);
        if (entry.name.isEmpty())
            continue;
        entry.filePath = dir.filePath(file);
        entry.ownName = ownNameOf(entry.filePath, entry.name);
        const QString flag = findFile(files, entry.name + QLatin1String(".bmp"));
        if (!flag.isEmpty())
            entry.flag = loadFlag(dir.filePath(flag));
        languages.push_back(std::move(entry));
    }
    return languages;
}

void LoadMessages(MessageTable &messages, const IniFile &languageFile) {
    for (int i = 0; i < kMessageCount; ++i) {
        const Msg message = Msg(i);
        messages.setText(message, languageFile.readString(
                                      u"APP_MSG", QString::fromLatin1(MessageTable::key(message)),
                                      MessageTable::defaultText(message)));
    }
}

}  // namespace kinvarro
