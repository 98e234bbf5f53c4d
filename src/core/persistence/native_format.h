#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>

#include "common/status.h"

namespace kinvarro {

class Document;

/// The smallest well-formed document file: an empty chart whose font name is
/// empty (110 bytes with the default "Arial Cyr"). A larger bound refused files
/// the writer makes for charts with a short font name.
inline constexpr qsizetype kMinimumDocumentSize = 101;

/// A chart with partner links is written as version 4, which older readers
/// refuse: there the media lists carry their length, and optional parts
/// follow them to the end of the file, each a four-byte tag, a version byte
/// and an int32 length, then that many bytes.
inline constexpr std::uint8_t kPartsVersion = 4;
/// The part of the partner links: an int32 count, then per link the two
/// element indexes and the two orders (int32 each), the ended flag (one
/// byte) and the marriage date and place and the end date and place (UTF-8
/// zstrings).
inline constexpr std::string_view kPartnerPartTag = "PTNR";
inline constexpr std::uint8_t kPartnerPartVersion = 1;

/// Reads a whole .kvr file image into `doc`, which the caller has just reset
/// (settings a file does not carry keep their reset values). Problems the
/// reader repaired, such as links that point outside the chart, are added to
/// `warnings`. On failure `doc` is partly filled and must be discarded.
Status readNativeDocument(const QByteArray &bytes, Document &doc, QStringList *warnings = nullptr);

/// Encodes `doc` as a .kvr file image. Fails, producing nothing, on a value the
/// format cannot hold (a negative colour or size, a media path with ";").
Status writeNativeDocument(const Document &doc, QByteArray &bytes);

/// Reads `path` into `loaded`, a fresh document whose settings the caller has
/// reset; the open document takes its place only on success, so a failed load
/// changes nothing the user sees. On failure `loaded` must be discarded.
Status ReadDocument(const QString &path, Document &loaded, QStringList *warnings = nullptr);

/// Saves `doc` to `path` through a temporary file renamed over the target, so a
/// failed save leaves the previous file intact.
Status WriteDocument(const QString &path, const Document &doc);

}  // namespace kinvarro
