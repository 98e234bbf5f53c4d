#include "editors/tab_keys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kinvarro {
namespace {

bool isCtrlTab(const QEvent *event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier;
}

// Types a tab for Ctrl+Tab, which the field itself refuses as a control key and
// would pass on to a surrounding tab control to switch its page.
template <class Field>
class CtrlTabTypesTab : public QObject {
  public:
    explicit CtrlTabTypesTab(Field &field) : QObject(&field), field_(field) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != &field_ || !isCtrlTab(event) || field_.isReadOnly())
            return false;
        // Claimed before any shortcut of the window, then typed on the key press.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            field_.insertPlainText(QStringLiteral("\t"));
        return true;
    }

  private:
    Field &field_;
};

template <class Field>
void tabMovesFocusCtrlTabTypes(Field &field) {
    field.setTabChangesFocus(true);
    field.installEventFilter(new CtrlTabTypesTab<Field>(field));
}

}  // namespace

void TabMovesFocus(QPlainTextEdit &field) {
    field.setTabChangesFocus(true);
}

void TabMovesFocusCtrlTabTypes(QTextEdit &field) {
    tabMovesFocusCtrlTabTypes(field);
}

void TabMovesFocusCtrlTabTypes(QPlainTextEdit &field) {
    tabMovesFocusCtrlTabTypes(field);
}

}  // namespace kinvarro
