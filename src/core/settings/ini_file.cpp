/*
 * Holds an INI text as its list of lines, so that writing a key changes only that key's line and
 * leaves comments, blank lines and order as they were. fromBytes or load fills the lines, either
 * from UTF-8 after a byte order mark or from Windows-1251. reindex then builds, for each section,
 * the line and value of each key. Reads use only that index. Writes edit the lines and rebuild the
 * index. toBytes writes Windows-1251 with CRLF when the text came in that way and every line fits,
 * and UTF-8 with the mark otherwise.
 */
#include "settings/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string_view>

#include "common/regular_file.h"
#include "settings/write_cause.h"
#include "text/cp1251.h"
#include "text/doc_text.h"

namespace kinvarro {
namespace {

// The UTF-8 byte order mark: a file starting with it is read and written as UTF-8.
constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

// No '\n' here: lines are already split on it before any trimming.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Only ASCII blanks: a no-break space (0xA0 in the code page) is part of the text.
QStringView trimBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Both ends need the same quote and two characters at least, so `"a"` and `'a'` count while a lone
// `"` or `"a'` does not.
bool isQuoted(QStringView text) {
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
           text.back() == text.front();
}

// Quotes let a value keep surrounding blanks; one pair is removed, as Windows does.
QStringView unquote(QStringView text) {
    return isQuoted(text) ? text.mid(1, text.size() - 2) : text;
}

// At most `length` UTF-16 units, without splitting a character beyond the
// Basic Multilingual Plane (half of one could not be saved).
QStringView leftWhole(QStringView text, qsizetype length) {
    if (text.size() <= length)
        return text;
    // Example: length 3 with text[2] a high surrogate keeps 2 units, so the pair is not cut in
    // half.
    return text.left(length > 0 && text[length - 1].isHighSurrogate() ? length - 1 : length);
}

// Section and key names are matched without case through this one folded form.
QString fold(QStringView name) {
    return name.toString().toCaseFolded();
}

// A value must stay on one line, so CR and LF become blanks. It is quoted when it has outer blanks
// or already looks quoted, since reading strips one pair: `"x"` is saved as `""x""` and reads back
// as `"x"`.
QString encodeValue(const QString &value) {
    QString text = value;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (trimBlanks(text).size() != text.size() || isQuoted(text))
        return u'"' + text + u'"';
    return text;
}

}  // namespace

IniFile IniFile::fromBytes(QByteArrayView bytes) {
    IniFile ini;
    ini.utf8_ = bytes.startsWith(kUtf8Bom);
    const QString text =
        ini.utf8_ ? textFromUtf8(bytes.sliced(kUtf8Bom.size()))
                  : fromCp1251(std::string_view(bytes.data(), std::size_t(bytes.size())));

    // A CRLF file splits into lines ending in '\r', which the loop drops. The empty piece after a
    // final line end is removed, so "a\r\n" gives one line and empty bytes give none.
    ini.lines_ = text.split(u'\n');
    for (QString &line : ini.lines_) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!ini.lines_.isEmpty() && ini.lines_.back().isEmpty())
        ini.lines_.removeLast();  // the line end of the last line
    ini.reindex();
    return ini;
}

