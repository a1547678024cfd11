/*
 * The main window. A tool bar switches between three stacked pages: the product list with its
 * detail panel, the edit page and the diagram page. The list model is reopened with sort, filter
 * and figure options, and MoveToKey then selects a product by key. The current row sets
 * mCurrentKey, which drives the status line and the enabled commands, and it starts a timer whose
 * UpdateDetail loads the shared photometric record into the detail panel. A file chosen in the
 * open-file list takes the place of the catalogue product until a row is chosen again. On close,
 * the sort and the current product go back into the setup for the next start.
 */
#include "app/mainwindow/mainwindow.h"

#include "app/batch/batchcommands.h"
#include "app/common/commandguard.h"
#include "app/common/diagramview.h"
#include "app/common/formplacement.h"
#include "app/common/gridcolumns.h"
#include "app/common/menumnemonics.h"
#include "app/common/toolicons.h"
#include "app/editors/groupeditor.h"
#include "app/editors/lampeditor.h"
#include "app/editors/pictureeditor.h"
#include "app/dialogs/settingsfile.h"
#include "app/editors/producteditor.h"
#include "app/mainwindow/detailpanel.h"
#include "app/mainwindow/diagrampanel.h"
#include "app/mainwindow/diagramsettingscommand.h"
#include "app/mainwindow/figurefilteredit.h"
#include "app/mainwindow/openfilelist.h"
#include "app/mainwindow/productlistmodel.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/folderfile.h"
#include "catalogue/products/productfigures.h"
#include "catalogue/settings/setupdata.h"
#include "photometry/record/photometricrecord.h"
#include "translation/languageselection.h"
#include "translation/programmessages.h"
#include "translation/ui/dialogtool.h"
#include "translation/ui/formtranslation.h"
#include "translation/ui/messageboxsink.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace brisel {

namespace {

QToolButton *ToolButton(const char *name, const char *caption, QWidget *parent)
{
    // Builds a flat, text-only button; BuildToolBar later gives most of these buttons an icon
    // beside the text.
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // Never narrower than its text: the window keeps room for the row in every language.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

// The key of the list a navigator button's command has.
constexpr char kListKeyProperty[] = "listKey";

// The local files among the dropped items.
QStringList LocalFiles(const QMimeData *data)
{
    // Non-local URLs are skipped; an empty result makes dragEnterEvent and dropEvent refuse the
    // data.
    QStringList files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

}  // namespace

MainWindow::MainWindow(Catalogue &dm, SetupData &setup, const QString &settingsPath, QWidget *parent)
    : QMainWindow(parent), mDm(dm), mSetup(setup), mSettingsPath(settingsPath), mRecord(std::make_unique<PhotometricRecord>()),
      mPlacement(std::make_unique<FormPlacement>(settingsPath)), mModel(new ProductListModel(dm, this))
{
    setObjectName(QStringLiteral("TQVMainForm"));
    BatchCommands::Host host;
    // The batch commands reach the window only through these callbacks. With no selected rows and
    // a current product (key 0 means none), the selection falls back to that single product.
    host.selection = [this] {
        const QList<int> selected = SelectedKeys();
        return selected.isEmpty() && mCurrentKey != 0 ? QList<int>{mCurrentKey} : selected;
    };
    host.current = [this] { return mCurrentKey; };
    host.reopen = [this](int key) {
        mGrid->clearSelection();
        ReopenList(key);
    };
    host.status = [this](const QString &text) { mStatusLabel->setText(text); };
    host.settingsConfirmed = [this] { StoreSettings(mSetup, mSettingsPath); };
    mBatch = new BatchCommands(dm, setup, std::move(host), this);
    setMinimumSize(800, 600);
    mModel->SetLanguage(mSetup.misc.language);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar(central, layout);
    mPages = new QStackedWidget(central);
    mPages->setObjectName(QStringLiteral("Notebook"));
    // The pages must be added in the order of the Page values (list, edit, diagrams), because
    // CurrentPage casts the stack index to Page and the page buttons use the same indices.
    mPages->addWidget(BuildDatabasePage());
    mEditPage = new QWidget(mPages);
    auto *editLayout = new QVBoxLayout(mEditPage);
    auto *saveRow = new QHBoxLayout;
    auto *save = new QPushButton(ToolIcon("save"), QStringLiteral("save"), mEditPage);
    save->setObjectName(QStringLiteral("SaveBtn"));
    save->setToolTip(QStringLiteral("store the changes and stay on the page (Ctrl+S)"));
    connect(save, &QPushButton::clicked, this, &MainWindow::SaveEdit);
    saveRow->addStretch(1);
    saveRow->addWidget(save);
    editLayout->addLayout(saveRow);
    mPages->addWidget(mEditPage);
    // The diagram page and the detail panel share the one record; UpdateDetail reloads it only
    // while the list page is shown.
    mDiagrams = new DiagramPanel(*mRecord, mSetup, mPages);
    mPages->addWidget(mDiagrams);
    layout->addWidget(mPages, 1);
    setCentralWidget(central);

    mStatusLabel = new QLabel(this);
    mStatusLabel->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(mStatusLabel, 1);
    BuildMenu();

    // The caption is shown before the texts are recorded, so that the file holds it too.
    setWindowTitle(QStringLiteral("Brisel "));
    // Runs after BuildToolBar, BuildDatabasePage and BuildMenu, because it translates and records
    // the texts of the widgets and menus that exist at that point.
    TranslateTexts();
    mIncomplete->hide();
    // Stays disabled until UpdateDetail has loaded an open file or valid product figures.
    mWmfButton->setEnabled(false);

    // Every row change restarts this single-shot timer, so a quick run through the list loads the
    // detail panel only once, DetailDelayMs after the last move.
    mDetailTimer.setSingleShot(true);
    mDetailTimer.setInterval(DetailDelayMs);
    connect(&mDetailTimer, &QTimer::timeout, this, &MainWindow::UpdateDetail);
    // Shortcuts of their own: a translated button text would replace a button's shortcut.
    const auto key = [this](QKeyCombination keys, auto action) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, action);
    };
    key(NextEntryKey, [this] { StepEntry(1); });
    key(PreviousEntryKey, [this] { StepEntry(-1); });
    connect(mOpenFiles, &OpenFileList::CurrentChanged, this, &MainWindow::OpenFileChanged);
    connect(mOpenFiles, &OpenFileList::AddToCatalogue, this, &MainWindow::AddOpenFileToCatalogue);
    setAcceptDrops(true);
    connect(mDiagrams, &DiagramPanel::TabChanged, this, [this](int tab) {
        // The settings button is shown only on the diagram page, and only for tabs whose diagram
        // has settings.
        mSettingsButton->setVisible(CurrentPage() == DiagramPage && DiagramPanel::HasSettings(tab));
    });

