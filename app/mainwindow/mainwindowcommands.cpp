// The main window's commands: the navigator's product commands, the pages and the menu.
#include "app/batch/addproductsdialog.h"
#include "app/batch/batchcommands.h"
#include "app/batch/productfileimport.h"
#include "app/common/commandguard.h"
#include "app/common/diagramview.h"
#include "app/common/photometricfiledialog.h"
#include "app/dialogs/aboutdialog.h"
#include "app/dialogs/graphicfilesdialog.h"
#include "app/dialogs/printcommand.h"
#include "app/dialogs/settingsfile.h"
#include "app/dialogs/tablepagesquestion.h"
#include "app/dialogs/setupcommand.h"
#include "app/editors/producteditor.h"
#include "app/mainwindow/accesscataloguequestion.h"
#include "app/mainwindow/detailpanel.h"
#include "app/mainwindow/diagrampanel.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/openfilelist.h"
#include "app/mainwindow/productlistmodel.h"
#include "app/valuedialogs/articlenumberdialog.h"
#include "calc/utilisation/tm5.h"
#include "calc/utilisation/tm5text.h"
#include "catalogue/imports/accessfile.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/settings/drawingsettings.h"
#include "catalogue/products/productgraphicfiles.h"
#include "catalogue/products/productrecord.h"
#include "catalogue/settings/setupdata.h"
#include "output/sheets/graphicfiles.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/messagedialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace brisel {

namespace {

// Looks up the text under section and key, passing the UTF-8 default text to GetMessage along with
// them.
QString Message(const char *section, const char *key, const char *defaultText)
{
    return GetMessage(QLatin1String(section), QLatin1String(key), QString::fromUtf8(defaultText));
}

// True only when the user answers Yes to the qMSG question under this key. No, Cancel or any other
// button counts as a refusal.
bool Confirmed(const char *key, const char *defaultText)
{
    return ConfirmMessage(Message("qMSG", key, defaultText)) == MsgButton::Yes;
}

}  // namespace

// The dialog opens in the setup's EULUMDAT folder. ImportFiles and OpenPhotometricFiles take the
// returned list as it is.
QStringList MainWindow::ChooseProductFiles(const QString &title)
{
    return ChoosePhotometricFiles(this, title, mSetup.files.eulumdatFolder);
}

// Opens in the folder of the catalogue now open and offers MDB files first. An empty string means
// the dialog was cancelled.
QString MainWindow::ChooseCatalogueFile()
{
    return QFileDialog::getOpenFileName(this, {}, QFileInfo(mDm.FileName()).absolutePath(),
                                        QStringLiteral("catalogues (*.MDB *.mdb);;all files (*)"));
}

// The catalogue is switched by closing the window: the chosen file waits in mNextCatalogue while
// close() runs the usual close path. If that close is refused, the pending choice is dropped, so a
// later close does not open it.
void MainWindow::OpenCatalogue()
{
    const QString file = ChooseCatalogueFile();
    if (file.isEmpty())
        return;
    // Before any other file is taken, it is opened read-only with a sink that drops messages. A
    // CatalogueError shows its message and ends the command before the window is asked to close.
    if (!LooksLikeAccessFile(file)) {
        // A file that is no catalogue is refused here, so that the window stays on its own.
        try {
            // Only whether the constructor throws matters; the probe is gone at the end of this
            // scope.
            Catalogue probe(file, NullMessageSink::Instance(), CatalogueConnection::DefaultBusyTimeoutMs, CatalogueAccess::ReadOnly);
        } catch (const CatalogueError &error) {
            ErrorMessage(error.message());
            return;
        }
    }
    // Access files go through the migration question, which may give another path or nothing when
    // the user declines. Other files are taken as chosen.
    const std::optional<QString> next = LooksLikeAccessFile(file) ? AskToMigrateAccessCatalogue(file) : file;
    if (!next)
        return;
    mNextCatalogue = next;
    if (!close())
        mNextCatalogue.reset();  // the user stays on the page
}

