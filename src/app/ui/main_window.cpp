/*
 * The main window. It owns the document session, wrapping a given chart or a new one, together
 * with the file commands, the colouring and the redraw scheduler, and it wires menus, chart area,
 * scroll bars, editors and exports to them. Each document change arrives through the session's
 * changed signal and becomes a redraw request. paintNow renders into canvas_, which the chart area
 * then shows. bars_ holds the scroll model that the Qt scroll bars mirror, and tableGuard_ refuses
 * commands that would replace or undo the document while the colouring walks its table.
 */
#include "ui/main_window.h"

#include "arrange/arrange_command.h"
#include "editors/element_editors.h"
#include "hints/hint_windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/window_title.h"
#include "render/diagram_export.h"
#include "render/scene.h"
#include "settings/machine_store.h"
#include "ui/chart_area.h"
#include "ui/chart_export_menu.h"
#include "ui/chart_input.h"
#include "ui/file_dialog_filter.h"
#include "ui/progress_window.h"
#include "ui/search_bar.h"
#include "ui/settings_menu.h"
#include "ui/undo_menu.h"

namespace kinvarro {
namespace {

// kStripWidth is the thickness of both scroll strips. kFillerWidth leaves a gap at the right end
// of the horizontal strip, beneath the vertical bar's column.
constexpr int kStripWidth = 16;
constexpr int kFillerWidth = 14;

}  // namespace

TForm1::TForm1(const MessageTable &messages, MachineStore &store, Prompts &prompts, QWidget *parent,
               Document *chart)
    : QMainWindow(parent),
      messages_(messages),
      store_(store),
      prompts_(prompts),
      session_(chart ? std::make_unique<DocumentSession>(*chart)
                     : std::make_unique<DocumentSession>()),
      files_(*session_, prompts),
      colouring_(*session_, prompts, tableGuard_, colouringScratch_),
      redraw_([this] { paintNow(); }),
      cursors_(ChartCursors::load()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kinvarro"));
    session_->setMessages(&messages_);
    menus_ = buildMainMenus(menuBar(), this);
    buildChartArea();
    progress_ = new TForm10(this);
    input_ = new ChartInput(*this, prompts, messages_);

    setMaximumSize(kMaximumSize);
    setMinimumSize(kMinimumSize);
    baseCaption_ = windowTitle();
    showTitle(baseCaption_);
    files_.setBaseCaption(baseCaption_);
    files_.setProgressDisplay(progress_);
    // Files can force a pending picture out at once; with nothing pending, this does nothing.
    files_.setFlushPendingRedraw([this] {
        if (redraw_.isPending())
            paintNow();
    });
    session_->newDocument();
    menus_.Nmashtab->setText(ScaleCaption(messages_, session_->settings().scalePercent()));

    resize(kStartSize);
    // Centres the start size on the primary screen; with no screen, the window stays where Qt puts
    // it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->size();
        move(s.width() / 2 - kStartSize.width() / 2, s.height() / 2 - kStartSize.height() / 2);
    }
    const auto history = store_.history();
    files_.recentFiles().load(QStringList(history.begin(), history.end()));
    // The store keeps the layout as a flag: true means Generations and false means Rows.
    files_.setImportLayout(store_.arrangeImports() ? ImportLayout::Generations
                                                   : ImportLayout::Rows);
    files_.setAnsiGedcomWarned(store_.ansiGedcomWarned());
    connect(&files_, &FileCommands::ansiGedcomWarned, this,
            [this] { store_.setAnsiGedcomWarned(); });
    connect(&files_, &FileCommands::importLayoutChosen, this, [this](ImportLayout layout) {
        store_.setArrangeImports(layout == ImportLayout::Generations);
    });
    showRecentFiles(files_.recentFiles().entries());
    wireFileMenu();
    // Created after the menus and progress_, which its constructor looks up through the form.
    exports_ = new ChartExportMenu(*this, prompts);
    wireEditors(prompts);
    new SettingsMenu(*this, prompts);
    hints_ = new HintWindows(*this);
    // A step undone while the colouring walks the table would move elements under it.
    wireUndoMenu(menus_.NEditMenu, menus_.NUndo, menus_.NRedo, session_->undoStack(), messages_,
                 [this] { return tableGuard_.refuse(prompts_, messages_); });
    // Every change of the document comes through here: one place schedules the picture.
    connect(session_.get(), &DocumentSession::changed, this, [this](DocumentChanges what) {
        // A change carrying only the Modified flag updates the title marker and is not redrawn.
        // Modified together with any other flag does both.
        if (what.testFlag(DocumentChange::Modified))
            setWindowModified(session_->modified());
        if (what != DocumentChanges(DocumentChange::Modified))
            RequestRedraw();
    });
    wireColouring();
    RequestRedraw();
}

