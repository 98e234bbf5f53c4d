/*
 * QtPrompts puts the program's questions to the user through Qt dialogs: yes/no/cancel and message
 * boxes, choices of one or several files, and forms for an interval, a theme name, a theme, a
 * colour and a font. File dialogs start in a folder supplied by an optional DialogFolders and
 * report the first chosen path back to it. The forms are built on first use, parented to parent_,
 * and reused on later calls. The font form asks for colours through chooseColour, so it shares the
 * one colour form. Message boxes go through KeepTitleWhole so that long captions show in full.
 */
#include "ui/qt_prompts.h"

#include "settings/dialog_folders.h"
#include "ui/colour_dialog.h"
#include "ui/file_dialog_filter.h"
#include "ui/font_dialog.h"
#include "ui/import_layout_dialog.h"
#include "ui/interval_dialog.h"
#include "ui/theme_dialogs.h"
#include "ui/title_room.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace kinvarro {
namespace {

// An explicit folder wins. Otherwise the remembered start folder is used, or the process's current
// directory when no DialogFolders is attached.
QString startFolder(const DialogFolders *folders, const QString &folder) {
    if (!folder.isEmpty())
        return folder;
    return folders ? folders->start() : QDir::currentPath();
}

// Only the first chosen path is passed on, so a multiple selection is remembered by its first
// file.
void remember(DialogFolders *folders, const QStringList &chosen) {
    if (folders && !chosen.isEmpty())
        folders->chosen(chosen.first());
}

// Type indices are 1-based positions in the name filter list. For example, typeIndex 2 preselects
// the second filter, and a choice made under the first filter comes back as 1. If the selected
// filter is not found in the list, the result is 0.
std::optional<FileChoice> runFileDialog(QWidget *parent, DialogFolders *folders,
                                        QFileDialog::AcceptMode mode, const QString &filter,
                                        const QString &folder, const QString &fileName,
                                        int typeIndex) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // The commands ask about replacing, under the name they really write and in the interface
    // language.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Opening requires one existing file. Saving accepts a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(filter);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(typeIndex - 1));
    dialog.setDirectory(startFolder(folders, folder));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // Cancelling, or accepting with nothing selected, yields nullopt and leaves the remembered
    // folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    remember(folders, dialog.selectedFiles());
    return FileChoice{dialog.selectedFiles().first(),
                      int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

// Closing the box without a button (Escape or the frame) returns some other code. That code
// becomes Cancel only when Cancel was offered; otherwise it counts as No.
Answer QtPrompts::ask(const QString &caption, const QString &text, bool withCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, caption, text, buttons, parent_);
    KeepTitleWhole(box);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return withCancel ? Answer::Cancel : Answer::No;
    }
}

void QtPrompts::tell(MessageIcon icon, const QString &caption, const QString &text) {
    // The table is indexed by int(icon), so its order must follow the order of MessageIcon's
    // values.
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                   QMessageBox::Critical, QMessageBox::Question,
                                                   QMessageBox::NoIcon};
    QMessageBox box(kIcons[int(icon)], caption, text, QMessageBox::Ok, parent_);
    KeepTitleWhole(box);
    box.exec();
}

std::optional<FileChoice> QtPrompts::chooseFileToOpen(const QString &filter, const QString &folder,
                                                      const QString &fileName) {
    // Opening always preselects the first filter.
    return runFileDialog(parent_, folders_, QFileDialog::AcceptOpen, filter, folder, fileName, 1);
}

std::optional<FileChoice> QtPrompts::chooseFileToSave(const QString &filter, const QString &folder,
                                                      const QString &fileName, int typeIndex) {
    return runFileDialog(parent_, folders_, QFileDialog::AcceptSave, filter, folder, fileName,
                         typeIndex);
}

// Later calls return the same form, so anything it keeps from an earlier question is still there.
TForm4 &QtPrompts::intervalDialog() {
    if (!intervalDialog_)
        intervalDialog_ = new TForm4(parent_);
    return *intervalDialog_;
}

std::optional<std::int32_t> QtPrompts::askInterval(std::int32_t current) {
    return intervalDialog().askInterval(current);
}

TFThemesave &QtPrompts::themeNameDialog() {
    if (!themeNameDialog_)
        themeNameDialog_ = new TFThemesave(parent_);
    return *themeNameDialog_;
}

TFLoadTheme &QtPrompts::themeChooser() {
    if (!themeChooser_)
        themeChooser_ = new TFLoadTheme(parent_);
    return *themeChooser_;
}

std::optional<QString> QtPrompts::askThemeName() {
    return themeNameDialog().askName();
}

std::optional<int> QtPrompts::chooseTheme(const std::vector<ThemeEntry> &themes,
                                          const QString &notice) {
    return themeChooser().chooseTheme(themes, notice);
}

// Unlike the single-file dialogs, no filter or file is preselected. Cancelling gives an empty
// list, the same as choosing nothing.
QStringList QtPrompts::chooseFilesToOpen(const QString &filter, const QString &folder) {
    QFileDialog dialog(parent_);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(QtNameFilters(filter));
    dialog.setDirectory(startFolder(folders_, folder));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    remember(folders_, dialog.selectedFiles());
    return dialog.selectedFiles();
}

TfColour &QtPrompts::colourDialog() {
    if (!colourDialog_)
        colourDialog_ = new TfColour(parent_);
    return *colourDialog_;
}

// The font form's colour requests come back through chooseColour, so fonts and colours use the
// same colour form.
TfFont &QtPrompts::fontDialog() {
    if (!fontDialog_) {
        // The font's colour is chosen with every colour on offer.
        fontDialog_ = new TfFont(
            [this](TColor initial) { return chooseColour(initial, ColourDialogForm::Full); },
            parent_);
    }
    return *fontDialog_;
}

std::optional<TColor> QtPrompts::chooseColour(TColor initial, ColourDialogForm form) {
    return colourDialog().choose(initial, form);
}

std::optional<FontChoice> QtPrompts::chooseFont(const FontChoice &initial) {
    return fontDialog().choose(initial);
}

std::optional<ImportLayout> QtPrompts::chooseImportLayout(ImportLayout last) {
    // Without the texts (no window yet) the last choice stands.
    if (!messages_)
        return last;
    // Unlike the cached forms, this dialog is built afresh on each call from the current texts.
    ImportLayoutDialog dialog(*messages_, parent_);
    return dialog.choose(last);
}

}  // namespace kinvarro
