#include "ui/splash_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kinvarro {

SplashGuard::SplashGuard(QWidget *splash) : QObject(splash), splash_(splash) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool SplashGuard::eventFilter(QObject *watched, QEvent *event) {
    // The show event comes before the window is on the screen.
    if (event->type() == QEvent::Show && watched != splash_ && watched->isWidgetType()) {
        const auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isModal())
            splash_->hide();
    }
    // Afterwards the splash is the about box, whose own messages must not close it.
    if (event->type() == QEvent::Hide && watched == splash_)
        deleteLater();
    return QObject::eventFilter(watched, event);
}

}  // namespace kinvarro
