/*
 * A modal dialog for editing one plain-text comment. edit sets the caption and text, runs the
 * dialog, and returns the edited text only when it is accepted, or nullopt otherwise. The field
 * does not wrap, keeps control characters out, has a clipboard menu, and moves focus on Tab while
 * Ctrl+Tab types a tab.
 */
#include "editors/comment_editor.h"
#include "editors/control_char_filter.h"

#include "editors/apply_cancel_buttons.h"
#include "editors/clipboard_menu.h"
#include "editors/tab_keys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kinvarro {

Tfcomment::Tfcomment(QWidget *parent) : QDialog(parent), reComment_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("fcomment"));
    auto *group = new QGroupBox(QStringLiteral("Комментарий"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    reComment_->setObjectName(QStringLiteral("reComment"));
    reComment_->setLineWrapMode(QPlainTextEdit::NoWrap);
    keepControlCharsOut(*reComment_->document());
    InstallClipboardMenu(reComment_);
    TabMovesFocusCtrlTabTypes(*reComment_);
    (new QVBoxLayout(group))->addWidget(reComment_);
    auto *buttons = makeApplyCancelButtons(this, QStringLiteral("Отмена"), true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(480, 320);
}

std::optional<QString> Tfcomment::edit(const QString &caption, const QString &text) {
    setWindowTitle(caption);
    reComment_->setPlainText(text);
    reComment_->setFocus();
    // Any close other than acceptance, Escape included, yields nullopt, so the caller keeps its
    // old comment.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return reComment_->toPlainText();
}

}  // namespace kinvarro
