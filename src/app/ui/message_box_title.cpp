#include "ui/message_box_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace kinvarro {
namespace {

// What a frame puts beside its title: the window's icon and three buttons.
constexpr int kFrameButtonsRoom = 120;
// Room left to the sides of the screen for the frame's own borders.
constexpr int kScreenMargin = 80;

}  // namespace

void KeepTitleWhole(QMessageBox &box) {
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    // Frames show titles in the interface font, often in bold.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kFrameButtonsRoom;
    if (const QScreen *screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() - kScreenMargin);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace kinvarro