    // The stored place in the list: sort field (a grid column, else the article number),
    // direction and product.
    ProductListOptions listOptions;
    listOptions.sortField = mModel->ColumnOfField(ProductListColumn(mSetup.misc.sortField)) >= 0
                         ? ProductListColumn(mSetup.misc.sortField)
                         : QStringLiteral("PR_QVNO");
    listOptions.descending = mSetup.misc.sortDescending;
    // If the stored product is no longer in the list, MoveToKey falls back to the first row.
    RunGuarded([&] {
        OpenList(listOptions);
        MoveToKey(mSetup.misc.currentProduct);
    });

    UpdateProductCommands();
    FitColumnWidths(mGrid);
    mPlacement->Restore(this, mGrid->horizontalHeader(), mSplitter);
    WidenColumnsToTitles(mGrid);
    SetProgramPlacement(mPlacement.get());
    mGrid->setColumnHidden(ProductListModel::GroupColumn, true);
    // The list page is entered last, after the list is open and the placement restored.
    EnterPage(DatabasePage);
}

MainWindow::~MainWindow()
{
    // Unregisters only while the program placement is still this window's, so a placement set by
    // something else is left alone.
    if (ProgramPlacement() == mPlacement.get())
        SetProgramPlacement(nullptr);
}

void MainWindow::BuildToolBar(QWidget *parent, QBoxLayout *layout)
{
    auto *bar = new QWidget(parent);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    // Indices 0 to 2 follow the Page values, which ChangePage receives as Page(page).
    const char *pages[3][2] = {{"DBViewBtn", "database view"}, {"EditBtn", "edit"}, {"DiagBtn", "show diagrams "}};
    for (int page = 0; page < 3; ++page) {
        mPageButtons[page] = ToolButton(pages[page][0], pages[page][1], bar);
        mPageButtons[page]->setCheckable(true);
        connect(mPageButtons[page], &QToolButton::clicked, this, [this, page] { ChangePage(Page(page)); });
        row->addWidget(mPageButtons[page]);
    }
    row->addSpacing(12);
    mPrintButton = ToolButton("PrintBtn", "print report(s)", bar);
    connect(mPrintButton, &QToolButton::clicked, this, &MainWindow::RunPrintCommand);
    mWmfButton = ToolButton("WMFBtn", "create WMF file", bar);
    connect(mWmfButton, &QToolButton::clicked, this, &MainWindow::RunWmfCommand);
    mEpsButton = ToolButton("EPSBtn", "EPS", bar);
    connect(mEpsButton, &QToolButton::clicked, this, &MainWindow::RunEpsCommand);
    mPrevButton = ToolButton("PrevBtn", "previous entry", bar);
    connect(mPrevButton, &QToolButton::clicked, this, [this] { StepEntry(-1); });
    mNextButton = ToolButton("NextBtn", "next entry", bar);
    connect(mNextButton, &QToolButton::clicked, this, [this] { StepEntry(1); });
    mSettingsButton = ToolButton("SetBtn", "settings", bar);
    connect(mSettingsButton, &QToolButton::clicked, this,
            [this] { RunDiagramSettingsCommand(*mDiagrams, mSetup, mSettingsPath, this); });
    const struct {
        QToolButton *button;
        const char *icon;
        const char *hint;
    } tips[] = {
        {mPageButtons[0], "list", "the list of products"},
        {mPageButtons[1], "edit", "edit the current product"},
        {mPageButtons[2], "diagrams", "the diagrams of the current product"},
        {mPrintButton, "print", "print the data sheets of the selection (Ctrl+P)"},
        {mWmfButton, "wmf", "write the graphic files of the selection"},
        {mEpsButton, "eps", "write the EPS polar diagrams of the selection"},
        {mPrevButton, "previous", "previous product (Shift+F6)"},
        {mNextButton, "next", "next product (F6)"},
        {mSettingsButton, "settings", "settings of this diagram"},
    };
    // The text-beside-icon style replaces the text-only style that ToolButton set.
    for (const auto &tip : tips) {
        tip.button->setIcon(ToolIcon(tip.icon));
        tip.button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tip.button->setToolTip(QString::fromUtf8(tip.hint));
    }
    for (QToolButton *button : {mPrintButton, mWmfButton, mEpsButton, mPrevButton, mNextButton, mSettingsButton})
        row->addWidget(button);
    row->addStretch(1);
    layout->addWidget(bar);
}

