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

/// A child of this process made with fork(): it runs this program's executable,
/// as another window of the program would. `Running` waits until it is killed;
/// `Ended` ends at once and is left unreaped (a zombie). Killed and reaped
/// when it goes.
class ForkedChild {
  public:
    enum class State { Running, Ended };
    explicit ForkedChild(State state);
    ~ForkedChild();
    ForkedChild(const ForkedChild &) = delete;
    ForkedChild &operator=(const ForkedChild &) = delete;

    qint64 pid() const { return pid_; }

  private:
    qint64 pid_ = 0;
};

}  // namespace kinvarro::test
