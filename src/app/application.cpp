/*
 * Builds the program's windows around one MachineStore and wires them together. start asks for the
 * language, loads its texts and creates the prompts, main window, about and statistics boxes,
 * theme commands, recovery window and autosaver; it then translates every window and reports any
 * language-file problem. show places the main window, offers recovery of leftover autosaves, and
 * otherwise opens a document named on the command line behind the about box used as a splash.
 * switchLanguage repeats start's load, translate and report steps. The shared messages_ table and
 * languageFile_ must be loaded before windows are translated.
 */
#include "application.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "display/theme_commands.h"
#include "editors/element_editors.h"
#include "hints/element_statistics.h"
#include "hints/help_page.h"
#include "hints/hint_windows.h"
#include "hints/statistic_box.h"
#include "persistence/autosave_files.h"
#include "persistence/autosaver.h"
#include "persistence/program_process.h"
#include "persistence/recovery_offer.h"
#include "settings/language_files.h"
#include "ui/about_box.h"
#include "ui/chart_export_menu.h"
#include "ui/chart_input.h"
#include "ui/colour_dialog.h"
#include "ui/file_type_registration.h"
#include "ui/font_dialog.h"
#include "ui/interval_dialog.h"
#include "ui/language_dialog.h"
#include "ui/main_window.h"
#include "ui/print_dialog.h"
#include "ui/progress_window.h"
#include "ui/recovery_window.h"
#include "ui/splash_guard.h"
#include "ui/theme_dialogs.h"
#include "ui/translate_form.h"
#include "ui/zoom_window.h"