QWidget *MainWindow::BuildDatabasePage()
{
    auto *page = new QWidget(mPages);
    mSplitter = new QSplitter(Qt::Horizontal, page);
    mSplitter->setObjectName(QStringLiteral("Splitter"));
    mSplitter->setChildrenCollapsible(false);

    auto *listSide = new QWidget(mSplitter);
    auto *list = new QVBoxLayout(listSide);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(2);

    mNavigator = new QToolBar(listSide);
    mNavigator->setObjectName(QStringLiteral("Navi"));
    mNavigator->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The order of the actions matters: BuildMenu takes every action from the fifth on (insert,
    // delete, copy, inherit) as mListActions.
    const auto navigate = [this](const char *text, const char *hint, auto action) {
        QAction *item = mNavigator->addAction(QString::fromUtf8(text));
        item->setToolTip(QString::fromUtf8(hint));
        connect(item, &QAction::triggered, this, action);
        return item;
    };
    // The list's keys of insert and delete, named in the tool tip in the toolkit's words for them
    // when it is shown: the translated hint stays as the form-text file holds it.
    const auto listKey = [this](QAction *item, Qt::Key key) {
        QWidget *button = mNavigator->widgetForAction(item);
        // The property marks the button for eventFilter, which adds the key's native name to the
        // tool tip.
        button->setProperty(kListKeyProperty, QKeySequence(key));
        button->installEventFilter(this);
    };
    // The value of to is -2 for the first row and 2 for the last; any other value is a step from
    // the current row, clamped to the list. With 10 rows and the cursor on row 9, a step of 1
    // stays on row 9; with no current cell, the step counts from row 0.
    const auto move = [this](int to) {
        const int rows = mModel->rowCount();
        if (rows == 0)
            return;
        const int current = mGrid->currentIndex().isValid() ? mGrid->currentIndex().row() : 0;
        const int row = to == -2 ? 0 : to == 2 ? rows - 1 : std::clamp(current + to, 0, rows - 1);
        MoveToKey(mModel->KeyAt(row));
    };
    navigate("|<", "first", [move] { move(-2); });
    navigate("<", "prior", [move] { move(-1); });
    navigate(">", "next", [move] { move(1); });
    navigate(">|", "last", [move] { move(2); });
    listKey(navigate("+", "insert files", [this] { InsertFiles(); }), Qt::Key_Insert);
    listKey(navigate("-", "delete entries", [this] { DeleteEntries(); }), Qt::Key_Delete);
    navigate("\u29c9", "copy product", [this] { CopyProducts(ProductCopyKind::Copy); });
    // Few fonts draw the copy sign: the button shows a drawn icon instead.
    QAction *copy = mNavigator->actions().back();
    copy->setIcon(ToolIcon("copy"));
    if (auto *button = qobject_cast<QToolButton *>(mNavigator->widgetForAction(copy)))
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    navigate("\u21b3", "inherit product from current", [this] { CopyProducts(ProductCopyKind::Inherit); });
    list->addWidget(mNavigator);
    mDeletedBanner = new QLabel(listSide);
    mDeletedBanner->setTextFormat(Qt::PlainText);
    mDeletedBanner->setWordWrap(true);
    mDeletedBanner->setMargin(4);
    mDeletedBanner->setAutoFillBackground(true);
    QPalette bannerColours = mDeletedBanner->palette();
    // Fixed colours, so the banner looks the same under any palette.
    bannerColours.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0x90));
    bannerColours.setColor(QPalette::WindowText, Qt::black);
    mDeletedBanner->setPalette(bannerColours);
    mDeletedBanner->hide();
    list->addWidget(mDeletedBanner);

    mGrid = new QTableView(listSide);
    mGrid->setObjectName(QStringLiteral("prGrid"));
    mGrid->setModel(mModel);
    mGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    mGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGrid->setWordWrap(false);
    mGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mGrid->verticalHeader()->setDefaultSectionSize(17);
    mGrid->verticalHeader()->setMinimumWidth(12);
    mGrid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView *titles = mGrid->horizontalHeader();
    titles->setSectionsMovable(true);
    titles->setSectionsClickable(true);
    titles->setSortIndicatorShown(true);
    titles->setHighlightSections(false);
    titles->setDefaultSectionSize(100);
    // A title click sorts by that column; SortByColumn reverses the direction on a repeated click.
    connect(titles, &QHeaderView::sectionClicked, this, &MainWindow::SortByColumn);
    connect(mGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MainWindow::CurrentRowChanged);
    connect(mGrid, &QTableView::doubleClicked, this, [this] { ChangePage(EditPage); });
    // A click in the list shows the catalogue's product again in place of an open file.
    connect(mGrid, &QTableView::pressed, this, [this] { mOpenFiles->SetCurrent(-1); });
    mGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The change menu opens only over a row, never over the empty area of the grid.
    connect(mGrid, &QTableView::customContextMenuRequested, this, [this](const QPoint &position) {
        if (mGrid->indexAt(position).isValid())
            mBatch->ChangeMenu()->popup(mGrid->viewport()->mapToGlobal(position));
    });
    // The filter catches Insert and Delete before the table handles them itself.
    mGrid->installEventFilter(this);
    mOpenFiles = new OpenFileList(listSide);
    auto *lists = new QHBoxLayout;
    lists->addWidget(mOpenFiles);
    lists->addWidget(mGrid, 1);
    list->addLayout(lists, 1);

    auto *filterBar = new QWidget(listSide);
    auto *filter = new QHBoxLayout(filterBar);
    filter->setContentsMargins(0, 0, 0, 0);
    mFilterEdit = new QLineEdit(filterBar);
    mFilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    auto *go = new QPushButton(QStringLiteral("GO"), filterBar);
    go->setObjectName(QStringLiteral("GOBtn"));
    auto *reset = new QPushButton(QStringLiteral("reset"), filterBar);
    reset->setObjectName(QStringLiteral("ResetBtn"));
    mIncomplete = new QCheckBox(QStringLiteral("indicate incomplete data"), filterBar);
    mIncomplete->setObjectName(QStringLiteral("IncompleteCheck"));
    auto *figuresLabel = new QLabel(QStringLiteral("figures"), filterBar);
    figuresLabel->setObjectName(QStringLiteral("FiguresLabel"));
    mFiguresEdit = new FigureFilterEdit(filterBar);
    mFiguresEdit->setObjectName(QStringLiteral("FiguresEdit"));
    figuresLabel->setBuddy(mFiguresEdit);
    // Return in either field, or GO, applies both fields together.
    connect(mFilterEdit, &QLineEdit::returnPressed, this, &MainWindow::ApplyFilter);
    connect(mFiguresEdit, &QLineEdit::returnPressed, this, &MainWindow::ApplyFilter);
    connect(go, &QPushButton::clicked, this, &MainWindow::ApplyFilter);
    connect(reset, &QPushButton::clicked, this, &MainWindow::ResetFilter);
    mFilterEdit->installEventFilter(this);
    mFiguresEdit->installEventFilter(this);
    connect(mIncomplete, &QCheckBox::toggled, this, [this](bool on) {
        // The list is rebuilt so that the model's rows show the new mark; RebuildList keeps the
        // current product.
        mModel->SetMarkIncomplete(on);
        RebuildList();
    });
    filter->addWidget(mFilterEdit, 1);
    filter->addWidget(figuresLabel);
    filter->addWidget(mFiguresEdit, 1);
    // The filters' message beside the fields: the products found, or the fault of the figures.
    // Never wider than the room left; the tool tip holds the whole message.
    mFilterMessage = new QLabel(filterBar);
    mFilterMessage->setTextFormat(Qt::PlainText);
    mFilterMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    filter->addWidget(mFilterMessage, 1);
    filter->addWidget(go);
    filter->addWidget(reset);
    filter->addWidget(mIncomplete);
    list->addWidget(filterBar);

    // The panel reads the shared record and the setup's polar settings.
    mPanel = new DetailPanel(*mRecord, mSetup.polar, mSplitter);
    mSplitter->addWidget(listSide);
    mSplitter->addWidget(mPanel);
    // The list side takes all extra width when the window grows; the panel starts at its minimum
    // width.
    mSplitter->setStretchFactor(0, 1);
    mSplitter->setStretchFactor(1, 0);
    mSplitter->setSizes({700, DetailPanel::MinimumWidth});

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(mSplitter);
    return page;
}

