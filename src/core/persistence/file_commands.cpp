/*
 * Runs the file menu for one DocumentSession: new, open (native charts and GEDCOM imports),
 * reopening recovered autosave copies, save, save as and the exports. Every path that replaces or
 * saves the document updates the same state together: the session's file name and stamp,
 * saveFileName_, changedOnDisk_, lock_ with readOnly_, the title and the recent list. Opening
 * takes the lock before reading and installs the new document only once reading has succeeded.
 * Saving writes first and then moves the lock to the written file. All questions and messages go
 * through prompts_.
 */
#include "persistence/file_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "arrange/arrange_chart.h"
#include "common/regular_file.h"
#include "edit/document_session.h"
#include "media/media_paths.h"
#include "model/document.h"
#include "persistence/gedcom_import.h"
#include "persistence/gedcom_writer.h"
#include "persistence/html_report.h"
#include "persistence/media_relink.h"
#include "persistence/native_format.h"
#include "prompts/progress_display.h"
#include "prompts/replace_question.h"

namespace kinvarro {
namespace {

// The type indices of the save dialog's entries, counted from 1 in the order of the pairs in
// kSaveFilter.
enum SaveType {
    kNativeType = 1,
    kHtmlType = 2,
    kDiagramType = 3,
    kGedcomUtf8Type = 4,
    kGedcomAnsiType = 5
};

QString stripExtensions(QString name, std::initializer_list<const char *> extensions) {
    // Repeats until a whole pass strips nothing, so stacked extensions all go. With {".KVR",
    // ".HTM"}, "a.htm.kvr" first loses ".kvr" and then ".htm", leaving "a". chop(4) depends on
    // every extension being four characters long.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const char *extension : extensions) {
            if (hasExtension(name, extension)) {
                name.chop(4);
                stripped = true;
            }
        }
    }
    return name;
}

// Linux names are case-sensitive: a name that ends in ".kvr" in any letter
// case is the file itself; any other name gets ".kvr" added.
QString nativeFileFor(const QString &path) {
    // "Tree.Kvr" is kept as it is, while "tree" becomes "tree.kvr".
    if (hasExtension(path, ".KVR"))
        return path;
    return path + QStringLiteral(".kvr");
}

// The save dialog's proposal: the document's name without its extension.
QString baseName(const QString &file) {
    // "tree.kvr" gives "tree"; a name without ".kvr" is returned unchanged.
    return hasExtension(file, ".KVR") ? file.left(file.size() - 4) : file;
}

}  // namespace

// Filters are "description|pattern" pairs, and the save dialog's typeIndex follows their order.
const QString FileCommands::kOpenFilter =
    QStringLiteral("Файлы Kinvarro (*.kvr)|*.kvr|GEDCOM файлы (*.ged)|*.ged");
const QString FileCommands::kSaveFilter = QStringLiteral(
    "Файлы Kinvarro (*.kvr)|*.kvr|Текстовый отчёт (*.htm)|*.htm|Диаграмму (*.bmp)|*.bmp|"
    "Формат GEDCOM, UTF-8 (*.ged)|*.ged|GEDCOM, Windows-1251, для старых программ (*.ged)|*.ged");

// Upper-cases only the name's last four characters, so `extension` must be upper-case and exactly
// four characters long, dot included.
bool hasExtension(const QString &name, const char *extension) {
    return name.right(4).toUpper() == QLatin1String(extension);
}

FileCommands::FileCommands(DocumentSession &session, Prompts &prompts, QObject *parent)
    : QObject(parent), session_(session), prompts_(prompts) {}

QString FileCommands::title() const {
    return titleFor(session_.doc().CurrentFileName);
}

QString FileCommands::titleFor(const QString &fileName) const {
    QString title = TitleFor(baseCaption_, fileName);
    // Read-only windows show the read-only marker after the name.
    if (readOnly_)
        title += QLatin1Char(' ') + session_.messages().text(Msg::mReadOnlyTitle);
    return title;
}

bool FileCommands::confirmDiscardChanges() {
    if (!session_.modified())
        return true;
    const MessageTable &m = session_.messages();
    switch (prompts_.ask(m.text(Msg::mDocWasChanged), m.text(Msg::mSaveChanges), true)) {
        case Answer::Cancel:
            return false;
        case Answer::Yes:
            // A save that did not happen (cancelled, refused, failed) must not
            // let the changes go.
            return save();
        case Answer::No:
            return true;
    }
    // Reached only for an answer outside the three cases; it lets the changes go.
    return true;
}

