/*
 * Checks that dialogs leave room for their texts in every shipped language. The print dialog is
 * translated with each entry of languages() and shown, and every button must keep its size hint
 * and stay inside the dialog. Two warning boxes with sentence-long titles, passed through
 * KeepTitleWhole, and a language dialog with no entries must each have a layout whose minimum
 * width exceeds the width of their title drawn in bold.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <memory>

#include "settings/ini_file.h"
#include "ui/language_dialog.h"
#include "ui/print_dialog.h"
#include "ui/title_room.h"
#include "ui/translate_form.h"

using namespace kinvarro;

namespace {

// The built-in Russian texts and the shipped English file, beside the test.
std::vector<IniFile> languages() {
    // Index 0 stays default-constructed and is never loaded; only index 1 reads a file. A failed
    // load fails the expectation without stopping the test, which then goes on with an unloaded
    // file.
    std::vector<IniFile> files(2);
    EXPECT_TRUE(files[1]
                    .load(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"))
                    .ok());
    return files;
}

}  // namespace

TEST(DialogTextsFit, PrintWindowShowsEveryCaptionWhole) {
    for (const IniFile &language : languages()) {
        TfPrint dialog;
        TranslateForm(&dialog, language);
        dialog.show();
        // Processing the pending events lets the shown dialog lay itself out before any button
        // geometry is read.
        QApplication::processEvents();
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            // A button narrower than its size hint cuts off part of its caption; the caption is
            // streamed to name the failing button.
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            EXPECT_TRUE(dialog.rect().contains(button->geometry())) << button->text().toStdString();
        }
    }
}

// The frame cuts a long title off: the warning about absolute media paths is a sentence.
TEST(DialogTextsFit, WindowsAreWideEnoughForTheirTitles) {
    // Copies entry 1 out of a fresh languages() call, so the English file is read again here.
    const IniFile english = languages()[1];
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const QString &title :
         {QString::fromUtf8("У вас могут возникнуть проблемы с открытием при перемещении файлов."),
          english.readString(u"APP_MSG", u"mPathWarning", QString())}) {
        // One title is a built-in Russian sentence, the other the English warning read from the
        // file, so both languages are measured.
        auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, title,
                                                 QStringLiteral("text"), QMessageBox::Ok);
        KeepTitleWhole(*box);
        windows.push_back(std::move(box));
    }
    // The language dialog is built from an empty entry list, so only its own title and fixed texts
    // decide its width.
    windows.push_back(std::make_unique<Tflanguage>(std::vector<LanguageEntry>{}));
    // Titles are measured in the application font made bold.
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const std::unique_ptr<QWidget> &window : windows) {
        const std::string title = window->windowTitle().toStdString();
        ASSERT_FALSE(title.empty());
        ASSERT_NE(window->layout(), nullptr) << title;
        // activate() makes the layout compute its sizes now, so that totalMinimumSize reflects the
        // current texts.
        window->layout()->activate();
        EXPECT_GT(window->layout()->totalMinimumSize().width(),
                  QFontMetrics(bold).horizontalAdvance(window->windowTitle()))
            << title;
    }
}