void MainWindow::BuildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu"));
    const auto item = [this](QMenu *menu, const char *name, const char *caption, auto action) {
        QAction *entry = menu->addAction(QString::fromUtf8(caption));
        // Object names allow actions to be found again by name, as for mProductActions below.
        entry->setObjectName(QLatin1String(name));
        connect(entry, &QAction::triggered, this, action);
        return entry;
    };
    const auto submenu = [bar](const char *name, const char *caption) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(caption));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };

    // Entries whose commands are not part of the program yet are shown disabled.
    QMenu *file = submenu("File1", "&File");
    item(file, "OpenFile1", "open photometric file\u2026", [this] { ChooseAndOpenPhotometricFiles(); })
        ->setShortcut(QKeySequence::Open);
    item(file, "Print1", "print", [this] { RunPrintCommand(); })->setShortcut(QKeySequence::Print);
    item(file, "PrintPreview1", "print preview", [this] { RunPrintPreview(); })
        ->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    item(file, "OpenCatalogue1", "open catalogue\u2026", [this] { OpenCatalogue(); });
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    item(file, "Quit1", "quit", [this] { close(); })->setShortcut(QKeySequence::Quit);
    BuildEditMenu();

    // The dialogs of the settings that hold for every product.
    QMenu *options = submenu("Options1", "options");
    item(options, "Setup1", "setup", [this] { RunSetup(); });
    item(options, "PrinterSetup1", "printer setup", [this] { RunPrinterSetup(); });

    QMenu *extra = submenu("Extra1", "extra");
    item(extra, "EditLamps1", "edit lamps", [this] { EditReferences([this] { SelectLamp(mDm, 0, this); }); });
    item(extra, "EditGroups1", "edit groups",
         [this] { EditReferences([this] { SelectGroup(mDm, 0, mSetup.misc.language, this); }); });
    item(extra, "EditImages1", "edit images",
         [this] { EditReferences([this] { SelectImage(mDm, 0, mSetup.files.pictureFolder, this); }); });
    item(extra, "EditSketches1", "edit sketches",
         [this] { EditReferences([this] { SelectSketch(mDm, 0, mSetup.files.sketchFolder, this); }); });
    QAction *tm5 = item(extra, "WriteTm51", "write TM5 table", [this] { WriteTm5Table(); });
    mBatch->AddExtraEntries(extra);
    // Looked up after AddExtraEntries has added the batch entries. UpdateProductCommands enables
    // these five actions only for a current catalogue product.
    mProductActions = {file->findChild<QAction *>(QStringLiteral("Print1")),
                       file->findChild<QAction *>(QStringLiteral("PrintPreview1")),
                       extra->findChild<QAction *>(QStringLiteral("Conversion1")),
                       extra->findChild<QAction *>(QStringLiteral("ExportGldf1")), tm5};
    // Skips the four moving actions; the rest are insert, delete, copy and inherit.
    mListActions = mNavigator->actions().mid(4);

    QMenu *info = submenu("Info1", "info");
    item(info, "Keys1", "keys", [this] { ShowKeys(); });
    item(info, "About1", "about", [this] { ShowAbout(); });
}