void MainWindow::InsertFiles()
{
    // The dialog writes its answer into choice, which starts as FromFiles; a false return means it
    // was cancelled. Combination goes to the batch commands, and every other answer imports files.
    AddProductsDialog::Choice choice = AddProductsDialog::FromFiles;
    if (!ChooseAddProducts(choice, this))
        return;
    if (choice == AddProductsDialog::Combination)
        mBatch->AddCombination();
    else
        AddProductFiles();
}

void MainWindow::AddProductFiles()
{
    ImportFiles(ChooseProductFiles(Message("qMSG", "REIMPCAP", "insert files")));
}

// Returns how many products were imported. An empty list returns 0 and leaves the catalogue and
// the list alone.
int MainWindow::ImportFiles(const QStringList &files)
{
    if (files.isEmpty())
        return 0;
    mDm.SetPictureFolders(mSetup.files.pictureFolder, mSetup.files.sketchFolder);  // those of GLDF containers
    // Whenever the import needs a decision about reimporting a file, the lambda passes the file
    // and its article list to AskAboutReimport, with this window as parent.
    const ProductFileImport import = ImportProductFiles(
        mDm, files, this, [this](const QString &file, const QStringList &articles) { return AskAboutReimport(file, articles, this); });
    if (!import.failures.isEmpty())
        ErrorMessage(import.failures.join(u'\n'));
    // The list reopens at the last imported product when lastKey is above 0, otherwise at the
    // product that was current. The flag is true exactly when some file failed.
    ReopenList(import.lastKey > 0 ? import.lastKey : mCurrentKey, !import.failures.isEmpty());
    return import.imported;
}

void MainWindow::ChooseAndOpenPhotometricFiles()
{
    OpenPhotometricFiles(ChooseProductFiles(Message("MSC_TXT", "OPENFMSG", "open photometric files")));
}

void MainWindow::OpenPhotometricFiles(const QStringList &files)
{
    // Every failure is shown in one message. The diagram page is entered only if at least one file
    // opened: 3 files with 3 failures stay on the page, 3 files with 2 failures switch.
    const QStringList failures = mOpenFiles->Open(files, mSetup);
    if (!failures.isEmpty())
        ErrorMessage(failures.join(u'\n'));
    if (failures.size() < files.size())
        ChangePage(DiagramPage);
}

void MainWindow::AddOpenFileToCatalogue(int index)
{
    // The open file is closed only when at least one product came from it into the catalogue. A
    // failed or declined import keeps it in the list.
    if (ImportFiles({mOpenFiles->File(index)}) > 0)
        mOpenFiles->Close(index);
}

void MainWindow::DeleteEntries()
{
    // Does nothing when there is no current product (key 0), while deleted products are listed, or
    // unless the answer is Yes.
    if (mCurrentKey == 0 || mModel->Options().deleted
        || ConfirmMessage(Message("qMSG", "DELMSG", "delete all selected items ? ")) != MsgButton::Yes)
        return;
    // The detail timer is stopped before deleting, so no pending detail update runs while the
    // products are removed.
    mDetailTimer.stop();
    const QList<int> selected = SelectedKeys();
    // With one selected row or none, mCurrentKey is deleted, not the selected key. Example: in a
    // list of 6 rows, deleting row 5 moves to row 4, and deleting row 2 moves to row 3.
    if (selected.size() <= 1) {
        // The neighbour takes the place: the next row, or the one before at the end.
        const int row = mModel->RowOfKey(mCurrentKey);
        const int next = mModel->KeyAt(row + 1 < mModel->rowCount() ? row + 1 : row - 1);
        // The list reopens only after a successful delete; a failure leaves it as it was.
        if (RunGuarded([&] { DeleteProduct(mDm, mCurrentKey); }))
            ReopenList(next);
        return;
    }
    // All selected products are deleted inside one guard, so a failure ends the loop at that
    // product. The list then reopens at key 0, with the failure flag when the guard reported one.
    const bool done = RunGuarded([&] {
        WaitCursor wait;
        for (const int key : selected)
            DeleteProduct(mDm, key);
    });
    mGrid->clearSelection();
    ReopenList(0, !done);
}

