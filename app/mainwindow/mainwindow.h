// MainWindow: the program's main window. It lists the catalogue's products in a sortable,
// filterable grid with a detail panel, switches between the database view, the product editor
// and the diagrams, and hands the commands on the current or the selected products to the data
// module and the drawing routines. It holds no SQL and computes no photometry itself.
#pragma once

#include "catalogue/products/productcommands.h"
#include "catalogue/products/productlist.h"

#include <QMainWindow>

#include <optional>
#include <QTimer>
#include <functional>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace brisel {

class FormPlacement;
class BatchCommands;
class ProductListModel;
class DetailPanel;
class DiagramPanel;
class PhotometricRecord;
class OpenFileList;
class ProductEditor;
struct SetupData;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    enum Page { DatabasePage = 0, EditPage = 1, DiagramPage = 2 };
    static constexpr int DetailDelayMs = 200;
    // The edit page's next and previous product.
    static constexpr QKeyCombination NextEntryKey{Qt::Key_F6};
    static constexpr QKeyCombination PreviousEntryKey = Qt::SHIFT | Qt::Key_F6;

    // The data module and the settings outlive the window. settingsPath: the settings store,
    // written by the setup command; the window placement is kept beside it.
    MainWindow(Catalogue &dm, SetupData &setup, const QString &settingsPath, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Parts, for the commands' callers and the tests.
    ProductListModel *Model() const { return mModel; }
    QTableView *Grid() const { return mGrid; }
    DetailPanel *Panel() const { return mPanel; }
    DiagramPanel *Diagrams() const { return mDiagrams; }
    ProductEditor *Editor() const { return mEditor; }
    OpenFileList *OpenFiles() const { return mOpenFiles; }
    BatchCommands *Batch() const { return mBatch; }
    QLineEdit *FilterEdit() const { return mFilterEdit; }
    QLineEdit *FiguresEdit() const { return mFiguresEdit; }
    PhotometricRecord &Record() { return *mRecord; }
    Page CurrentPage() const;
    int CurrentKey() const { return mCurrentKey; }
    QString StatusText() const;
    // The filters' message beside their fields: the products found or the fault of the figures.
    QString CountText() const;

    // Sorting and filtering: the list is read anew, the current product kept.
    void RebuildList();
    // "GO", Enter: the filter field's text and the figures field's expression; a bad expression
    // is named in the status bar and the list stays as it is.
    void ApplyFilter();
    void ResetFilter();   // "reset", Esc
    // A click on a column title: the same column turns the direction, another sorts ascending.
    void SortByColumn(int column);
    void MoveToKey(int key);

    // Navigator commands. "insert files" asks whether to add products from files or a
    // combination of two stored distributions.
    void InsertFiles();
    void AddProductFiles();
    void DeleteEntries();
    void CopyProducts(ProductCopyKind kind);

    // Shows photometric files beside the catalogue without adding them to it: the files read join
    // the open files, the last one is shown on the diagram page. A box names each file that
    // cannot be read with the reader's message; when none can, the window stays as it was.
    void OpenPhotometricFiles(const QStringList &files);
    // "open photometric file…": the files chosen in the open dialog.
    void ChooseAndOpenPhotometricFiles();

    // File → "open catalogue…": the window closes so that the program reopens on the chosen
    // catalogue; an Access file is first moved into a new catalogue when the user agrees.
    void OpenCatalogue();
    // The catalogue to open once the window has closed; nothing when the program ends.
    const std::optional<QString> &NextCatalogue() const { return mNextCatalogue; }

    // Changes the page by the page-leaving rule; false when the user stays.
    bool ChangePage(Page page);
    // Edit page: the next (+1) or previous (-1) product.
    void StepEntry(int step);
    // The detail timer's work: loads the current product's figures into the panel.
    void UpdateDetail();

protected:
    // The open dialog of photometric files, titled for what they are chosen for; the files chosen.
    virtual QStringList ChooseProductFiles(const QString &title);
    // The open dialog of "open catalogue…"; empty when cancelled.
    virtual QString ChooseCatalogueFile();
    // The save dialog of "write TM5 table", starting at `proposed`; empty when cancelled.
    virtual QString ChooseTm5File(const QString &proposed);
    void closeEvent(QCloseEvent *event) override;
    // Files dropped on the window are opened as by "open photometric file…".
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildToolBar(QWidget *parent, QBoxLayout *layout);
    QWidget *BuildDatabasePage();
    void BuildMenu();
    void TranslateTexts();
    void LanguageChanged(bool formTextFileExists);
    void OpenList(const ProductListOptions &listOptions);
    // Reads the list anew and moves to the product, after a command that changed products.
    // After a command that failed with its message shown (some products may have changed), a
    // failure to read is not shown a second time.
    void ReopenList(int key, bool afterFailure = false);
    void CurrentRowChanged();
    // The status line names the open file shown, else the list's current product; a file
    // leaves no row of the list selected.
    void ShowWhatIsCurrent();
    // The commands on products (print, conversion, TM5 table) are offered once a product is
    // current, the editor too, neither while an open file is shown.
    void UpdateProductCommands();
    // The open file shown (-1: the catalogue's current product again).
    void OpenFileChanged(int index);
    // Imports the files as products and shows the last one made; how many were made.
    int ImportFiles(const QStringList &files);
    // "add to catalogue": the open file becomes a product and leaves the open files.
    void AddOpenFileToCatalogue(int index);
    QList<int> SelectedKeys() const;
    bool MayLeavePage();
    void EnterPage(Page page);
    void ShowDiagramProduct();
    void UpdatePageButtons();
    void UpdateSortIndicator();
    // Runs a reference editor of "extra"; the list then shows what it changed.
    void EditReferences(const std::function<void()> &open);
    void RunPrinterSetup();
    void RunPrintCommand();
    void RunSetup();
    void RunWmfCommand();
    // "EPS": the EPS polar diagram of every selected product (the current one when none is).
    void RunEpsCommand();
    // "write TM5 table": the utilisation factors of the current product into a file the user
    // names; the status line says where.
    void WriteTm5Table();
    void ShowAbout();
    // "print preview": the data sheets of the selection (the current product when none is).
    void RunPrintPreview();

    // The "edit" menu (mainwindoweditmenu.cpp): save, find, refresh, the deleted products.
    void BuildEditMenu();
    // "save": stores the edit page's changes and stays on the page.
    void SaveEdit();
    // "find": the filter field of the list.
    void FocusFilter();
    // "refresh": the list (and the page shown) read anew from the catalogue.
    void Refresh();
    // "show deleted": the list holds the deleted products instead of the others, for "restore".
    void ShowDeleted(bool deleted);
    void RestoreEntries();
    // "keys" of "info": every shortcut of the window with its command.
    void ShowKeys();

    Catalogue &mDm;
    SetupData &mSetup;
    QString mSettingsPath;
    std::unique_ptr<PhotometricRecord> mRecord;
    std::unique_ptr<FormPlacement> mPlacement;
    std::unique_ptr<QPrinter> mPrinter;  // chosen by "printer setup"
    ProductListModel *mModel;
    BatchCommands *mBatch;  // the change, maintenance and conversion commands
    int mCurrentKey = 0;
    QTimer mDetailTimer;

    QStackedWidget *mPages;
    QToolButton *mPageButtons[3];
    QToolButton *mPrintButton;
    std::optional<QString> mNextCatalogue;
    QList<QAction *> mProductActions;  // the menu entries that act on the current product
    QToolButton *mWmfButton;
    QToolButton *mEpsButton;
    QToolButton *mPrevButton;
    QToolButton *mNextButton;
    QToolButton *mSettingsButton;
    QAction *mSave = nullptr;  // on the edit page only
    QAction *mShowDeleted = nullptr;
    QAction *mRestore = nullptr;
    QList<QAction *> mListActions;  // the navigator's commands that change the list
    QToolBar *mNavigator;
    QLabel *mDeletedBanner;  // above the list while it holds the deleted products
    QTableView *mGrid;
    QLineEdit *mFilterEdit;
    QLineEdit *mFiguresEdit;
    QCheckBox *mIncomplete;
    QSplitter *mSplitter;
    DetailPanel *mPanel;
    OpenFileList *mOpenFiles;
    QWidget *mEditPage;
    ProductEditor *mEditor = nullptr;
    DiagramPanel *mDiagrams;
    QLabel *mStatusLabel;
    QLabel *mFilterMessage;
};

}  // namespace brisel
