/*
 * Turns the display-settings menu commands into undoable settings edits. Each handler copies the
 * session's current settings, changes one field and hands the copy to change(), which keeps the
 * zoom out of the comparison, drops edits that change nothing and pushes one named step through
 * DocumentSession::changeSettings. Colours, fonts, intervals and files come from Prompts, and a
 * cancelled prompt makes no step. A background picture is loaded and checked by loadPicture before
 * it enters the settings, and a refusal is shown to the user instead.
 */
#include "display/settings_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "common/regular_file.h"
#include "edit/document_session.h"
#include "editors/element_edit.h"
#include "render/picture_file.h"
#include "render/picture_limits.h"

namespace kinvarro {
namespace {

// A picture with transparent parts is laid on white, as a bitmap would show it.
// A picture that is cut short or too large is refused with the reason.
std::optional<QImage> loadPicture(const QString &path, const MessageTable &messages, QString &why) {
    // Opening goes through OpenRegularFile, so a pipe or device named like a picture fails here
    // with a reason instead of blocking.
    QFile file;
    if (!OpenRegularFile(path, file, messages, why))
        return std::nullopt;
    // The file's own check and its first four bytes decide a refusal before any decoder reads it.
    if (const std::optional<QString> refusal =
            RefusalText(messages, CheckPictureFile(file), file.peek(4))) {
        why = *refusal;
        return std::nullopt;
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // The limit makes the reader itself refuse to allocate more than kImageAllocationLimitMb
    // megabytes while decoding.
    reader.setAllocationLimit(kImageAllocationLimitMb);
    // This first size check uses the size the header declares, so an oversized picture is refused
    // before its pixels are decoded.
    if (const std::optional<QString> refusal = SizeRefusal(messages, reader.size())) {
        why = *refusal;
        return std::nullopt;
    }
    // A failed read or an empty result both report the reader's own error text.
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) {
        why = reader.errorString();
        return std::nullopt;
    }
    // Saved into the chart, a picture past the budget would keep the chart from opening again.
    if (const std::optional<QString> refusal = SizeRefusal(messages, picture.size())) {
        why = *refusal;
        return std::nullopt;
    }
    // A picture without alpha only changes format; one with alpha is painted over a white canvas
    // of the same size, so every picture stored is RGB32.
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}

}  // namespace

const QString SettingsCommands::kPictureFilter = QStringLiteral("All pictures|*.bmp;*.gif;*.jpg");

// Keeps references only: the session and the prompts must outlive this object.
SettingsCommands::SettingsCommands(DocumentSession &session, Prompts &prompts)
    : session_(session), prompts_(prompts) {}

// Every settings edit ends here. Copying the current scale into `after` means a zoom difference
// alone never counts as a change, and an equal result pushes no undo step, so choosing the value
// already set leaves the history and the modified flag untouched.
void SettingsCommands::change(DocumentSettings after, Msg step) {
    // The zoom is the user's view and no part of these steps.
    after.scale = session_.settings().scale;
    if (after == session_.settings())
        return;
    session_.changeSettings(std::move(after), session_.messages().text(step));
}

// `field` is a pointer to a colour member of DocumentSettings; the dialog starts from its current
// value. A cancelled dialog makes no step, and every colour edit is named by mActColour.
void SettingsCommands::chooseColour(TColor DocumentSettings::*field, ColourDialogForm form) {
    const std::optional<TColor> chosen = prompts_.chooseColour(session_.settings().*field, form);
    if (!chosen)
        return;
    DocumentSettings after = session_.settings();
    after.*field = *chosen;
    change(after, Msg::mActColour);
}

// Flips the boolean member `field`: true becomes false and false becomes true, always as a real
// change with the given step name.
void SettingsCommands::toggle(bool DocumentSettings::*field, Msg step) {
    DocumentSettings after = session_.settings();
    after.*field = !(after.*field);
    change(after, step);
}

// Picking the width already in use makes no step, because change() finds the settings equal.
void SettingsCommands::setLineWidth(int width) {
    DocumentSettings after = session_.settings();
    after.lineWidth = width;
    change(after, Msg::mActLineWidth);
}

void SettingsCommands::setPictureMode(PictureMode mode) {
    DocumentSettings after = session_.settings();
    after.pictureMode = mode;
    change(after, Msg::mActBackground);
}

// Zero and negative intervals are taken: such grid lines are neither drawn nor
// snapped to. A negative one is kept as 0, which acts the same and which the
// document format can store.
void SettingsCommands::askInterval(std::int32_t DocumentSettings::*field) {
    const std::optional<std::int32_t> entered = prompts_.askInterval(session_.settings().*field);
    if (!entered)
        return;
    DocumentSettings after = session_.settings();
    after.*field = std::max<std::int32_t>(*entered, 0);
    change(after, Msg::mActGrid);
}

// The dialog is given the current font record converted for it, together with its colour. The
// result keeps the charset of the current record, because the dialog returns only a font and a
// colour.
void SettingsCommands::N15Click() {
    const tmyfont &font = session_.settings().chartFont;
    const std::optional<FontChoice> chosen =
        prompts_.chooseFont(FontChoice{DialogFontForRecord(font), font.color});
    if (!chosen)
        return;
    DocumentSettings after = session_.settings();
    after.chartFont = FontRecordFromDialog(chosen->font, chosen->colour, font.charset);
    change(after, Msg::mActChartFont);
}

void SettingsCommands::N21Click() {
    chooseColour(&DocumentSettings::manBackColor, ColourDialogForm::Full);
}

void SettingsCommands::N22Click() {
    chooseColour(&DocumentSettings::womanBackColor, ColourDialogForm::Full);
}

void SettingsCommands::N16Click() {
    chooseColour(&DocumentSettings::otherBackColor, ColourDialogForm::Full);
}

void SettingsCommands::N17Click() {
    chooseColour(&DocumentSettings::fatherLineColor, ColourDialogForm::Full);
}

void SettingsCommands::N47Click() {
    chooseColour(&DocumentSettings::motherLineColor, ColourDialogForm::Short);
}

void SettingsCommands::N18Click() {
    chooseColour(&DocumentSettings::selectedLineColor, ColourDialogForm::Full);
}

void SettingsCommands::NLineWidth1Click() {
    setLineWidth(1);
}

void SettingsCommands::NLineWidth2Click() {
    setLineWidth(2);
}

void SettingsCommands::NLineWidth3Click() {
    setLineWidth(3);
}

void SettingsCommands::NLineWidth0Click() {
    setLineWidth(0);
}

void SettingsCommands::NShowHLinesClick() {
    toggle(&DocumentSettings::showHGrid, Msg::mActGrid);
}

void SettingsCommands::N36Click() {
    askInterval(&DocumentSettings::hGridInterval);
}

void SettingsCommands::NShowVLinesClick() {
    toggle(&DocumentSettings::showVGrid, Msg::mActGrid);
}

void SettingsCommands::N38Click() {
    askInterval(&DocumentSettings::vGridInterval);
}

void SettingsCommands::N34Click() {
    chooseColour(&DocumentSettings::gridColor, ColourDialogForm::Full);
}

void SettingsCommands::NGridAlignClick() {
    toggle(&DocumentSettings::alignToGrid, Msg::mActGrid);
}

// Cancelling still calls redraw_ when one is set. A chosen colour turns Tile and Stretch into
// None, while AsIs and None stay as they are. For example, a tiled picture with a new colour gives
// mode None, and both changes form a single colour step.
void SettingsCommands::NColorClick() {
    const std::optional<TColor> chosen =
        prompts_.chooseColour(session_.settings().backgroundColor, ColourDialogForm::Full);
    if (!chosen) {
        if (redraw_)
            redraw_();
        return;
    }
    DocumentSettings after = session_.settings();
    after.backgroundColor = *chosen;
    if (after.pictureMode != PictureMode::AsIs)
        after.pictureMode = PictureMode::None;
    change(after, Msg::mActColour);
}

// The chooser gets empty strings for its start folder and file name.
void SettingsCommands::N11Click() {
    // The file dialogs start where the user last was: the program's own
    // folder is read-only once installed.
    const std::optional<FileChoice> file =
        prompts_.chooseFileToOpen(pictureFilter_, QString(), QString());
    if (!file)
        return;
    const MessageTable &m = session_.messages();
    QString why;
    std::optional<QImage> picture = loadPicture(file->path, m, why);
    if (!picture) {
        // The error names only the file's base name, with the reason that loadPicture left in
        // `why`.
        prompts_.tell(
            MessageIcon::Error, m.text(Msg::mError),
            FileProblemText(m, Msg::mCannotReadFile, QFileInfo(file->path).fileName(), why));
        return;
    }
    // The picture and the Tile mode change in one step, so a single undo removes both.
    DocumentSettings after = session_.settings();
    after.backgroundPicture = std::move(*picture);
    after.pictureMode = PictureMode::Tile;
    change(after, Msg::mActBackground);
}

void SettingsCommands::NAsIsClick() {
    setPictureMode(PictureMode::AsIs);
}

void SettingsCommands::NTileClick() {
    setPictureMode(PictureMode::Tile);
}

void SettingsCommands::NStretchClick() {
    setPictureMode(PictureMode::Stretch);
}

void SettingsCommands::NnopictureClick() {
    setPictureMode(PictureMode::None);
}

void SettingsCommands::NShowShadowClick() {
    toggle(&DocumentSettings::showShadow, Msg::mActSettings);
}

// The colour is saved with the document, so it is a change even while the
// shadows are hidden.
void SettingsCommands::N28Click() {
    chooseColour(&DocumentSettings::shadowColor, ColourDialogForm::Full);
}

void SettingsCommands::NtimeLinesShowClick() {
    toggle(&DocumentSettings::showTimeLines, Msg::mActSettings);
}

void SettingsCommands::N52Click() {
    chooseColour(&DocumentSettings::timeLineColor, ColourDialogForm::Short);
}

// Only the settings reset is recorded. Because change() keeps the current scale, the zoom is reset
// afterwards through setScale, and neither that, the view origin nor the cleared selection is part
// of the step, so undoing the reset leaves the view where it is now.
void SettingsCommands::N20Click() {
    DocumentSettings after = session_.settings();
    after.reset();
    change(after, Msg::mActResetSettings);
    session_.setScale(1.0f);
    session_.view().ViewOriginX = 0;
    session_.view().ViewOriginY = 0;
    session_.clearSelection();
}

void SettingsCommands::NPositionLinesClick() {
    toggle(&DocumentSettings::showGuides, Msg::mActSettings);
}

}  // namespace kinvarro