void MainWindow::CopyProducts(ProductCopyKind kind)
{
    if (mCurrentKey == 0)
        return;
    // Copying and inheriting take the same path and differ only in the questions they ask and the
    // kind passed on.
    const bool copy = kind == ProductCopyKind::Copy;
    const QList<int> selected = SelectedKeys();
    // shown starts at the current product, so the several-products path reopens the list there.
    int shown = mCurrentKey;
    if (selected.size() <= 1) {
        if (!(copy ? Confirmed("CPYMSG2", "copy article  ?")
                   : Confirmed("INHMSG", "Inherit a new article from current article ?")))
            return;
        // The current product's PR_QVNO value is offered in the article number dialog as the
        // starting text.
        const QString source = mModel->Value(mModel->RowOfKey(mCurrentKey), QStringLiteral("PR_QVNO")).toString();
        const std::optional<QString> article = EditArticleNumber(source, this);
        if (!article)
            return;  // "abort" in the article number dialog cancels the command
        // A copy is saved whole or not at all: after a failure the list stays as it is.
        if (RunGuarded([&] {
                WaitCursor wait;
                // The key that CopyProduct returns becomes the one the list reopens at.
                shown = CopyProduct(mDm, mCurrentKey, kind, article);
            }))
            ReopenList(shown);
        return;
    }
    // The question for several products has its own key, so that it keeps its own text.
    if (!(copy ? Confirmed("CPYMSG", "copy articles  ?")
               : Confirmed("INHMSG2", "Inherit new articles from selected articles ?")))
        return;
    // With several products, no article number is asked for; CopyProduct gets only the key and the
    // kind.
    const bool done = RunGuarded([&] {
        WaitCursor wait;
        for (const int key : selected)
            CopyProduct(mDm, key, kind);
    });
    ReopenList(shown, !done);
}

// Leaving the edit page with unsaved changes asks "save changes ?": Yes stores them, No drops
// them, Cancel stays.
bool MainWindow::MayLeavePage()
{
    // Any page other than the edit page, a missing editor, or an editor without changes lets the
    // change go ahead without asking.
    if (CurrentPage() != EditPage || !mEditor || !mEditor->IsModified())
        return true;
    switch (ConfirmMessage(Message("INFMSG", "SAVEMSG", "save changes ?"))) {
    case MsgButton::Yes:
        // Yes leaves the page only when both storing and rebuilding the list succeed; a failure
        // keeps the edit page.
        return RunGuarded([this] {
            mEditor->StoreInput();
            RebuildList();
        });
    case MsgButton::No:
        // No clears the flag, and the changes are lost when EnterPage deletes the editor.
        mEditor->ClearModified();
        return true;
    default:
        return false;
    }
}

// Returns whether the requested page is current afterwards. EnterPage refuses the edit page when
// the product cannot be loaded, so even a permitted change can return false.
bool MainWindow::ChangePage(Page page)
{
    if (page != CurrentPage()) {
        if (!MayLeavePage()) {
            // Resets the check marks to the page that stays, since the clicked button may already
            // be shown as checked.
            UpdatePageButtons();
            return false;
        }
        EnterPage(page);
    }
    UpdatePageButtons();
    return CurrentPage() == page;
}

void MainWindow::UpdatePageButtons()
{
    // The three buttons are indexed like the stacked widget's pages, so only the button of the
    // current index is checked.
    for (int page = 0; page < 3; ++page)
        mPageButtons[page]->setChecked(page == mPages->currentIndex());
}