// Translation from the program language's form-text file when it exists, then the texts now
// shown recorded into it, so that the file always lists every text of the window.
void MainWindow::TranslateTexts()
{
    FormTranslationOptions options;
    options.EditorTarget = [this]() -> QWidget * {
        // Form translation works on the editor while the edit page shows one, and on the window
        // otherwise.
        if (CurrentPage() == EditPage && mEditor)
            return mEditor;
        return this;
    };
    options.Menu = menuBar();
    options.PopupMenu = mBatch->ChangeMenu();
    options.AfterMessageEditor = [this] { mDiagrams->Area()->update(); };
    InstallFormTranslation(this, options);

    const QString file = Languages().FormTextFile();
    if (QFileInfo::exists(file)) {
        TranslateMenu(file, menuBar());
        TranslateMenu(file, mBatch->ChangeMenu());
    }
    RecordFormTexts(file, this, MessageBoxSink::Instance());
    RecordMenuTexts(file, menuBar(), MessageBoxSink::Instance());
    RecordMenuTexts(file, mBatch->ChangeMenu(), MessageBoxSink::Instance());
    // Mnemonics are added only after the texts are recorded, so the file receives the texts as
    // they were before AddMnemonics.
    AddMnemonics(menuBar());
    AddMnemonics(mBatch->ChangeMenu());
}