namespace kinvarro {
namespace {

// How long the about box stays up as a splash, counted from when a command-line document has
// finished opening.
constexpr int kSplashMs = 2000;

}  // namespace

// store is kept by reference, so it must outlive this object.
KinvarroApplication::KinvarroApplication(const QString &programFolder, MachineStore &store,
                                         ProgramLayout layout)
    : programFolder_(programFolder), layout_(layout), store_(store) {}

KinvarroApplication::~KinvarroApplication() = default;

bool KinvarroApplication::start() {
    const std::vector<LanguageEntry> languages = FillLanguageList(programFolder_);
    languageDialog_ = std::make_unique<Tflanguage>(languages);
    choice_ = std::make_unique<LanguageChoice>(languages, store_, *languageDialog_);
    // If the startup language choice fails, start returns false and builds no window.
    if (!choice_->chooseAtStartup())
        return false;
    loadLanguage();
    // An installed program ships its desktop entry and file type with the package.
    const bool installed = layout_ == ProgramLayout::Installed;
    // Registration uses the path of the running executable.
    if (!installed)
        RegisterFileTypeWithDesktop(QCoreApplication::applicationFilePath());

    prompts_ = std::make_unique<QtPrompts>(nullptr);
    dialogFolders_ = std::make_unique<DialogFolders>(store_);
    prompts_->setDialogFolders(dialogFolders_.get());
    prompts_->setMessages(&messages_);
    // The prompts exist before the main window because its constructor takes them; the main window
    // becomes their parent widget only afterwards.
    main_ = std::make_unique<TForm1>(messages_, store_, *prompts_);
    prompts_->setParentWidget(main_.get());
    main_->menus().NLanguage->setVisible(choice_->languageMenuVisible());
    // about_ and statistic_ are plain pointers owned through Qt parenting by the main window, not
    // by this object.
    about_ = new TForm2(messages_, main_.get());
    statistic_ = new TfStatistic(main_.get());

    QObject::connect(main_.get(), &TForm1::aboutRequested, about_, [this] { about_->exec(); });
    // Help asked for from the about box runs the same handler as the N8 menu item.
    QObject::connect(about_, &TForm2::helpRequested, main_.get(), [this] { N8Click(); });
    QObject::connect(main_.get(), &TForm1::languageSwitchRequested, main_.get(),
                     [this] { switchLanguage(); });
    // A menu item looked up by name may be absent, and then its command is simply not wired.
    if (QAction *item = main_->menus().item("NStatistic"))
        QObject::connect(item, &QAction::triggered, main_.get(), [this] { NStatisticClick(); });
    QObject::connect(main_->menus().N8, &QAction::triggered, main_.get(), [this] { N8Click(); });
    wireThemes();
    recoveryWindow_ = std::make_unique<RecoveryWindow>(messages_, main_.get());
    // The interval is derived from the stored value once, when the autosaver is built.
    autosaver_ = std::make_unique<Autosaver>(main_->session(), autosaveFolder(),
                                             autosaveIntervalSeconds(store_.autosaveSeconds()));
    QObject::connect(
        autosaver_.get(), &Autosaver::writeFailed, main_.get(), [this](const QString &why) {
            // Once a session: the next intervals try again without a word.
            if (autosaveFailureShown_)
                return;
            // The flag is set before the message so that a failure reported while it is up does
            // not open a second one.
            autosaveFailureShown_ = true;
            prompts_->tell(MessageIcon::Warning, messages_.text(Msg::mKinvarro),
                           messages_.text(Msg::mAutosaveFailed) + QLatin1Char('\n') + why);
        });
    // Windows are translated before the language problem is told, so the warning uses the loaded
    // message texts.
    translate(windows());
    tellLanguageProblem();
    return true;
}

bool KinvarroApplication::offerRecovery() {
    // With no leftovers the method returns false, and show goes on to the command-line document.
    std::vector<AutosaveEntry> leftovers = leftoverAutosaves(autosaveFolder(), programRunning);
    if (leftovers.empty())
        return false;
    return kinvarro::offerRecovery(std::move(leftovers), *recoveryWindow_, main_->fileCommands(),
                                   *autosaver_, messages_);
}

void KinvarroApplication::NStatisticClick() {
    statistic_->showCounts(CountElements(main_->document().NodeTable));
    statistic_->exec();
}

void KinvarroApplication::N8Click() {
    // An empty page means no help page was found for the current language.
    const QString page = FindHelpPage(programFolder_, choice_->currentLanguage());
    // The system's browser may be missing or refuse: the page's place lets the user open it.
    QString reason;
    if (page.isEmpty())
        reason = messages_.text(Msg::mHelpNotFound);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        reason = messages_.text(Msg::mHelpNoHandler);
    if (!reason.isEmpty()) {
        // The place named is the program folder when no page was found, otherwise the page itself,
        // e.g. "mHelpNotOpened" filled with the page path and the no-handler reason.
        const QString where = QDir::toNativeSeparators(page.isEmpty() ? programFolder_ : page);
        prompts_->tell(MessageIcon::Error, messages_.text(Msg::mError),
                       messages_.text(Msg::mHelpNotOpened).arg(where, reason));
    }
}

void KinvarroApplication::wireThemes() {
    // The language is passed as a lambda, so the theme commands see a later language switch
    // without being rebuilt.
    themes_ = std::make_unique<ThemeCommands>(main_->session(), *prompts_,
                                              DefaultThemeFolders(programFolder_),
                                              [this] { return choice_->currentLanguage(); });
    if (QAction *item = main_->menus().item("NSaveTheme"))
        QObject::connect(item, &QAction::triggered, main_.get(),
                         [this] { themes_->NSaveThemeClick(); });
    if (QAction *item = main_->menus().item("NLoadTheme")) {
        QObject::connect(item, &QAction::triggered, main_.get(), [this] {
            // A theme keeps the zoom; the caption shows it again in the current language.
            if (themes_->NLoadThemeClick())
                main_->menus().Nmashtab->setText(
                    ScaleCaption(messages_, main_->session().settings().scalePercent()));
        });
    }
}

void KinvarroApplication::loadLanguage() {
    // The file and the problem text are reset first, so nothing from the previous language's file
    // stays in them.
    languageFile_ = IniFile();
    languageProblem_.clear();
    const QString path = choice_->currentLanguageFile();
    if (!path.isEmpty()) {
        // A missing or broken file leaves every default; a broken one is named afterwards.
        languageProblem_ = LoadLanguageFile(path, languageFile_, messages_);
        LoadMessages(messages_, languageFile_);
    }
    // A catalog that is not installed leaves Qt's texts in English, as before.
    (void)qtCatalog_.apply(languageFile_);
}

void KinvarroApplication::translate(const std::vector<QWidget *> &windows) {
    // An empty current language leaves the built-in texts in place: no window and not even the
    // zoom caption is retranslated.
    if (choice_->currentLanguage().isEmpty())
        return;
    for (QWidget *window : windows)
        TranslateForm(window, languageFile_);
    // The zoom caption is composed from a message text and the current scale percent, so it is
    // rebuilt rather than taken from the language file.
    main_->menus().Nmashtab->setText(
        ScaleCaption(messages_, main_->session().settings().scalePercent()));
}

void KinvarroApplication::switchLanguage() {
    // When the choice reports false, nothing is reloaded or retranslated.
    if (!choice_->switchLanguage())
        return;
    loadLanguage();
    translate(windows());
    tellLanguageProblem();
}

void KinvarroApplication::tellLanguageProblem() {
    if (!languageProblem_.isEmpty())
        prompts_->tell(MessageIcon::Warning, messages_.text(Msg::mError), languageProblem_);
}

std::vector<QWidget *> KinvarroApplication::windows() {
    // Every window whose texts come from the language file; a window missing from this list keeps
    // its old texts after a switch.
    std::vector<QWidget *> all{main_.get(),
                               about_,
                               statistic_,
                               &prompts_->intervalDialog(),
                               &prompts_->colourDialog(),
                               &prompts_->fontDialog(),
                               &prompts_->themeChooser(),
                               &prompts_->themeNameDialog(),
                               &main_->chartInput().zoomWindow(),
                               &main_->progressWindow(),
                               &main_->exportMenu().printWindow(),
                               &main_->hints().textWindow()};
    for (QWidget *editor : main_->editors().windows())
        all.push_back(editor);
    return all;
}

void KinvarroApplication::show(const QString &document) {
    main_->restorePlacement();
    main_->show();
    main_->raise();
    main_->activateWindow();
    // Recovered work takes the place of the document named on the command line.
    if (offerRecovery()) {
        main_->UpdateScrollBars();
        return;
    }
    if (!document.isEmpty() && QFileInfo(document).isFile()) {
        about_->show();
        // A question while the document opens (the chart is open elsewhere, a
        // damaged file) comes to the front instead.
        new SplashGuard(about_);
        about_->raise();
        about_->repaint();
        // Lets the splash paint before openPath, which runs without returning to the event loop.
        QApplication::processEvents();
        main_->fileCommands().openPath(document);
        // The hide is scheduled only after openPath returns, so the splash stays kSplashMs (2000
        // ms) past the end of opening.
        QTimer::singleShot(kSplashMs, about_, &QWidget::hide);
    }
    main_->UpdateScrollBars();
}

}  // namespace kinvarro