void MainWindow::EnterPage(Page page)
{
    // Save starts disabled and is enabled again only once the edit page has loaded its product.
    mSave->setEnabled(false);
    if (page == EditPage) {
        // The new editor is built and loaded before the old one is touched. If the product is not
        // found or the load throws, the current page and editor stay, and the unique_ptr deletes
        // the new editor.
        auto editor = std::make_unique<ProductEditor>(mDm, mSetup, mEditPage);
        bool found = false;
        RunGuarded([&] { found = editor->Load(mCurrentKey); });
        if (!found)
            return;
        delete mEditor;
        mEditor = editor.release();
        // The editor goes first in the edit page's layout with stretch 1. This cast assumes that
        // layout is a QVBoxLayout.
        static_cast<QVBoxLayout *>(mEditPage->layout())->insertWidget(0, mEditor, 1);
        mPages->setCurrentIndex(EditPage);
        setWindowTitle(QStringLiteral("Brisel ") + mEditor->Article());
        mEpsButton->hide();
        mWmfButton->hide();
        mSettingsButton->hide();
        mPrevButton->show();
        mNextButton->show();
        mSave->setEnabled(true);
        UpdatePageButtons();
        return;
    }

    // Every page other than the edit page drops the editor.
    delete mEditor;
    mEditor = nullptr;
    mPrevButton->hide();
    mNextButton->hide();
    mWmfButton->show();
    mEpsButton->setVisible(page == DatabasePage);  // EPS files of the selected products
    mPages->setCurrentIndex(page);
    if (page == DatabasePage) {
        mSettingsButton->hide();
        setWindowTitle(QStringLiteral("Brisel "));
        RunGuarded([this] { RebuildList(); });
    } else {
        // The diagram page loads its product, and the settings button shows only for tabs that
        // have settings.
        ShowDiagramProduct();
        mSettingsButton->setVisible(DiagramPanel::HasSettings(mDiagrams->CurrentTab()));
    }
    UpdatePageButtons();
}

void MainWindow::ShowDiagramProduct()
{
    mDetailTimer.stop();
    const int file = mOpenFiles->Current();
    // A current open file comes before the catalogue product. loaded then says whether the record
    // holds a distribution, and it enables the WMF button.
    bool loaded = file >= 0;
    QString name;
    if (loaded) {
        mOpenFiles->LoadRecord(file, *mRecord, mSetup.misc.quadraticInterpolation);
        name = QFileInfo(mOpenFiles->File(file)).fileName();
    } else {
        RunGuarded([this, &loaded] { loaded = LoadProductRecord(mDm, mCurrentKey, *mRecord, mSetup.misc.quadraticInterpolation); });
        name = mModel->Value(mModel->RowOfKey(mCurrentKey), QStringLiteral("PR_NAME")).toString();
    }
    // The window title takes at most the first 88 characters of the name.
    setWindowTitle(QStringLiteral("Brisel  ") + name.left(88));
    mWmfButton->setEnabled(loaded);
    mDiagrams->RecordChanged();
}

void MainWindow::StepEntry(int step)
{
    // step is a row offset in the list: +1 from row 4 loads row 5, and a row past either end does
    // nothing. MayLeavePage runs first, so unsaved changes are settled before the editor is
    // reloaded.
    if (CurrentPage() != EditPage || !mEditor)
        return;
    if (!MayLeavePage())
        return;
    const int row = mModel->RowOfKey(mEditor->Key()) + step;
    if (row < 0 || row >= mModel->rowCount())
        return;
    MoveToKey(mModel->KeyAt(row));
    RunGuarded([this] { mEditor->Load(mCurrentKey); });
    setWindowTitle(QStringLiteral("Brisel ") + mEditor->Article());
}

void MainWindow::EditReferences(const std::function<void()> &open)
{
    // open runs the edit first, then the list is read again at the current product so the changes
    // show.
    open();
    ReopenList(mCurrentKey);
}