void MainWindow::LanguageChanged(bool formTextFileExists)
{
    mModel->SetLanguage(mSetup.misc.language);
    const QString file = Languages().FormTextFile();
    // With a form-text file, the window, its menus and any open editor are translated from it.
    // Without one, the texts now shown are recorded to start the file.
    if (formTextFileExists) {
        TranslateForm(file, this);
        TranslateMenu(file, menuBar());
        TranslateMenu(file, mBatch->ChangeMenu());
        if (mEditor)
            TranslateForm(file, mEditor);
    } else {
        RecordFormTexts(file, this, MessageBoxSink::Instance());
        RecordMenuTexts(file, menuBar(), MessageBoxSink::Instance());
        RecordMenuTexts(file, mBatch->ChangeMenu(), MessageBoxSink::Instance());
    }
    AddMnemonics(menuBar());
    AddMnemonics(mBatch->ChangeMenu());
    // The list is always rebuilt, because the model's language has changed.
    RunGuarded([this] { RebuildList(); });
}

MainWindow::Page MainWindow::CurrentPage() const
{
    return Page(mPages->currentIndex());
}

QString MainWindow::StatusText() const
{
    return mStatusLabel->text();
}

QString MainWindow::CountText() const
{
    return mFilterMessage->text();
}

void MainWindow::OpenList(const ProductListOptions &listOptions)
{
    // The model's rows are about to change; callers follow with MoveToKey, which restarts the
    // timer through CurrentRowChanged.
    mDetailTimer.stop();
    mModel->Open(listOptions);
    UpdateSortIndicator();
    // The figures searched stand beside the product name, where they are seen at once.
    QHeaderView *titles = mGrid->horizontalHeader();
    // The figure columns are the model's last FigureColumnCount columns. Each moves to the place
    // just after PR_NAME, in order: with 20 columns, 2 of them figures, and PR_NAME shown at
    // visual position 3, columns 18 and 19 go to positions 4 and 5.
    const int base = mModel->columnCount() - mModel->FigureColumnCount();
    for (int figure = 0; figure < mModel->FigureColumnCount(); ++figure)
        titles->moveSection(titles->visualIndex(base + figure),
                            titles->visualIndex(mModel->ColumnOfField(QStringLiteral("PR_NAME"))) + 1 + figure);
    const int found = mModel->rowCount();
    // No message without any filter. A count of 1 gets the singular text; every other count, 0
    // included, gets the plural.
    mFilterMessage->setText(listOptions.filterText.isEmpty() && listOptions.figures.sql.isEmpty()
                             ? QString()
                         : found == 1 ? GetMessage(QStringLiteral("qMSG"), QStringLiteral("FOUNDMSG1"), QStringLiteral("%1 product found")).arg(found)
                                      : GetMessage(QStringLiteral("qMSG"), QStringLiteral("FOUNDMSG"), QStringLiteral("%1 products found")).arg(found));
    mFilterMessage->setToolTip(mFilterMessage->text());
}

void MainWindow::RebuildList()
{
    // The product is kept by key, because its row number can change when the list is read again.
    const int key = mCurrentKey;
    OpenList(mModel->Options());
    MoveToKey(key);
}

void MainWindow::ReopenList(int key, bool afterFailure)
{
    const auto reopen = [&] {
        OpenList(mModel->Options());
        MoveToKey(key);
    };
    // Only a reopen after a failed command swallows CatalogueError; otherwise RunGuarded handles
    // it.
    if (!afterFailure) {
        RunGuarded(reopen);
        return;
    }
    try {
        reopen();
    } catch (const CatalogueError &) {
        // The failed command has shown its message; the list stays as it was.
    }
}

void MainWindow::MoveToKey(int key)
{
    // A key that is not in the list, 0 included, selects the first row; an empty list selects
    // nothing.
    int row = mModel->RowOfKey(key);
    if (row < 0 && mModel->rowCount() > 0)
        row = 0;
    if (row >= 0) {
        // Keeps the current column. With no current cell, column() is -1 and the leftmost column
        // shown is used; the max with 0 below guards against a -1 from an empty header.
        const int column = std::max(mGrid->currentIndex().column(), mGrid->horizontalHeader()->logicalIndex(0));
        const QModelIndex index = mModel->index(row, std::max(column, 0));
        mGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        mGrid->scrollTo(index);
    }
    // Called directly because setCurrentIndex signals currentRowChanged only when the row differs,
    // for example when the same row is chosen again after the list is reopened.
    CurrentRowChanged();
}

