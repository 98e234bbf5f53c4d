#include "ui/title_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>
#include <algorithm>

namespace kinvarro {
namespace {

// What a frame puts beside its title: the window's icon and three buttons.
constexpr int kFrameButtonsRoom = 120;
// Room left to the sides of the screen for the frame's own borders.
constexpr int kScreenMargin = 80;

}  // namespace

void KeepTitleWhole(QWidget &window) {
    QLayout *layout = window.layout();
    if (!layout || window.windowTitle().isEmpty())
        return;
    // Frames show titles in the interface font, often in bold.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    int width = QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kFrameButtonsRoom;
    if (const QScreen *screen = window.screen())
        width = std::min(width, screen->availableGeometry().width() - kScreenMargin);
    auto *room = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
    } else {
        layout->addItem(room);
    }
}

}  // namespace kinvarro