void MainWindow::RunPrinterSetup()
{
    // The printer is created on first use at high resolution and kept, so later print commands use
    // the page set up here.
    if (!mPrinter)
        mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(mPrinter.get(), this);
    dialog.exec();
}

// The data sheets of the selected products (the current one when none is selected); then the list
// is read anew at the product that was current.
void MainWindow::RunPrintCommand()
{
    QList<int> products = SelectedKeys();
    const int current = mCurrentKey;
    // With no selection and no current product (key 0), an empty list is passed on.
    if (products.isEmpty() && current > 0)
        products << current;
    PrintDataSheets(mDm, products, mSetup, mSettingsPath, mPrinter, this);
    ReopenList(current);
}

void MainWindow::RunPrintPreview()
{
    // Chooses products the same way as printing, but does not reopen the list afterwards.
    QList<int> products = SelectedKeys();
    if (products.isEmpty() && mCurrentKey > 0)
        products << mCurrentKey;
    PreviewDataSheets(mDm, products, mSetup, mSettingsPath, mPrinter, this);
}

void MainWindow::RunSetup()
{
    SetupCommandHooks hooks;
    hooks.LanguageChanged = [this](bool exists) { LanguageChanged(exists); };
    // Runs when the setup is confirmed: the drawing settings are applied, then the diagram page
    // reloads its product, or the detail timer restarts on the other pages.
    hooks.Confirmed = [this] {
        ApplyDrawingSettings(mSetup);
        if (CurrentPage() == DiagramPage)
            ShowDiagramProduct();  // the interpolation may have changed
        else
            mDetailTimer.start();
    };
    RunSetupCommand(mSetup, mSettingsPath, hooks, this);
}

// "create WMF file": on the diagram page the file of the diagram shown, on the list the
// files chosen in the WMF settings dialog for every selected product.
void MainWindow::RunWmfCommand()
{
    MessageSink &sink = MessageBoxSink::Instance();
    if (CurrentPage() == DiagramPage) {
        // A tab without a graphic file says so.
        const int tab = mDiagrams->CurrentTab();
        // Nothing is written when the tab maps to no diagram kind or the record is invalid.
        // Folders are prepared only for tabs whose FileKind is set, and a failed preparation also
        // ends the command.
        const std::optional<DiagramKind> kind = DiagramKindOfTab(tab);
        if (!kind || !mRecord->Valid
            || (DiagramPanel::FileKind(tab) && !PrepareGraphicFolders(mSetup.files.graphicFolder, sink)))
            return;
        DiagramSettings settings = DiagramSettingsOf(mSetup);
        if (*kind == DiagramKind::IntensityTable) {
            // Only the table kind is offered, and the answer must still contain it. Otherwise, or
            // when the question is declined, nothing is written.
            DiagramKindSet table{};
            table[size_t(DiagramKind::IntensityTable)] = true;
            const std::optional<DiagramKindSet> kinds =
                TablePagesQuestion(TablePagesQuestion::Output::GraphicFiles)
                    .Kinds(*mRecord, 0, table, [&] { return GraphicFileTablePages(*mRecord, settings); });
            if (!kinds || !(*kinds)[size_t(DiagramKind::IntensityTable)])
                return;
        }
        WaitCursor wait;
        const QString file =
            WriteCurrentDiagramFile(*mRecord, *kind, mSetup.files.graphicFolder, GraphicFormatOf(mSetup), settings, sink);
        // A written file's path goes to the status line; an empty path means nothing was written.
        if (!file.isEmpty())
            mStatusLabel->setText(file);
        return;
    }
    const QList<int> products = SelectedKeys();
    // On the list, the command needs a selection and an accepted settings dialog.
    if (products.isEmpty() || !WmfSettingsDialog(mSetup, this))
        return;
    // The settings are stored before checking whether the job is empty, so the choices made are
    // kept even when nothing is written.
    StoreSettings(mSetup, mSettingsPath);
    if (GraphicFileJobOf(mSetup).Empty() || !PrepareGraphicFolders(mSetup.files.graphicFolder, sink))
        return;
    TablePagesQuestion question(TablePagesQuestion::Output::GraphicFiles);
    DiagramSettings settings = DiagramSettingsOf(mSetup);
    int written = 0;
    RunGuarded([&] {
        WaitCursor wait;
        WriteProductGraphicFiles(
            mDm, products, mSetup, sink,
            [&](PhotometricRecord &record, int position, const DiagramKindSet &chosen) {
                // For each product, the same question object is asked with the product's record
                // and position, and its answer chooses the kinds written.
                return question.Kinds(record, position, chosen, [&] { return GraphicFileTablePages(record, settings); });
            },
            &written);
    });
    // The count is reported after the guard even when it failed, with as many files as were
    // written by then.
    sink.Information(Message("INFMSG", "GRFSMSG", "graphic files written:").toStdString() + " " + std::to_string(written)
                     + ", " + QDir::toNativeSeparators(mSetup.files.graphicFolder).toStdString());
}