void MainWindow::CurrentRowChanged()
{
    const QModelIndex current = mGrid->currentIndex();
    // Key 0 stands for no current product.
    const int key = current.isValid() ? mModel->KeyAt(current.row()) : 0;
    // Another product of the list takes the place of an open file; the list read anew does not.
    const bool leaveFile = key != mCurrentKey && mOpenFiles->Current() >= 0;
    mCurrentKey = key;
    ShowWhatIsCurrent();
    UpdateProductCommands();
    mDetailTimer.start();
    if (leaveFile)
        mOpenFiles->SetCurrent(-1);
}

void MainWindow::ShowWhatIsCurrent()
{
    // A current open file takes precedence over the list in the status line.
    if (const int file = mOpenFiles->Current(); file >= 0) {
        // No row of the list stands for the file.
        mGrid->clearSelection();
        mStatusLabel->setText(GetMessage(QStringLiteral("MSC_TXT"), QStringLiteral("FILMSG"), QStringLiteral("File"))
                              + QStringLiteral(": ") + QDir::toNativeSeparators(mOpenFiles->File(file)));
        return;
    }
    const QModelIndex current = mGrid->currentIndex();
    mStatusLabel->setText(current.isValid() ? mModel->Value(current.row(), QStringLiteral("PR_QVNO")).toString()
                                                  + QStringLiteral(" - ")
                                                  + mModel->Value(current.row(), QStringLiteral("PR_NAME")).toString()
                                            : QString());
}