// The body runs before members such as session_ are destroyed, and those go before QMainWindow
// deletes the child objects. That order is why the explicit deletes here come first.
TForm1::~TForm1() {
    // The chart's input works on the document, which is gone before the child
    // widgets that would still send it events.
    delete hints_;
    delete input_;
}

// The search bar sits on top and starts hidden. Below it, a grid holds the chart area with the
// vertical bar to its right and the horizontal strip across both columns.
void TForm1::buildChartArea() {
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);

    panelSearch_ = new SearchBar(central);
    panelSearch_->hide();
    column->addWidget(panelSearch_);

    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    auto *area = new ChartArea(canvas_, central);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    area->setCursor(cursors_.handflat);
    chartArea_ = area;
    grid->addWidget(area, 0, 0);

    scrollBarV_ = new QScrollBar(Qt::Vertical, central);
    scrollBarV_->setObjectName(QStringLiteral("ScrollBarV"));
    // The vertical bar is its own strip, while the horizontal bar lives in a strip widget with the
    // filler. Hiding a strip therefore hides its bar.
    stripV_ = scrollBarV_;
    stripV_->setFixedWidth(kStripWidth);
    grid->addWidget(stripV_, 0, 1);

    stripH_ = new QWidget(central);
    stripH_->setObjectName(QStringLiteral("PanelScrollH"));
    stripH_->setFixedHeight(kStripWidth);
    auto *strip = new QHBoxLayout(stripH_);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    scrollBarH_ = new QScrollBar(Qt::Horizontal, stripH_);
    scrollBarH_->setObjectName(QStringLiteral("ScrollBarH"));
    strip->addWidget(scrollBarH_);
    strip->addSpacing(kFillerWidth);
    grid->addWidget(stripH_, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
    column->addLayout(grid, 1);
    setCentralWidget(central);

    // After a resize the canvas, the scroll models and the picture are brought up to date at once,
    // not through the redraw scheduler.
    connect(area, &ChartArea::resized, this, [this](QSize size) {
        canvas_.resize(size);
        UpdateScrollBars();
        paintNow();
    });
    for (QScrollBar *bar : {scrollBarH_, scrollBarV_}) {
        connect(bar, &QScrollBar::valueChanged, this,
                [this, bar] { scrollBarMoved(bar->orientation()); });
    }
}

