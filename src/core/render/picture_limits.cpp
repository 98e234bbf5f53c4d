#include "render/picture_limits.h"

#include <QImageReader>
#include <cmath>
#include <cstdlib>

#include "render/little_endian.h"
#include "settings/message_table.h"

namespace kinvarro {
namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr quint32 kCoreHeaderSize = 12;
constexpr quint32 kInfoHeaderSize = 40;
constexpr quint32 kOs2HeaderSize = 64;  // OS/2 2.x, read with the info header's fields
constexpr quint32 kV4HeaderSize = 108;
constexpr quint32 kV5HeaderSize = 124;
constexpr quint32 kRgb = 0;
constexpr quint32 kRle8 = 1;
constexpr quint32 kRle4 = 2;
constexpr quint32 kBitFields = 3;
constexpr quint32 kAlphaBitFields = 6;
constexpr qsizetype kGifScreenEnd = 13;    // signature and logical screen descriptor
constexpr qsizetype kGifImageHeader = 10;  // separator and image descriptor
constexpr char kGifImage = 0x2C;
constexpr char kGifExtension = 0x21;

// The bytes of the colour table a GIF's flags announce, global or local.
qsizetype GifColourTableBytes(quint8 flags) {
    return (flags & 0x80) != 0 ? 3 << ((flags & 7) + 1) : 0;
}

struct BitmapHeader {
    quint32 size = 0;
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 compression = kRgb;
    qint64 colourBytes = 0;  // the colour table and masks after the header
};

bool ValidBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The bitmap header at the start of `bytes`; false for none this program reads.
bool ReadHeader(QByteArrayView bytes, BitmapHeader &h) {
    if (bytes.size() < 4)
        return false;
    h.size = DoubleWord(bytes, 0);
    if (h.size == kCoreHeaderSize && bytes.size() >= kCoreHeaderSize) {
        h.width = Word(bytes, 4);
        h.height = Word(bytes, 6);
        h.bitCount = Word(bytes, 10);
        if (h.bitCount <= 8)
            h.colourBytes = 3LL << h.bitCount;
    } else if (h.size >= kInfoHeaderSize && qsizetype(h.size) <= bytes.size()) {
        h.width = qint32(DoubleWord(bytes, 4));
        h.height = std::llabs(qint64(qint32(DoubleWord(bytes, 8))));
        h.bitCount = Word(bytes, 14);
        h.compression = DoubleWord(bytes, 16);
        // As many colours as the header names follow it, at any depth: a
        // reader takes them all, so a forged count must find its bytes there.
        const quint32 used = DoubleWord(bytes, 32);
        const qint64 colours = used != 0 ? qint64(used) : h.bitCount <= 8 ? 1LL << h.bitCount : 0;
        h.colourBytes = 4 * colours;
        if (h.size == kInfoHeaderSize && h.compression == kBitFields)
            h.colourBytes += 12;
    } else {
        return false;
    }
    return h.width > 0 && h.height > 0 && ValidBitCount(h.bitCount);
}

// Checks the pixels after `dataStart` bytes against the header.
BitmapCheck CheckPixels(const BitmapHeader &h, qint64 available, qint64 dataStart, qint64 budget) {
    if (!FitsPictureBudget(h.width, h.height, budget))
        return BitmapCheck::TooLarge;
    switch (h.compression) {
        case kRgb:
        case kBitFields:
        case kAlphaBitFields: {
            const qint64 stride = (h.width * h.bitCount + 31) / 32 * 4;
            return dataStart + stride * h.height <= available ? BitmapCheck::Fits
                                                              : BitmapCheck::Truncated;
        }
        case kRle8:
        case kRle4:
            // Runs and jumps decode to any size: the budget above is what bounds them.
            return dataStart < available ? BitmapCheck::Fits : BitmapCheck::Truncated;
        default:
            return BitmapCheck::Malformed;
    }
}

// Qt's decoder reads these header sizes as they are, and any other one as the
// core header: for any other size it would decode a picture this check never saw.
bool DecoderReadsHeaderAsIs(quint32 size) {
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kOs2HeaderSize ||
           size == kV4HeaderSize || size == kV5HeaderSize;
}

}  // namespace

QString PictureTooLargeText(const MessageTable &messages) {
    return messages.text(Msg::mPictureTooLarge).arg(kMaxPicturePixels / 1000000);
}

bool FitsPictureBudget(qint64 width, qint64 height, qint64 budget) {
    // Each side is below 2^32, so the product cannot overflow.
    return width > 0 && height > 0 && width <= 0xFFFFFFFFLL && height <= 0xFFFFFFFFLL &&
           width * height <= budget;
}

