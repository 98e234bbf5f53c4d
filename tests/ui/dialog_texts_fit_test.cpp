#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>

#include "settings/ini_file.h"
#include "ui/message_box_title.h"
#include "ui/print_dialog.h"
#include "ui/translate_form.h"

using namespace kinvarro;

namespace {

// The built-in Russian texts and the shipped English file, beside the test.
std::vector<IniFile> languages() {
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
        QApplication::processEvents();
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            EXPECT_TRUE(dialog.rect().contains(button->geometry())) << button->text().toStdString();
        }
    }
}

// The frame cuts a long title off: the warning about absolute media paths is a sentence.
TEST(DialogTextsFit, MessageBoxIsWideEnoughForItsTitle) {
    const IniFile english = languages()[1];
    const QString titles[] = {
        QString::fromUtf8("У вас могут возникнуть проблемы с открытием при перемещении файлов."),
        english.readString(u"APP_MSG", u"mPathWarning", QString()),
    };
    for (const QString &title : titles) {
        ASSERT_FALSE(title.isEmpty());
        QMessageBox box(QMessageBox::Warning, title, QStringLiteral("text"), QMessageBox::Ok);
        KeepTitleWhole(box);
        ASSERT_NE(box.layout(), nullptr);
        box.layout()->activate();
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GT(box.layout()->totalMinimumSize().width(),
                  QFontMetrics(bold).horizontalAdvance(title))
            << title.toStdString();
    }
}
