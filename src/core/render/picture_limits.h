#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <optional>

class QImageReader;

namespace kinvarro {

class MessageTable;

/// Most pixels one decoded picture may have (96 MB at 32 bits a pixel). Headers
/// can claim any size, so every decoder is asked first.
inline constexpr qint64 kMaxPicturePixels = 24LL * 1024 * 1024;
/// Qt's readers allocate no image larger than this, in megabytes.
inline constexpr int kImageAllocationLimitMb = 128;

/// Whether a picture of `width` x `height` may be decoded within `budget` pixels.
bool FitsPictureBudget(qint64 width, qint64 height, qint64 budget = kMaxPicturePixels);

/// What the headers of a bitmap (BMP, or the GIF check's canvas) say before it is decoded.
enum class BitmapCheck {
    Fits,       ///< the headers are sound and the pixels lie inside the bytes
    Malformed,  ///< no bitmap header this program reads
    Truncated,  ///< the pixel data is shorter than the header says
    TooLarge,   ///< decoded, it would pass the pixel budget
};

/// Checks a BMP file of `fileSize` bytes that begin with `head` (its headers)
/// before it is decoded.
BitmapCheck CheckBmpFile(QByteArrayView head, qint64 fileSize, qint64 budget = kMaxPicturePixels);

/// Checks a GIF file before it is decoded: the canvas its decoder allocates
/// covers the logical screen and every frame, whose descriptors are read
/// without decoding. TooLarge when that passes the budget, Malformed for no
/// GIF; a file cut short is judged on the frames it holds.
BitmapCheck CheckGifFile(QByteArrayView bytes, qint64 budget = kMaxPicturePixels);

/// Checks a bitmap as metafile records hold it (bitmap header, colours, pixels),
/// and adds its pixel count to `pixels`.
BitmapCheck CheckPackedBitmap(QByteArrayView bytes, qint64 &pixels,
                              qint64 budget = kMaxPicturePixels);

/// Why a BMP file is refused before decoding, in the interface's language: cut
/// short, too large, or with a header this check cannot read. Nothing for a
/// sound file, and nothing for bytes that are no BMP at all (the decoder says
/// why). `head` is at least the file's headers.
std::optional<QString> BmpRefusal(const MessageTable &messages, QByteArrayView head,
                                  qint64 fileSize);

/// Why a picture is refused after `check` of the file that begins with
/// `head`, in the interface's language: nothing when it fits, nor for bytes
/// that are no BMP (the decoder says why).
std::optional<QString> RefusalText(const MessageTable &messages, BitmapCheck check,
                                   QByteArrayView head);

/// Says that a picture passes the pixel budget, in the interface's language.
QString PictureTooLargeText(const MessageTable &messages);

/// Why a picture of this size is refused, if it passes the budget.
std::optional<QString> SizeRefusal(const MessageTable &messages, QSize size);

/// Reads with Qt's readers under the allocation limit; a picture whose size
/// passes the budget is decoded smaller where the format allows that, and
/// refused otherwise (a null image), and so is one that decodes past the
/// budget although its reported size was within it.
QImage ReadImageWithinBudget(QImageReader &reader);

}  // namespace kinvarro
