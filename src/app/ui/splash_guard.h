#pragma once

#include <QObject>

class QWidget;

namespace kinvarro {

/// Keeps the start-up splash from covering a question: while the splash shows,
/// the first modal window to open hides it. Ends itself when the splash hides.
class SplashGuard : public QObject {
    Q_OBJECT
  public:
    /// Watches every window of the application; owned by `splash`.
    explicit SplashGuard(QWidget *splash);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *splash_;
};

}  // namespace kinvarro