void FileCommands::newDocument() {
    if (!confirmDiscardChanges())
        return;
    session_.newDocument();
    // Name, stamp, save name and lock are all cleared, so the next save asks for a file.
    session_.fileName().clear();
    session_.fileStamp() = {};
    changedOnDisk_ = false;
    unlock();
    setTitle({});
    saveFileName_.clear();
    emit documentReplaced();
}

void FileCommands::openFromMenu() {
    if (!confirmDiscardChanges())
        return;
    const auto choice = prompts_.chooseFileToOpen(openFilter_, QString(), QString());
    if (choice)
        open(choice->path);
}

void FileCommands::openPath(const QString &path) {
    open(path);
}

void FileCommands::openRecent(int index) {
    const QString path = recent_.entries().value(index);
    if (path.isEmpty() || !confirmDiscardChanges())
        return;
    // An open that failed on a file that still exists has already been reported by open. Only a
    // vanished file leads to the offer of dropping it from the list.
    if (open(path) || QFileInfo::exists(nativeFileFor(path)) || QFileInfo::exists(path))
        return;
    const MessageTable &m = session_.messages();
    // The list is announced only when remove reports that it changed.
    if (prompts_.ask(m.text(Msg::mKinvarro), m.text(Msg::mRemoveFromRecent), false) ==
            Answer::Yes &&
        recent_.remove(path))
        emit recentFilesChanged(recent_.entries());
}

bool FileCommands::open(const QString &given) {
    // Relative names would change meaning with the working folder.
    const QString path = given.isEmpty() ? given : QFileInfo(given).absoluteFilePath();
    session_.view().LastMouseX = -1;
    session_.view().LastMouseY = -1;
    // The optional callback runs, when set, before the document is replaced.
    if (flushPendingRedraw_)
        flushPendingRedraw_();

    if (hasExtension(path, ".GED")) {
        // A failed import leaves the open chart, its settings and its name alone.
        Document imported;
        imported.setMessages(&session_.messages());
        imported.settings = session_.settings();
        // A failed read and a cancelled layout choice both return false here, before anything has
        // been touched.
        if (!ReadGedcom(path, imported, prompts_, progress_) || !layOutImport(imported))
            return false;
        // The recent list always gets a lower-case ".ged": "/a/Tree.GED" is listed as
        // "/a/Tree.ged".
        addRecentFile(path.left(path.size() - 4) + QStringLiteral(".ged"));
        // A chart made from GEDCOM is unsaved work.
        session_.replaceDocument(imported, true);
        // An import is handled like a new document: it has no name, no stamp and no lock, so
        // saving asks for a file.
        session_.fileName().clear();
        session_.fileStamp() = {};
        changedOnDisk_ = false;
        saveFileName_.clear();
        unlock();
        setTitle({});
        emit documentReplaced();
        return true;
    }

    // "/a/tree" becomes "/a/tree.kvr"; "/a/tree.KVR" stays as it is.
    QString file = nativeFileFor(path);
    // When a ".KVR" name in its own letter case is missing, the lower-case sibling is tried:
    // "/a/Tree.KVR" falls back to "/a/Tree.kvr".
    if (!QFileInfo::exists(file) && hasExtension(path, ".KVR"))
        file = path.left(path.size() - 4) + QStringLiteral(".kvr");
    if (!QFileInfo::exists(file)) {
        // A photo or any other existing file is there, but it is no chart.
        const Msg why = QFileInfo(path).isFile()   ? Msg::mNotAChartFile
                        : NameLostInDecoding(path) ? Msg::mNameNotUtf8
                                                   : Msg::mFileNotFound;
        prompts_.tell(
            MessageIcon::Error, session_.messages().text(Msg::mError),
            session_.messages().text(why) + QLatin1Char('\n') + QDir::toNativeSeparators(path));
        return false;
    }
    // Kept local until reading succeeds; a failed read destroys it, which releases the lock again.
    ChartLock lock;
    bool readOnly = false;
    // False when the user refuses a held chart; readOnly is set when the user opens one anyway.
    if (!lockForOpening(file, lock, readOnly))
        return false;
    Document loaded;
    loaded.setMessages(&session_.messages());
    // Open resets the settings first: what a file does not carry keeps the reset values.
    loaded.settings = session_.settings();
    loaded.ResetSettings();
    QStringList warnings;
    // Taken before reading: a write meanwhile then shows as a change.
    const FileStamp stamp = StampOf(file);
    if (Status st = ReadDocument(file, loaded, &warnings); !st) {
        prompts_.tell(MessageIcon::Error, session_.messages().text(Msg::mKinvarro), st.message());
        return false;
    }
    // From here the new document replaces the old one; the move assignment releases the old lock.
    lock_ = std::move(lock);
    readOnly_ = readOnly;
    addRecentFile(file);
    session_.replaceDocument(loaded, false);
    session_.fileName() = file;
    session_.fileStamp() = stamp;
    changedOnDisk_ = false;
    // The path actually read, which may differ from `given` by the added ".kvr".
    saveFileName_ = file;
    setTitle(file);
    emit documentReplaced();
    // Reading warnings are shown only once the document is in place.
    if (!warnings.isEmpty()) {
        prompts_.tell(MessageIcon::Warning, session_.messages().text(Msg::mKinvarro),
                      warnings.join('\n'));
    }
    return true;
}

