/*
 * The shared base of the element editor dialogs. It holds a name field and tabs for a formatted
 * description, a media list and an options page that subclasses fill through showOptions and
 * readOptions. edit loads the element at index into fields_ and the widgets, runs the dialog
 * modally, and only on acceptance applies fields_ and the description through the session. accept
 * gathers the name, media and options into fields_ before closing, so they are complete when edit
 * applies them.
 */
#include "editors/element_editor_base.h"
#include "editors/control_char_filter.h"
#include "editors/long_run_wrap.h"

#include "editors/apply_cancel_buttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "edit/document_session.h"
#include "editors/clipboard_menu.h"
#include "editors/formatting_bar.h"
#include "editors/media_tab.h"
#include "editors/tab_keys.h"
#include "model/document.h"
#include "prompts/prompts.h"
#include "settings/message_table.h"

namespace kinvarro {

ElementEditorBase::ElementEditorBase(DocumentSession &session, Prompts &prompts,
                                     const MessageTable &messages, bool person, QWidget *parent)
    : QDialog(parent),
      session_(session),
      doc_(session.doc()),
      prompts_(prompts),
      messages_(messages),
      nameGroup_(new QGroupBox(this)),
      optionsPage_(new QWidget(this)),
      eName_(new QPlainTextEdit(nameGroup_)),
      tabs_(new QTabWidget(this)),
      eDescription_(new QTextEdit(this)),
      bar_(new FormattingBar(eDescription_, this)),
      media_(new MediaTab(session, prompts, messages, person, this)) {
    nameGroup_->setObjectName(QStringLiteral("GroupBox1"));
    eName_->setObjectName(QStringLiteral("eName"));
    eName_->setMaximumHeight(80);
    (new QVBoxLayout(nameGroup_))->addWidget(eName_);

    eDescription_->setObjectName(QStringLiteral("eDescription"));
    // Both fields filter control characters and wrap long runs. Only the description gets the
    // clipboard menu and a Ctrl+Tab tab; in the name field Tab only moves focus.
    keepControlCharsOut(*eName_->document());
    keepControlCharsOut(*eDescription_->document());
    keepLongRunsWrapping(*eName_->document());
    keepLongRunsWrapping(*eDescription_->document());
    InstallClipboardMenu(eDescription_);
    TabMovesFocus(*eName_);
    TabMovesFocusCtrlTabTypes(*eDescription_);
    auto *descriptionPage = new QWidget(this);
    descriptionPage->setObjectName(QStringLiteral("TabSheet1"));
    auto *descriptionLayout = new QVBoxLayout(descriptionPage);
    bar_->setObjectName(QStringLiteral("Panel4"));
    descriptionLayout->addWidget(bar_);
    // Stretch factor 1 gives the extra height to the description while the formatting bar keeps
    // its size.
    descriptionLayout->addWidget(eDescription_, 1);
    media_->setObjectName(QStringLiteral("TabSheet2"));
    optionsPage_->setObjectName(QStringLiteral("TabSheet3"));
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->addTab(descriptionPage, QStringLiteral("Описание"));
    tabs_->addTab(media_, QStringLiteral("Медиа"));
    tabs_->addTab(optionsPage_, QStringLiteral("Опции"));

    auto *buttons = makeApplyCancelButtons(this, QStringLiteral("Отмена"), false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
}

bool ElementEditorBase::edit(int index) {
    index_ = index;
    // The description is loaded straight into the editor's document, not through fields_.
    LoadElement(doc_, index, fields_, *eDescription_->document());
    eName_->setPlainText(fields_.name);
    // The wrap mode is fitted only after the texts are in, because it depends on them.
    fitWrapModeToText(*eName_->document());
    fitWrapModeToText(*eDescription_->document());
    media_->load(fields_.media);
    eDescription_->moveCursor(QTextCursor::Start);
    // Options are shown before exec so that the subclass's page reflects this element.
    showOptions();
    if (exec() != QDialog::Accepted)
        return false;
    // Applies to the index stored when editing began, through the session rather than to the
    // document directly.
    ApplyElement(session_, index, fields_, *eDescription_->document());
    return true;
}

void ElementEditorBase::accept() {
    fields_.name = eName_->toPlainText();
    fields_.media = media_->entries();
    readOptions();
    QDialog::accept();
}

void ElementEditorBase::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Runs on every show. The name is focused and selected so that typing replaces it.
    media_->prepareForShow();
    eName_->setFocus();
    eName_->selectAll();
}

}  // namespace kinvarro