void TForm1::wireFileMenu() {
    openDialog_ =
        new FileDialogFilter(QStringLiteral("OpenDialog1"), FileCommands::kOpenFilter, this);
    saveDialog_ =
        new FileDialogFilter(QStringLiteral("SaveDialog1"), FileCommands::kSaveFilter, this);
    files_.setDiagramExporter([this](const QString &path) { return exportDiagram(path); });
    files_.setProgressDisplay(progress_);
    // Replacing the document is refused while the colouring walks its table.
    connect(menus_.N24, &QAction::triggered, this, [this] {
        if (!tableGuard_.refuse(prompts_, messages_))
            runFileCommand(&FileCommands::newDocument);
    });
    connect(menus_.N4, &QAction::triggered, this, [this] {
        if (!tableGuard_.refuse(prompts_, messages_))
            runFileCommand(&FileCommands::openFromMenu);
    });
    connect(menus_.N2, &QAction::triggered, this, [this] { runFileCommand(&FileCommands::save); });
    connect(menus_.N3, &QAction::triggered, this,
            [this] { runFileCommand(&FileCommands::saveAs); });
    for (int i = 0; i < int(menus_.PlaceHolders.size()); ++i) {
        // Each placeholder captures its own index i and opens that recent entry.
        connect(menus_.PlaceHolders[std::size_t(i)], &QAction::triggered, &files_, [this, i] {
            if (!tableGuard_.refuse(prompts_, messages_))
                files_.openRecent(i);
        });
    }
    connect(menus_.N1, &QAction::triggered, this, [this] {
        // Ends at once, but remembers the window as closing it does: users leave by either way.
        if (!tableGuard_.refuse(prompts_, messages_) && confirmExit()) {
            savePlacement();
            // Placement is saved before exiting, because the closeEvent path that also saves it is
            // skipped here.
            QCoreApplication::exit(0);
        }
    });
    connect(menus_.N7, &QAction::triggered, this, &TForm1::aboutRequested);
    connect(menus_.NLanguage, &QAction::triggered, this, &TForm1::languageSwitchRequested);

    connect(&files_, &FileCommands::titleChanged, this, &TForm1::showTitle);
    connect(&files_, &FileCommands::documentReplaced, this, [this] {
        menus_.Nmashtab->setText(ScaleCaption(messages_, session_->settings().scalePercent()));
        UpdateScrollBars();
        RequestRedraw();
    });
    connect(&files_, &FileCommands::recentFilesChanged, this, [this](const QStringList &entries) {
        // The list is fitted to the store's fixed size: entries past its end are dropped, and
        // missing ones become empty strings through value().
        std::array<QString, MachineStore::kHistorySize> history;
        for (std::size_t i = 0; i < history.size(); ++i)
            history[i] = entries.value(qsizetype(i));
        store_.setHistory(history);
        showRecentFiles(entries);
    });
}

void TForm1::wireEditors(Prompts &prompts) {
    editors_ = new ElementEditors(*session_, prompts, messages_, this);
    connect(editors_, &ElementEditors::chartChanged, this, [this] {
        // After an element edit the delete-selected item is hidden before the chart is redrawn.
        if (QAction *item = menus_.item("NdelSelected"))
            item->setVisible(false);
        RequestRedraw();
    });
    if (QAction *info = menus_.item("N51"))
        connect(info, &QAction::triggered, editors_, &ElementEditors::N51Click);
    input_->host().setElementEditor(
        [this](int index, bool justAdded) { return editors_->NModifyClick(index, justAdded); });
}

void TForm1::wireColouring() {
    colouring_.setProgressDisplay(progress_);
    // The colouring pumps events while it runs so the window stays live, which is why the table
    // guard exists.
    colouring_.setEventPump([] { QCoreApplication::processEvents(); });
    if (QAction *item = menus_.item("NColorElements"))
        connect(item, &QAction::triggered, this, [this] { colouring_.NColorElementsClick(); });
    for (const char *name : {"NArrange", "NArrangePopup"}) {
        if (QAction *item = menus_.item(name))
            connect(item, &QAction::triggered, this,
                    [this] { ArrangeByGenerationsCommand(*session_, prompts_); });
    }
}

Status TForm1::exportDiagram(const QString &path) {
    SceneInputs inputs;
    // The pointer is passed in chart-area coordinates; the screen is redrawn after the export.
    inputs.pointer = chartArea_->mapFromGlobal(QCursor::pos());
    const Status status = ExportDiagram(session_->doc(), session_->view(), chartArea_->size(),
                                        bars_, inputs, path, progress_);
    RequestRedraw();
    return status;
}

void TForm1::showRecentFiles(const QStringList &entries) {
    for (std::size_t i = 0; i < menus_.PlaceHolders.size(); ++i) {
        QAction *item = menus_.PlaceHolders[i];
        item->setText(entries.value(qsizetype(i)));
        // Placeholders without an entry are hidden. The submenu is enabled only while the recent
        // list reports an entry visible.
        item->setVisible(!item->text().isEmpty());
    }
    menus_.NPlaceHolders->setEnabled(files_.recentFiles().anyVisible());
}