BitmapCheck CheckBmpFile(QByteArrayView bytes, qint64 fileSize, qint64 budget) {
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return BitmapCheck::Malformed;
    BitmapHeader h;
    if (!ReadHeader(bytes.sliced(kFileHeaderSize), h))
        return bytes.size() < kFileHeaderSize + qsizetype(kInfoHeaderSize) ? BitmapCheck::Truncated
                                                                           : BitmapCheck::Malformed;
    const qint64 dataStart = DoubleWord(bytes, 10);
    if (!DecoderReadsHeaderAsIs(h.size) || dataStart < kFileHeaderSize + h.size)
        return BitmapCheck::Malformed;
    return CheckPixels(h, fileSize, dataStart, budget);
}

BitmapCheck CheckGifFile(QByteArrayView bytes, qint64 budget) {
    if (bytes.size() < kGifScreenEnd || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")))
        return BitmapCheck::Malformed;
    qint64 width = Word(bytes, 6);
    qint64 height = Word(bytes, 8);
    qsizetype at = kGifScreenEnd + GifColourTableBytes(quint8(bytes[10]));
    // Block by block up to the trailer; a cut or unknown block ends the walk, as it ends decoding.
    while (at < bytes.size()) {
        const char block = bytes[at];
        if (block == kGifImage) {
            if (at + kGifImageHeader > bytes.size())
                break;
            width = std::max<qint64>(width, qint64(Word(bytes, at + 1)) + Word(bytes, at + 5));
            height = std::max<qint64>(height, qint64(Word(bytes, at + 3)) + Word(bytes, at + 7));
            // The colour table and the code size come before the data's sub-blocks.
            at += kGifImageHeader + GifColourTableBytes(quint8(bytes[at + 9])) + 1;
        } else if (block == kGifExtension) {
            at += 2;
        } else {
            break;
        }
        while (at < bytes.size() && bytes[at] != 0)
            at += 1 + quint8(bytes[at]);
        ++at;
    }
    return FitsPictureBudget(width, height, budget) ? BitmapCheck::Fits : BitmapCheck::TooLarge;
}

BitmapCheck CheckPackedBitmap(QByteArrayView bytes, qint64 &pixels, qint64 budget) {
    BitmapHeader h;
    if (!ReadHeader(bytes, h))
        return BitmapCheck::Malformed;
    const qint64 left = budget - pixels;
    const BitmapCheck check = CheckPixels(h, bytes.size(), h.size + h.colourBytes, left);
    if (check == BitmapCheck::Fits)
        pixels += h.width * h.height;
    return check;
}

std::optional<QString> BmpRefusal(const MessageTable &messages, QByteArrayView head,
                                  qint64 fileSize) {
    return RefusalText(messages, CheckBmpFile(head, fileSize), head);
}

std::optional<QString> RefusalText(const MessageTable &messages, BitmapCheck check,
                                   QByteArrayView head) {
    switch (check) {
        case BitmapCheck::Truncated:
            return messages.text(Msg::mPictureTruncated);
        case BitmapCheck::TooLarge:
            return PictureTooLargeText(messages);
        case BitmapCheck::Malformed:
            // Given a header it cannot read, the decoder guesses, and shows leftover memory.
            if (head.startsWith("BM"))
                return messages.text(Msg::mPictureHeaderUnreadable);
            break;
        case BitmapCheck::Fits:
            break;
    }
    return std::nullopt;
}

std::optional<QString> SizeRefusal(const MessageTable &messages, QSize size) {
    if (!size.isValid() || FitsPictureBudget(size.width(), size.height()))
        return std::nullopt;
    return PictureTooLargeText(messages);
}

QImage ReadImageWithinBudget(QImageReader &reader) {
    reader.setAllocationLimit(kImageAllocationLimitMb);
    const QSize size = reader.size();
    if (size.isValid() && !FitsPictureBudget(size.width(), size.height())) {
        if (!reader.supportsOption(QImageIOHandler::ScaledSize))
            return {};
        const double shrink =
            std::sqrt(double(kMaxPicturePixels) / (double(size.width()) * size.height()));
        reader.setScaledSize(QSize(std::max(1, int(size.width() * shrink)),
                                   std::max(1, int(size.height() * shrink))));
    }
    QImage image = reader.read();
    // A reader may decode more than the size it reported: a GIF's canvas can be
    // wider than its first frame, which gives the size.
    if (!FitsPictureBudget(image.width(), image.height()))
        return {};
    return image;
}

}  // namespace kinvarro
