#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "model/document.h"
#include "render/font_substitutes.h"

namespace kinvarro::test {

/// Appends a person with the given position and parents and returns its index.
int addPerson(Document &doc, int x, int y, int mother = -1, int father = -1,
              const std::string &name = "P");

/// A 26-byte GIF whose logical screen is 62977 pixels wide while its one frame
/// is 1 x 514: Qt reports the frame's size and decodes the screen's width, 32
/// million pixels in all.
QByteArray wideCanvasGif();

}  // namespace kinvarro::test