void TForm1::showTitle(const QString &title) {
    setWindowTitle(TitleWithModifiedMarker(title));
    setWindowModified(session_->modified());
}

QSize TForm1::chartAreaSize() const {
    return chartArea_->size();
}

void TForm1::RequestRedraw() {
    redraw_.RequestRedraw();
}

void TForm1::paintNow() {
    // The canvas follows the chart area's size here too, in case a resize arrived after the last
    // paint.
    if (canvas_.size() != chartArea_->size())
        canvas_.resize(chartArea_->size());
    SceneInputs inputs = input_->mouse().sceneInputs();
    // The pointer from the mouse state is replaced by the cursor's current position.
    inputs.pointer = chartArea_->mapFromGlobal(QCursor::pos());
    PaintScene(canvas_, session_->doc(), inputs);
    chartArea_->update();
}

void TForm1::UpdateScrollBars() {
    kinvarro::UpdateScrollBars(session_->doc(), chartArea_->size(), bars_);
    mirrorScrollBars();
}

void TForm1::SyncScrollBarPositions() {
    kinvarro::SyncScrollBarPositions(session_->doc(), bars_);
    mirrorScrollBars();
}

// The Qt scroll bars show the model; setting them must not move the view.
void TForm1::mirrorScrollBars() {
    // setRange and setValue emit valueChanged; this flag makes scrollBarMoved ignore those
    // signals, so mirroring never feeds back into the model.
    mirroring_ = true;
    auto mirror = [](const ScrollBarModel &model, QScrollBar *bar, QWidget *strip) {
        bar->setRange(model.Min(), model.Max());
        bar->setValue(model.Position());
        bar->setSingleStep(model.SmallChange);
        bar->setPageStep(model.LargeChange);
        strip->setVisible(model.Visible);
    };
    mirror(bars_.ScrollBarH, scrollBarH_, stripH_);
    mirror(bars_.ScrollBarV, scrollBarV_, stripV_);
    mirroring_ = false;
}

// Only the moved bar's origin changes: the other may be out of step with its
// bar after panning, and must not snap back.
void TForm1::scrollBarMoved(Qt::Orientation moved) {
    if (mirroring_)
        return;
    if (moved == Qt::Horizontal) {
        bars_.ScrollBarH.setPosition(scrollBarH_->value());
        // The origin is the negated position: position 120 gives ViewOriginX -120.
        session_->view().ViewOriginX = -bars_.ScrollBarH.Position();
    } else {
        bars_.ScrollBarV.setPosition(scrollBarV_->value());
        session_->view().ViewOriginY = -bars_.ScrollBarV.Position();
    }
    RequestRedraw();
}

void TForm1::restorePlacement() {
    const StoredPlacement placement = store_.placement();
    QRect frame = geometry();
    if (placement.x)
        frame.moveLeft(*placement.x);
    if (placement.y)
        frame.moveTop(*placement.y);
    if (placement.width)
        frame.setWidth(*placement.width);
    if (placement.height)
        frame.setHeight(*placement.height);
    // Each edge missing from the store keeps the current geometry. The top-left corner is then
    // kept at -4 or more on each axis, so a stored x of -300 becomes -4.
    frame.moveTopLeft(QPoint(std::max(frame.left(), -4), std::max(frame.top(), -4)));
    setGeometry(frame);
}

void TForm1::savePlacement() {
    // A minimized, maximized or full-screen frame is not stored, so the last normal placement
    // survives.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect frame = geometry();
    store_.setPlacement(frame.left(), frame.top(), frame.width(), frame.height());
}

bool TForm1::confirmExit() {
    return files_.confirmDiscardChanges();
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Closing is refused while the colouring runs or when the user declines to discard changes.
    if (tableGuard_.refuse(prompts_, messages_) || !files_.confirmDiscardChanges()) {
        event->ignore();
        return;
    }
    savePlacement();
    event->accept();
}

}  // namespace kinvarro