void MainWindow::OpenFileChanged(int index)
{
    // An index of -1 returns from the open file to the catalogue's product.
    if (index < 0) {
        // The list's current product, selected again unless the user has chosen rows meanwhile.
        if (mGrid->currentIndex().isValid() && !mGrid->selectionModel()->hasSelection())
            mGrid->selectionModel()->select(mGrid->currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        CurrentRowChanged();
    } else {
        ShowWhatIsCurrent();
        UpdateProductCommands();
        mDetailTimer.start();
    }
    // On the diagram page the record is reloaded at once, since UpdateDetail leaves the record
    // alone off the list page.
    if (CurrentPage() == DiagramPage)
        ShowDiagramProduct();
}

void MainWindow::UpdateProductCommands()
{
    // An open file is no product: the editor and these commands are the catalogue's.
    const bool catalogue = mOpenFiles->Current() < 0 && !mModel->Options().deleted;
    mPageButtons[EditPage]->setEnabled(catalogue);
    // Only a positive key counts as a current product.
    const bool current = mCurrentKey > 0 && catalogue;
    mPrintButton->setEnabled(current);
    for (QAction *command : mProductActions)
        command->setEnabled(current);
}

void MainWindow::UpdateDetail()
{
    // Stopped as well when called directly, so a pending timeout does not load the record a second
    // time.
    mDetailTimer.stop();
    // The other pages own the record meanwhile; the list page loads the panel when it is entered.
    if (CurrentPage() != DatabasePage)
        return;
    if (const int file = mOpenFiles->Current(); file >= 0) {
        mOpenFiles->LoadRecord(file, *mRecord, mSetup.misc.quadraticInterpolation);
        mPanel->ShowProduct(mOpenFiles->Figures(file), {}, {});
        mWmfButton->setEnabled(true);
        return;
    }
    const int row = mModel->RowOfKey(mCurrentKey);
    // The product has left the list, for example through a filter, so the record and the panel are
    // emptied.
    if (row < 0) {
        mRecord->Clear();
        mPanel->Clear();
        mWmfButton->setEnabled(false);
        return;
    }
    RunGuarded([&] {
        // Without figure inputs the panel shows empty figures and the record is cleared; the WMF
        // button then follows figures.valid, which is false.
        const std::optional<ProductFigureInputs> inputs = ReadFigureInputs(mDm, mCurrentKey);
        const ProductFigures figures = inputs ? LoadProductFigures(mDm, *inputs, mSetup, *mRecord) : ProductFigures{};
        if (!inputs)
            mRecord->Clear();
        // The picture or sketch file named in the product's column, inside the folder the setup
        // gives.
        const auto file = [&](const QString &folder, const char *column) {
            return FolderFile(folder, mModel->Value(row, QLatin1String(column)).toString());
        };
        mPanel->ShowProduct(figures, file(mSetup.files.pictureFolder, "IMG_NAME"), file(mSetup.files.sketchFolder, "SKT_NAME"));
        mWmfButton->setEnabled(figures.valid);
    });
}

void MainWindow::UpdateSortIndicator()
{
    // The arrow points down for a descending list, up for an ascending one; the header view draws
    // Qt's descending order as the up arrow.
    const int column = mModel->ColumnOfField(ProductListColumn(mModel->Options().sortField));
    mGrid->horizontalHeader()->setSortIndicator(column, mModel->Options().descending ? Qt::AscendingOrder
                                                                                  : Qt::DescendingOrder);
}

void MainWindow::SortByColumn(int column)
{
    const QString field = mModel->FieldOf(column);
    // A column without a field cannot be sorted.
    if (field.isEmpty())
        return;
    ProductListOptions listOptions = mModel->Options();
    // A repeated click on the sort column reverses the direction; another column starts ascending.
    if (ProductListColumn(listOptions.sortField) == field) {
        listOptions.descending = !listOptions.descending;
    } else {
        listOptions.sortField = field;
        listOptions.descending = false;
    }
    const int key = mCurrentKey;
    RunGuarded([&] {
        OpenList(listOptions);
        MoveToKey(key);
    });
    UpdateSortIndicator();  // the title click has moved the arrow already, also when the sort failed
}

void MainWindow::ApplyFilter()
{
    ProductListOptions listOptions = mModel->Options();
    listOptions.filterText = mFilterEdit->text();
    // The text is looked for in every column the grid shows.
    listOptions.filterColumns.clear();
    // Hidden columns, such as the group column hidden in the constructor, are not searched.
    for (int column = 0; column < mModel->columnCount(); ++column)
        if (!mGrid->isColumnHidden(column))
            listOptions.filterColumns << mModel->FieldOf(column);
    listOptions.figures = {};
    if (!mFiguresEdit->text().trimmed().isEmpty()) {
        try {
            // An empty figures field leaves no figure condition; otherwise the parsed expression
            // becomes an SQL condition.
            listOptions.figures = FigureConditionSql(*ParseFigureFilter(mFiguresEdit->text()));
        } catch (const FigureFilterError &error) {
            // The status line keeps the fault; a list that follows it (the figure names) goes to
            // the tooltip, so that the line never widens the window.
            mFilterMessage->setText(GetMessage(QStringLiteral("qMSG"), QStringLiteral("FIGMSG"), QStringLiteral("figures"))
                                 + QStringLiteral(": ") + error.message().section(u';', 0, 0));
            mFilterMessage->setToolTip(error.message());
            // The cursor is set one before the error's position, for example to 4 for position 5.
            // The list itself is not reopened.
            mFiguresEdit->setCursorPosition(error.position() - 1);
            return;
        }
    }
    const int key = mCurrentKey;
    RunGuarded([&] {
        OpenList(listOptions);
        MoveToKey(key);
    });
}

void MainWindow::ResetFilter()
{
    mFilterEdit->clear();
    mFiguresEdit->clear();
    // With both fields empty, ApplyFilter reopens the list with no text or figure filter.
    ApplyFilter();
}

QList<int> MainWindow::SelectedKeys() const
{
    QList<int> rows;
    for (const QModelIndex &index : mGrid->selectionModel()->selectedRows())
        rows << index.row();
    // Sorted so that the keys come in list order, not in the order the rows were selected.
    std::sort(rows.begin(), rows.end());
    QList<int> keys;
    for (const int row : rows)
        keys << mModel->KeyAt(row);
    return keys;
}

// Insert and Delete in the grid, Esc in the filter field; the tool tips of the navigator's
// buttons with a key of the list.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (const QVariant key = watched->property(kListKeyProperty); event->type() == QEvent::ToolTip && key.isValid()) {
        auto *button = static_cast<QToolButton *>(watched);
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           button->defaultAction()->toolTip() + QStringLiteral(" (")
                               + key.value<QKeySequence>().toString(QKeySequence::NativeText) + u')',
                           button);
        // Returning true keeps the plain tool tip from being shown over this one.
        return true;
    }
    // Only key presses without modifiers are handled here; Shift+Delete and similar keys pass on.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
        return QMainWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == mGrid && key == Qt::Key_Insert) {
        InsertFiles();
        return true;
    }
    if (watched == mGrid && key == Qt::Key_Delete) {
        DeleteEntries();
        return true;
    }
    if ((watched == mFilterEdit || watched == mFiguresEdit) && key == Qt::Key_Escape) {
        ResetFilter();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop has ended: a message box must not hold the drag.
    QMetaObject::invokeMethod(this, [this, files] { OpenPhotometricFiles(files); }, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A page that may not be left cancels the close, and nothing is stored.
    if (!MayLeavePage()) {
        event->ignore();
        return;
    }
    // The constructor reads these at the next start to reopen the list in the same order at the
    // same product.
    mSetup.misc.sortDescending = mModel->Options().descending;
    mSetup.misc.sortField = ProductListColumn(mModel->Options().sortField);
    mSetup.misc.currentProduct = mCurrentKey;
    // The columns kept are the list's: the figures' come and go with the figures field.
    mModel->ShowFigureColumns(false);
    // The placement is stored after the figure columns are hidden, so only the list's own columns
    // are kept.
    mPlacement->Store(this, mGrid->horizontalHeader(), mSplitter);
    event->accept();
}

}  // namespace brisel
