#pragma once

#include <QFile>
#include <QImage>
#include <QString>

#include "render/picture_limits.h"
#include "render/wmf_picture.h"

namespace kinvarro {

/// What the headers of the picture in the open `file` say before it is decoded:
/// BMP and GIF files are checked (a GIF's canvas is found from its logical screen
/// and its frames), other formats pass, as their decoders report a size first.
BitmapCheck CheckPictureFile(QFile &file);

/// Opens a picture file from elsewhere for reading: only a regular file (a pipe
/// would block in open()), and no picture CheckPictureFile refuses (cut short,
/// too large, or read otherwise by the decoder). False when refused.
bool OpenPictureFile(const QString &path, QFile &file);

/// Reads a picture file for showing: Windows metafiles through the metafile
/// renderer, at most `metafileSide` pixels on the longer side, everything else
/// through Qt's image readers. A null image when the file cannot be read or drawn.
QImage ReadPictureFile(const QString &path, int metafileSide = kMetafileSide);

/// Whether ReadPictureFile reads files named so: Windows metafiles and every
/// format Qt's image plugins read on this system (PNG, JPEG, TIFF, WEBP, ...),
/// judged by the extension, any case.
bool IsPictureFileName(const QString &name);

}  // namespace kinvarro