bool FileCommands::openRecovered(const AutosaveEntry &entry) {
    Document loaded;
    loaded.setMessages(&session_.messages());
    loaded.settings = session_.settings();
    loaded.ResetSettings();
    QStringList warnings;
    // Reads the autosave copy itself, but from here on names the document after its original file.
    if (Status st = ReadDocument(entry.file, loaded, &warnings); !st) {
        prompts_.tell(MessageIcon::Error, session_.messages().text(Msg::mKinvarro), st.message());
        return false;
    }
    // Installed as modified, so the recovered work counts as unsaved.
    session_.replaceDocument(loaded, true);
    session_.fileName() = entry.originalPath;
    // The work still begins from the file as it was then: a copy made after
    // another crash tells the same.
    session_.fileStamp() = entry.base;
    // True when the original was written after the copy's work began, so the next save asks before
    // writing over it.
    changedOnDisk_ = chartChangedSinceCopy(entry);
    saveFileName_ = entry.originalPath;
    // Another window on the original file keeps it; the recovered work then needs another name.
    if (entry.originalPath.isEmpty())
        unlock();
    else
        readOnly_ = lock_.acquire(entry.originalPath).has_value();
    setTitle(entry.originalPath);
    emit documentReplaced();
    return true;
}

bool FileCommands::save() {
    // Save goes on as save as, and its result is returned, so confirmDiscardChanges learns whether
    // anything was actually written.
    if (readOnly_) {
        const MessageTable &m = session_.messages();
        prompts_.tell(MessageIcon::Information, m.text(Msg::mKinvarro),
                      m.text(Msg::mReadOnlyChart));
        return saveAs();
    }
    // Any answer but Yes turns the save into save as.
    if (changedOnDisk_) {
        const MessageTable &m = session_.messages();
        const QString text =
            m.text(Msg::mChartChangedOnDisk).arg(QDir::toNativeSeparators(saveFileName_));
        if (prompts_.ask(m.text(Msg::mKinvarro), text, false) != Answer::Yes)
            return saveAs();
    }
    QString file = saveFileName_;
    // A chart that was never saved asks for a name: "tree.htm" becomes "tree.kvr".
    if (file.isEmpty()) {
        const auto choice =
            prompts_.chooseFileToSave(saveFilter_, QString(), QString(), kNativeType);
        if (!choice)
            return false;
        file = nativeFileFor(stripExtensions(choice->path, {".HTM"}));
        if (!confirmReplace(file))
            return false;
    }
    // The owner's write bit plays the part of the read-only attribute.
    if (QFileInfo::exists(file) && !(QFile::permissions(file) & QFileDevice::WriteOwner)) {
        const MessageTable &m = session_.messages();
        if (prompts_.ask(m.text(Msg::mReadOnlyRequest), m.text(Msg::mReadOnly), false) !=
            Answer::Yes)
            return false;
        // The write bit is added for the owner only after the user agrees.
        QFile::setPermissions(
            file, QFile::permissions(file) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    return saveNativeTo(file);
}

bool FileCommands::confirmReplace(const QString &file) {
    return confirmReplaceFile(prompts_, session_.messages(), file);
}

bool FileCommands::saveAs() {
    // Proposes the current save name without its ".kvr".
    const auto choice =
        prompts_.chooseFileToSave(saveFilter_, QString(), baseName(saveFileName_), kNativeType);
    if (!choice)
        return false;
    // The bare name for the export branches: every known extension is removed, "a.kvr.htm"
    // included.
    const QString name = stripExtensions(choice->path, {".KVR", ".HTM", ".BMP", ".GED"});
    // The question names the file as it will really be written, extension included.
    switch (choice->typeIndex) {
        // Exports return false because the document itself was not saved: its name and modified
        // state stay, and confirmDiscardChanges does not let the changes go.
        case kHtmlType:
            if (confirmReplace(name + QStringLiteral(".htm")))
                writeHtmlReport(name + QStringLiteral(".htm"));
            return false;
        case kDiagramType:
            if (confirmReplace(name + QStringLiteral(".bmp")))
                runExporter(exportDiagram_, name + QStringLiteral(".bmp"));
            return false;
        case kGedcomUtf8Type:
        case kGedcomAnsiType:
            if (confirmReplace(name + QStringLiteral(".ged")))
                exportGedcom(name + QStringLiteral(".ged"), choice->typeIndex == kGedcomUtf8Type);
            return false;
        default:
            break;
    }
    // Only the export extensions are stripped here; nativeFileFor keeps or adds ".kvr".
    const QString file = nativeFileFor(stripExtensions(choice->path, {".HTM", ".BMP", ".GED"}));
    // A chart opened read-only is another window's: writing over it is asked about too.
    if ((file != saveFileName_ || readOnly_ || changedOnDisk_) && !confirmReplace(file))
        return false;
    return saveNativeToFolder(file);
}

bool FileCommands::saveNativeToFolder(const QString &file) {
    const MessageTable &m = session_.messages();
    // Works out the element links that change when the chart moves to another folder, and which
    // media files were not found.
    const MediaRelink relink =
        RelinkMedia(session_.table(), DocumentFolder(session_.doc().CurrentFileName),
                    DocumentFolder(QFileInfo(file).absoluteFilePath()));
    ProgressHider hider(progress_);
    if (!relink.changes.empty()) {
        if (progress_)
            progress_->show(m.text(Msg::mRelinkingMedia), 0, 0);
        // The relinked elements go in as one undo step, so dropLastStep can take them back.
        session_.replaceElements(relink.changes, m.text(Msg::mActRelinkMedia));
    }
    // The window stays on top: gone before any message, it cannot hide one.
    hider.hide();
    if (!saveNativeTo(file)) {
        // The save failed, so the relink step is undone and the links point to the old folder
        // again.
        if (!relink.changes.empty())
            dropLastStep();
        return false;
    }
    // Missing media are listed only after a successful save.
    if (!relink.missing.isEmpty()) {
        QStringList shown;
        for (const QString &missing : relink.missing)
            shown << QDir::toNativeSeparators(missing);
        prompts_.tell(MessageIcon::Warning, m.text(Msg::mKinvarro),
                      m.text(Msg::mMediaNotFoundList) + QLatin1Char('\n') + shown.join('\n'));
    }
    return true;
}

void FileCommands::dropLastStep() {
    // The chart stays where it was, so its links go back; an obsolete command
    // pushed after the undo is not kept and takes the redo tail with it.
    QUndoStack &history = session_.undoStack();
    history.undo();
    auto *nothing = new QUndoCommand;
    nothing->setObsolete(true);
    history.push(nothing);
}

bool FileCommands::saveNativeTo(const QString &file) {
    // The write comes first; lock, names, stamp and saved state change only once it has succeeded.
    if (!writeNative(file))
        return false;
    // Runs before saveFileName_ changes: moveLock compares `file` with the previous name to tell a
    // save over the same file.
    moveLock(file);
    saveFileName_ = file;
    session_.fileName() = file;
    // Taken after the write, so only later writes by others count as changes on disk.
    session_.fileStamp() = StampOf(file);
    changedOnDisk_ = false;
    setTitle(file);
    session_.markSaved();
    addRecentFile(file);
    return true;
}

void FileCommands::runExporter(const Exporter &exporter, const QString &path) {
    // With no exporter set, nothing is written and nothing is reported.
    if (!exporter)
        return;
    if (Status st = exporter(path); !st)
        reportError(st.message());
}

void FileCommands::writeHtmlReport(const QString &path) {
    if (Status st = WriteHtmlReport(session_.doc(), path, progress_); !st) {
        reportError(st.message());
        return;
    }
    prompts_.tell(MessageIcon::None, session_.messages().text(Msg::mSaveDid),
                  session_.messages().text(Msg::mSavedInHtml));
}

void FileCommands::exportGedcom(const QString &path, bool utf8) {
    // Other programs read "CHAR ANSI" as Western European: said once per machine.
    if (!utf8 && !ansiGedcomWarned_) {
        prompts_.tell(MessageIcon::Warning, session_.messages().text(Msg::mKinvarro),
                      session_.messages().text(Msg::mAnsiGedcomWarning));
        ansiGedcomWarned_ = true;
        emit ansiGedcomWarned();
    }
    const GedcomEncoding encoding = utf8 ? GedcomEncoding::Utf8 : GedcomEncoding::Ansi;
    // Filled through the pointer by WriteGedcom; GedcomExportWarning turns it into a message,
    // which is empty when there is nothing to say.
    long long replaced = 0;
    if (Status st = WriteGedcom(session_.doc(), path, encoding, progress_, &replaced); !st) {
        reportError(st.message());
        return;
    }
    if (const QString warning = GedcomExportWarning(session_.messages(), replaced);
        !warning.isEmpty())
        prompts_.tell(MessageIcon::Warning, session_.messages().text(Msg::mKinvarro), warning);
}

bool FileCommands::writeNative(const QString &path) {
    if (Status st = WriteDocument(path, session_.doc()); !st) {
        reportError(st.message());
        return false;
    }
    return true;
}

bool FileCommands::layOutImport(Document &imported) {
    // Offers the last choice as the starting one; a cancel returns false and abandons the import.
    const std::optional<ImportLayout> layout = prompts_.chooseImportLayout(importLayout_);
    if (!layout)
        return false;
    importLayout_ = *layout;
    emit importLayoutChosen(*layout);
    // Only the Generations layout rearranges the chart; any other choice keeps the positions as
    // imported.
    if (*layout == ImportLayout::Generations) {
        const ChartArrangement arrangement = ArrangeByGenerations(imported);
        ApplyArrangement(imported, arrangement);
        // The arrangement counts broken links, and the user is warned when there are any.
        if (arrangement.brokenLinks > 0) {
            const MessageTable &m = session_.messages();
            prompts_.tell(MessageIcon::Warning, m.text(Msg::mKinvarro),
                          m.text(Msg::mArrangeCycles).arg(arrangement.brokenLinks));
        }
    }
    return true;
}

void FileCommands::addRecentFile(const QString &path) {
    // The list is announced only when add reports a change.
    if (recent_.add(path))
        emit recentFilesChanged(recent_.entries());
}

void FileCommands::reportError(const QString &text) {
    prompts_.tell(MessageIcon::Error, session_.messages().text(Msg::mError), text);
}

void FileCommands::setTitle(const QString &fileName) {
    emit titleChanged(titleFor(fileName));
}

bool FileCommands::lockForOpening(const QString &file, ChartLock &lock, bool &readOnly) {
    const MessageTable &m = session_.messages();
    // Again after a take-over: another window may have opened the chart meanwhile.
    for (;;) {
        // Each turn takes the lock if it is free. Otherwise the user may open the chart read-only
        // (Yes) or take the lock over, which breaks it and tries again; refusing both cancels the
        // open.
        const std::optional<LockHolder> holder = lock.acquire(file);
        readOnly = holder.has_value();
        if (!holder)
            return true;
        const QString text =
            m.text(Msg::mChartInUse)
                .arg(QDir::toNativeSeparators(file), QString::number(holder->pid), holder->host);
        if (prompts_.ask(m.text(Msg::mChartInUseCaption), text, false) == Answer::Yes)
            return true;
        // Only the user knows that a window on another machine, or one whose
        // process this one cannot see, is gone.
        if (prompts_.ask(m.text(Msg::mChartInUseCaption), m.text(Msg::mTakeOverLock), false) !=
            Answer::Yes)
            return false;
        ChartLock::breakLock(file, *holder);
    }
}

void FileCommands::moveLock(const QString &file) {
    // Saving over the chart this window already holds writable keeps the lock it has.
    if (lock_.held() && !readOnly_ && saveFileName_ == file)
        return;
    ChartLock lock;
    // A file another window has open stays its: this one may not save over it again unasked.
    readOnly_ = lock.acquire(file).has_value();
    // The move assignment releases the old lock. When another window holds `file`, lock_ is left
    // empty and readOnly_ is true.
    lock_ = std::move(lock);
}

void FileCommands::unlock() {
    // With no lock held, the window is no longer read-only either.
    lock_.release();
    readOnly_ = false;
}

}  // namespace kinvarro