Status IniFile::load(const QString &path) {
    *this = IniFile();
    const QFileInfo info(path);
    if (!info.exists())
        return Status::success();
    const QString tooLarge = QStringLiteral("%1 is larger than %2 MiB.")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(kMaxFileSize / (1024 * 1024));
    if (info.size() > kMaxFileSize)
        return Status::failure(tooLarge);
    QFile file;
    if (!OpenRegularFile(path, file)) {
        return Status::failure(
            QStringLiteral("Cannot read %1").arg(QDir::toNativeSeparators(path)));
    }
    // Reading one byte past the limit catches a file that grew after its size was checked.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return Status::failure(tooLarge);
    if (file.error() != QFileDevice::NoError) {
        return Status::failure(QStringLiteral("Cannot read %1: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    *this = fromBytes(bytes);
    return Status::success();
}

QByteArray IniFile::toBytes() const {
    // Falls to UTF-8 as soon as one line has a character Windows-1251 lacks, and the whole file is
    // then written in UTF-8.
    if (!utf8_) {
        std::string bytes;
        bool fits = true;
        for (const QString &line : lines_) {
            if (!fitsCp1251(line)) {
                fits = false;
                break;
            }
            bytes += toCp1251(line);
            bytes += "\r\n";
        }
        if (fits)
            return QByteArray::fromStdString(bytes);
    }
    QByteArray bytes = kUtf8Bom.toByteArray();
    for (const QString &line : lines_) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

Status IniFile::save(const QString &path) const {
    QSaveFile file(path);
    const QByteArray bytes = toBytes();
    // A short write or failed commit reports the save file's own error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !CommitSave(file)) {
        return Status::failure(QStringLiteral("Cannot write %1: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return Status::success();
}

QString IniFile::readString(QStringView section, QStringView key,
                            const QString &defaultValue) const {
    const Section *found = findSection(section);
    if (!found)
        return defaultValue;
    // Only the first occurrence of a key in a section is indexed, so a later duplicate line is
    // never read.
    const auto value = found->values.constFind(fold(key));
    return value == found->values.cend() ? defaultValue : value.value();
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const {
    bool ok = false;
    // Base 10 only. An empty, non-numeric or out-of-range text fails toInt and gives the default.
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    const QString line = key + u'=' + encodeValue(value);
    const auto index = sectionIndex_.constFind(fold(section));
    // An unknown section is appended at the end with its header. A known one either gets its key
    // line replaced or a new line placed after the last nonblank line of its first block.
    if (index == sectionIndex_.cend()) {
        lines_.append(u'[' + section + u']');
        lines_.append(line);
    } else {
        const Section &existing = sections_[std::size_t(index.value())];
        const auto keyLine = existing.keyLines.constFind(fold(key));
        if (keyLine != existing.keyLines.cend())
            lines_[keyLine.value()] = line;
        else
            lines_.insert(existing.lastLine + 1, line);
    }
    // The insert shifts later line numbers, so the whole index is rebuilt.
    reindex();
}

void IniFile::writeInteger(const QString &section, const QString &key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::reindex() {
    sections_.clear();
    sectionIndex_.clear();
    // current is -1 until the first header, so keys above any header are ignored.
    int current = -1;
    bool firstBlock = false;
    for (int i = 0; i < lines_.size(); ++i) {
        const QStringView line = trimBlanks(lines_[i]);
        if (line.isEmpty())
            continue;
        // The name runs to the first ']' or to the line end when there is none.
        if (line.front() == u'[') {
            QStringView name = line.mid(1);
            const qsizetype close = name.indexOf(u']');
            if (close >= 0)
                name = name.left(close);
            const QString folded = fold(trimBlanks(name));
            const auto known = sectionIndex_.constFind(folded);
            firstBlock = known == sectionIndex_.cend();
            if (firstBlock) {
                current = int(sections_.size());
                sections_.push_back(Section{i, {}, {}});
                sectionIndex_.insert(folded, current);
            } else {
                current = known.value();
            }
            continue;
        }
        if (current < 0)
            continue;  // lines before the first section belong to none
        Section &section = sections_[std::size_t(current)];
        if (firstBlock)
            section.lastLine = i;
        if (line.front() == u';')
            continue;
        // Split at the first '=', so a value may itself contain '='.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = fold(trimBlanks(line.left(equals)));
        if (key.isEmpty() || section.keyLines.contains(key))
            continue;
        section.keyLines.insert(key, i);
        // Surrounding blanks are trimmed first, then one quote pair is removed, then the value is
        // cut to kMaxValueLength units.
        section.values.insert(
            key, leftWhole(unquote(trimBlanks(line.mid(equals + 1))), kMaxValueLength).toString());
    }
}

const IniFile::Section *IniFile::findSection(QStringView section) const {
    const auto index = sectionIndex_.constFind(fold(section));
    return index == sectionIndex_.cend() ? nullptr : &sections_[std::size_t(index.value())];
}

}  // namespace kinvarro
