/*
 * A modal editor for the document's information text, with a formatting bar above a rich text
 * field. N51Click loads the text from the document, runs the dialog, and on acceptance applies the
 * edited text through the session, returning whether anything was applied.
 */
#include "editors/info_editor.h"
#include "editors/control_char_filter.h"
#include "editors/long_run_wrap.h"

#include "editors/apply_cancel_buttons.h"

#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

#include "edit/document_session.h"
#include "editors/clipboard_menu.h"
#include "editors/formatting_bar.h"
#include "editors/info_edit.h"
#include "editors/selection_format.h"
#include "editors/tab_keys.h"
#include "markup/rich_text_document.h"
#include "model/document.h"

namespace kinvarro {

TForm7::TForm7(DocumentSession &session, QWidget *parent)
    : QDialog(parent),
      session_(session),
      doc_(session.doc()),
      RichEdit1_(new QTextEdit(this)),
      bar_(new FormattingBar(RichEdit1_, this)) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Информация о файле"));
    setMinimumSize(504, 345);
    RichEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    // The field's defaults are set before the palette below reads DefaultTextColour from the same
    // document, so the shown text colour matches them.
    SetInfoFieldDefaults(*RichEdit1_->document());
    keepControlCharsOut(*RichEdit1_->document());
    keepLongRunsWrapping(*RichEdit1_->document());
    // The vertical bar always shows, so the text width does not jump when the text grows past one
    // screen.
    RichEdit1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = RichEdit1_->palette();
    palette.setColor(QPalette::Text, ToQColor(DefaultTextColour(*RichEdit1_->document())));
    RichEdit1_->setPalette(palette);
    InstallClipboardMenu(RichEdit1_);
    TabMovesFocusCtrlTabTypes(*RichEdit1_);
    bar_->setObjectName(QStringLiteral("Panel2"));
    auto *buttons = makeApplyCancelButtons(this, QStringLiteral("Отмена"), false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(RichEdit1_, 1);
    layout->addLayout(buttons);
    resize(560, 400);
}

bool TForm7::N51Click() {
    OpenInfoText(doc_, *RichEdit1_->document());
    // The wrap mode is fitted after the text is loaded, because it depends on that text.
    fitWrapModeToText(*RichEdit1_->document());
    RichEdit1_->moveCursor(QTextCursor::Start);
    if (exec() != QDialog::Accepted)
        return false;
    ApplyInfoText(session_, *RichEdit1_->document());
    return true;
}

}  // namespace kinvarro