void MainWindow::RunEpsCommand()
{
    MessageSink &sink = MessageBoxSink::Instance();
    const QList<int> products = SelectedKeys();
    // Needs a selection and prepared graphic folders. The status line then shows the count and the
    // LVKPOL path in the graphic folder.
    if (products.isEmpty() || !PrepareGraphicFolders(mSetup.files.graphicFolder, sink))
        return;
    RunGuarded([&] {
        WaitCursor wait;
        const int written = WriteProductEpsFiles(mDm, products, mSetup, sink);
        mStatusLabel->setText(QStringLiteral("%1 EPS : %2").arg(written).arg(QDir(mSetup.files.graphicFolder).filePath(QStringLiteral("LVKPOL"))));
    });
}

QString MainWindow::ChooseTm5File(const QString &proposed)
{
    // The dialog starts at the proposed path; an empty result means it was cancelled.
    return QFileDialog::getSaveFileName(this, QStringLiteral("write TM5 table"), proposed,
                                        QStringLiteral("TM5 table (*.TXT *.txt);;all files (*)"));
}

void MainWindow::WriteTm5Table()
{
    MessageSink &sink = MessageBoxSink::Instance();
    // The product is loaded into a local record, so mRecord and the diagram page stay as they are.
    PhotometricRecord record;
    bool loaded = false;
    // Key 0 counts as a product without a distribution, just like a failed or throwing load.
    RunGuarded([&] { loaded = mCurrentKey > 0 && LoadProductRecord(mDm, mCurrentKey, record, mSetup.misc.quadraticInterpolation); });
    if (!loaded) {
        sink.Error(GetMessage(QStringLiteral("errMSG"), QStringLiteral("NOLVK"), QStringLiteral("the product has no distribution"))
                       .toStdString());
        return;
    }
    const QString path = ChooseTm5File(QDir(mSetup.files.graphicFolder).filePath(QStringLiteral("TM5.TXT")));
    if (path.isEmpty())
        return;
    // Flux, then the maximum, then the TM5 results are computed on the record, in that order,
    // before it is written.
    ComputeFlux(record);
    record.FindMaximum();
    Tm5Calculation tm5;
    tm5.Attach(record);
    tm5.StoreResults();
    std::string error;
    // The path is encoded with QFile::encodeName for the file system. On failure, error holds the
    // message shown.
    if (WriteTm5Text(record, QFile::encodeName(path).toStdString(), error))
        mStatusLabel->setText(GetMessage(QStringLiteral("INFMSG"), QStringLiteral("TM5MSG"), QStringLiteral("TM5 table written:"))
                              + u' ' + QDir::toNativeSeparators(path));
    else
        sink.Error(error);
}

void MainWindow::ShowAbout()
{
    AboutDialog(this).exec();
}

}  // namespace brisel
