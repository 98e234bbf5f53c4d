#include "render/picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "common/regular_file.h"
#include "render/picture_limits.h"
#include "render/wmf_picture.h"

namespace kinvarro {

namespace {

// Larger metafiles are not worth previewing.
constexpr qint64 kMaxMetafileBytes = 64 * 1024 * 1024;

}  // namespace

BitmapCheck CheckPictureFile(QFile &file) {
    const QByteArray head = file.peek(4096);
    if (head.startsWith("BM"))
        return CheckBmpFile(head, file.size());
    if (!head.startsWith("GIF8"))
        return BitmapCheck::Fits;
    // The frames' descriptors lie all through the file; mapped, it is walked without a copy.
    const qint64 size = file.size();
    uchar *bytes = file.map(0, size);
    if (!bytes)
        return CheckGifFile(head);
    const BitmapCheck check =
        CheckGifFile(QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    file.unmap(bytes);
    return check;
}

bool OpenPictureFile(const QString &path, QFile &file) {
    return OpenRegularFile(path, file) && CheckPictureFile(file) == BitmapCheck::Fits;
}

QImage ReadPictureFile(const QString &path, int metafileSide) {
    QFile file;
    if (!OpenPictureFile(path, file))
        return {};
    if (LooksLikeWmf(file.peek(32))) {
        if (file.size() > kMaxMetafileBytes)
            return {};
        return RenderWmf(file.readAll(), metafileSide);
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    return ReadImageWithinBudget(reader);
}

bool IsPictureFileName(const QString &name) {
    // The suffix after the last dot of the file's own name, never of a folder's.
    QString extension = QFileInfo(QString(name).replace(u'\\', u'/')).suffix().toLower();
    // JPEG files also go by ".jpe", a name Qt's reader does not list.
    if (extension == QLatin1String("jpe"))
        extension = QStringLiteral("jpeg");
    if (extension.isEmpty())
        return false;
    if (extension == QLatin1String("wmf"))
        return true;
    // The plugins are loaded once; their list does not change while the program runs.
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return formats.contains(extension.toLatin1());
}

}  // namespace kinvarro
