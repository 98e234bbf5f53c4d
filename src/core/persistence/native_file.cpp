/*
 * Moves a document between a file and memory. ReadDocument opens the path, refuses files above
 * kLargestDocumentFile, reads the whole file and hands the bytes to readNativeDocument.
 * WriteDocument encodes first and then writes through QSaveFile, and each failure becomes a Status
 * whose message is given the path.
 */
#include <QFile>
#include <QSaveFile>

#include "common/regular_file.h"
#include "model/document.h"
#include "persistence/native_format.h"
#include "settings/write_cause.h"

namespace kinvarro {
namespace {

// Far above any chart of 10000 elements; keeps a wrong file from exhausting memory.
constexpr qint64 kLargestDocumentFile = qint64(1) << 30;

}  // namespace

Status ReadDocument(const QString &path, Document &loaded, QStringList *warnings) {
    const MessageTable &m = loaded.messages();
    QFile file;
    QString why;
    if (!OpenRegularFile(path, file, m, why))
        return Status::failure(FileProblemText(m, Msg::mCannotReadFile, path, why));
    // Checked before readAll, so an oversized file is refused before its bytes are allocated; 1 <<
    // 30 is 1 GiB.
    if (file.size() > kLargestDocumentFile)
        return Status::failure(m.text(Msg::mFileTooLarge).arg(path).arg(file.size()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Status::failure(FileProblemText(m, Msg::mCannotReadFile, path, file.errorString()));

    return readNativeDocument(bytes, loaded, warnings);
}

Status WriteDocument(const QString &path, const Document &doc) {
    QByteArray bytes;
    // Encoding comes first, so a value the format cannot hold fails before the target is opened.
    if (Status st = writeNativeDocument(doc, bytes); !st)
        return st;
    ClearSystemCause();
    QSaveFile file(path);
    // A short write counts as a failure; an uncommitted QSaveFile discards its temporary file when
    // destroyed, leaving the target as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !CommitSave(file)) {
        return Status::failure(FileProblemText(doc.messages(), Msg::mCannotWrite, path,
                                               WriteCause(doc.messages(), file)));
    }
    return Status::success();
}

}  // namespace kinvarro
