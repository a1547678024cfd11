/*
 * Builds the menu entries of the batch commands and runs them. Each action's triggered signal
 * calls a member that asks its question through mDialogs and checks the selection through the Host
 * callbacks. It then hands the catalogue operation to Report, which runs it under a wait cursor
 * and a BatchProgressDialog, shows the report and puts a line in the status bar. kChangeEntries
 * feeds both the pop-up menu and, through the action object names, the translated captions that
 * RunChange reports under.
 */
#include "app/batch/batchcommands.h"

#include "app/batch/batchdialogs.h"
#include "app/batch/batchprogressdialog.h"
#include "app/common/commandguard.h"
#include "app/common/menumnemonics.h"
#include "app/dialogs/combinationdialog.h"
#include "catalogue/imports/csvassign.h"
#include "catalogue/imports/csvimport.h"
#include "catalogue/imports/leflist.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/products/productconversion.h"
#include "catalogue/products/productgldf.h"
#include "catalogue/settings/setupdata.h"
#include "translation/ui/messagedialog.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace brisel {

namespace {

// Links a change kind to the object name of its menu action and to its untranslated caption.
struct ChangeEntry {
    ProductChangeKind kind;
    const char *name;
    const char *caption;
};

// The table order is the pop-up menu order. The names must be unique because RunChange finds each
// action by its name.
constexpr ChangeEntry kChangeEntries[] = {
    {ProductChangeKind::Type, "ChangeType1", "change type"},
    {ProductChangeKind::Lamp, "ChangeLamp1", "change lamp"},
    {ProductChangeKind::Manufacturer, "ChangeManu1", "change manufacturer"},
    {ProductChangeKind::Group, "ChangeGroup1", "change group"},
    {ProductChangeKind::Dimensions, "ChangeDimensions1", "change dimensions"},
    {ProductChangeKind::Name, "ChangeName1", "change product name"},
    {ProductChangeKind::Ballast, "ChangeBallast1", "change ballast"},
    {ProductChangeKind::Image, "ChangeImage1", "change image"},
    {ProductChangeKind::Sketch, "ChangeSketch1", "change sketch"},
    {ProductChangeKind::PublicState, "ChangeState1", "change state"},
    {ProductChangeKind::FluxFactor, "ChangeFactor1", "change flux corr. factor"},
    {ProductChangeKind::MountingHeight, "ChangeHeight1", "change mounting height"},
};

// The object name lets the window translation and later findChild calls find the action. The
// caption is only the untranslated default.
QAction *Entry(QMenu *menu, const char *name, const char *caption)
{
    QAction *action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

}  // namespace

// mChangeMenu has the window as parent, so Qt deletes it. mDialogs starts as the real dialogs, and
// SetDialogs can replace it.
BatchCommands::BatchCommands(Catalogue &dm, SetupData &setup, Host host, QWidget *window)
    : QObject(window), mDm(dm), mSetup(setup), mHost(std::move(host)), mWindow(window),
      mDialogs(std::make_unique<BatchDialogs>(dm, setup)), mChangeMenu(new QMenu(window))
{
    mChangeMenu->setObjectName(QStringLiteral("ViewPopup"));
    for (const ChangeEntry &entry : kChangeEntries) {
        const ProductChangeKind kind = entry.kind;
        // kind is captured by value, so each action keeps its own kind after the loop variable
        // goes away.
        connect(Entry(mChangeMenu, entry.name, entry.caption), &QAction::triggered, this, [this, kind] { RunChange(kind); });
    }
}

// Defined here, where BatchDialogs is complete, because the unique_ptr can only delete a complete
// type.
BatchCommands::~BatchCommands() = default;

// The previous dialogs object is destroyed here. Commands that run later use the new one.
void BatchCommands::SetDialogs(std::unique_ptr<BatchDialogs> dialogs)
{
    mDialogs = std::move(dialogs);
}

void BatchCommands::AddExtraEntries(QMenu *extra)
{
    connect(Entry(extra, "Conversion1", "conversion"), &QAction::triggered, this, &BatchCommands::RunConversion);
    connect(Entry(extra, "AddCombination1", "add combination"), &QAction::triggered, this, &BatchCommands::AddCombination);
    // The maintenance commands sit directly in "extra", where the menu's translation reaches them.
    extra->addSeparator();
    // Because action is an auto parameter, the helper accepts both member function pointers and
    // lambdas.
    const auto add = [&](const char *name, const char *caption, auto action) {
        connect(Entry(extra, name, caption), &QAction::triggered, this, action);
    };
    add("SysPower1", "get syspower from luminaire data",
        [this] { RunMaintenance(QStringLiteral("get syspower from luminaire data"), &Catalogue::FillSystemPower); });
    add("UpperCase1", "change product names to uppercase",
        [this] { RunMaintenance(QStringLiteral("change product names to uppercase"), &Catalogue::UppercaseProductNames); });
    extra->addSeparator();
    add("ImportCsv1", "Import 'master' CSV", [this] { ImportMasterArticles(); });
    // The numbers 1, 2 and 3 select German, French and Italian in ImportTranslatedCsv.
    add("ImportCsvDe1", "import translated CSV (german)", [this] { ImportTranslations(1); });
    add("ImportCsvFr1", "import translated CSV (french)", [this] { ImportTranslations(2); });
    add("ImportCsvIt1", "import translated CSV (italian)", [this] { ImportTranslations(3); });
    add("CorrectedNumbers1", "get corrected art-numbers", [this] { ImportCorrectedNumbers(); });
    add("AssignMain1", "Assign CSV-values (main articles)", [this] { AssignArticles(false); });
    add("AssignDerived1", "Assign CSV-values (derived articles)", [this] { AssignArticles(true); });
    extra->addSeparator();
    add("AssignImages1", "Assign images by article no",
        [this] { RunMaintenance(QStringLiteral("Assign images by article no"), &Catalogue::AssignImagesByArticle); });
    add("AssignSketches1", "Assign sketches by article no",
        [this] { RunMaintenance(QStringLiteral("Assign sketches by article no"), &Catalogue::AssignSketchesByArticle); });
    // The two maintenance commands run one after the other under the same caption. Each one
    // rereads the list and sets the status line on its own.
    add("RenameImages1", "rename images acc. to articles", [this] {
        RunMaintenance(QStringLiteral("rename images acc. to articles"), &Catalogue::CopyImageNames);
        RunMaintenance(QStringLiteral("rename images acc. to articles"), &Catalogue::CopySketchNames);
    });
    extra->addSeparator();
    add("LefList1", "generate LUM-LEF list", [this] { WriteLefFile(); });
    add("ExportGldf1", "export GLDF\u2026", [this] { ExportGldf(); });
}

// Runs a command that returns a report under the progress dialog, shows the report and, when
// asked, re-reads the list on the product that was current.
template <class Run>
void BatchCommands::Report(const QString &caption, int items, Run run, bool refreshList)
{
    // The current product is read before the run, so the list can return to it afterwards.
    const int current = mHost.current();
    BatchReport report;
    {
        WaitCursor wait;
        BatchProgressDialog progress(caption, mWindow);
        // The callback is used only inside this block, because it is valid only while progress
        // lives.
        report = run(progress.Callback());
    }
    // The list first: moving in it shows the article in the status line.
    if (refreshList)
        mHost.reopen(current);
    // ShowBatchReport shows a box only when the report is worth one. The status line always gets
    // the first summary line.
    mHost.status(ShowBatchReport(caption, report, items));
}

void BatchCommands::RunChange(ProductChangeKind kind)
{
    const int current = mHost.current();
    const QList<int> products = mHost.selection();
    // With nothing selected no dialog opens and the list is left as it is.
    if (products.isEmpty())
        return;
    std::optional<CatalogueRow> columns;
    // The dialog starts from the first selected product's values. A failed call or an empty result
    // ends the command with the list reread.
    if (!RunGuarded([&] { columns = mDialogs->AskChange(kind, ReadProduct(mDm, products.first()), mWindow); }) || !columns) {
        mHost.reopen(current);  // a cancelled dialog changes nothing; the list is read anew
        return;
    }
    // The entry's caption as shown (translated).
    QString caption;
    // The caption is looked up through the action's object name, so the report uses the menu's
    // translated text. If the kind is not in the table, the caption stays empty.
    for (const ChangeEntry &entry : kChangeEntries)
        if (entry.kind == kind)
            caption = WithoutMnemonic(mChangeMenu->findChild<QAction *>(QLatin1String(entry.name))->text());
    // Passing the product count as items means a run of more than five products always ends with a
    // report box.
    Report(caption, int(products.size()),
           [&](const BatchProgress &progress) { return ApplyToSelection(mDm, products, *columns, progress); }, true);
}

void BatchCommands::RunConversion()
{
    const QList<int> products = mHost.selection();
    // The conversion dialog opens only when products are selected. Cancelling it stops the
    // command.
    if (products.isEmpty() || !mDialogs->EditConversion(mWindow))
        return;
    // The callback is optional and is called only when the host has set it.
    if (mHost.settingsConfirmed)
        mHost.settingsConfirmed();
    // The settings are read after the dialog has edited them, so the run uses the confirmed
    // values.
    const ProductConversion conversion = ConversionFromSettings(mSetup.conversion, mSetup.misc.quadraticInterpolation, mSetup.files.eulumdatExtension);
    // QDir::mkpath also returns true for a folder that already exists. An empty folder or one that
    // cannot be made stops the command before anything is written.
    if (conversion.folder.isEmpty() || !QDir().mkpath(conversion.folder)) {
        ErrorMessage(QStringLiteral("conversion: cannot write into the folder \"") + conversion.folder + u'"');
        return;
    }
    // The list is not reread after a conversion.
    Report(QStringLiteral("conversion"), int(products.size()), [&](const BatchProgress &progress) {
        // Each file that already exists is passed to the overwrite question, and its answer
        // controls what the run does with that file.
        return ConvertProducts(mDm, products, conversion, [this](const QString &path) { return mDialogs->AskOverwrite(path); },
                               progress);
    }, false);
}

void BatchCommands::ExportGldf()
{
    const QList<int> products = mHost.selection();
    if (products.isEmpty())
        return;
    // The first export of a session starts in the Eulumdat folder. Later ones start in the last
    // GLDF folder.
    const QString folder =
        mDialogs->ChooseGldfFolder(mGldfFolder.isEmpty() ? mSetup.files.eulumdatFolder : mGldfFolder, mWindow);
    if (folder.isEmpty())
        return;
    if (!QDir().mkpath(folder)) {
        ErrorMessage(QStringLiteral("GLDF: cannot write into the folder \"") + folder + u'"');
        return;
    }
    // The folder is remembered only once it exists or has been made.
    mGldfFolder = folder;
    GldfExport settings;
    settings.folder = folder;
    // BRISEL_VERSION has to expand to a string literal here, because it is joined to "Brisel " at
    // compile time.
    settings.application = QStringLiteral("Brisel " BRISEL_VERSION);
    settings.language = mSetup.misc.language;
    settings.pictureFolder = mSetup.files.pictureFolder;
    settings.sketchFolder = mSetup.files.sketchFolder;
    settings.contact = GldfContactOf(mSetup.user);
    // The translated text of the menu action becomes the caption, without its mnemonic. For
    // example "export GLDF…" becomes "export GLDF" once the ellipsis is removed and the text
    // trimmed. The action must sit in a menu under mWindow for findChild to find it.
    QString caption = WithoutMnemonic(mWindow->findChild<QAction *>(QStringLiteral("ExportGldf1"))->text());
    caption = caption.remove(u'\u2026').trimmed();
    Report(caption, int(products.size()), [&](const BatchProgress &progress) {
        // The brisel:: qualifier is needed because the member ExportGldf would otherwise hide the
        // free function.
        return brisel::ExportGldf(mDm, products, settings, [this](const QString &path) { return mDialogs->AskOverwrite(path); },
                                  progress);
    }, false);
}

void BatchCommands::AddCombination()
{
    const int key = RunCombinationDialog(mDm, mSetup.polar, mWindow);
    // Only a positive key stands for a product that was made. Otherwise the list is left alone.
    if (key > 0)
        mHost.reopen(key);
}

void BatchCommands::ImportMasterArticles()
{
    const QString file = mDialogs->OpenCsvFile(mWindow);
    // With items at 0 the count never exceeds Handful. A box then appears only for skips, notes, a
    // cancel or a failure.
    if (!file.isEmpty())
        Report(QStringLiteral("Import 'master' CSV"), 0,
               [&](const BatchProgress &progress) { return ImportMasterCsv(mDm, file, progress); }, false);
}

void BatchCommands::ImportTranslations(int language)
{
    const QString file = mDialogs->OpenCsvFile(mWindow);
    if (!file.isEmpty())
        Report(QStringLiteral("import translated CSV"), 0,
               [&](const BatchProgress &progress) { return ImportTranslatedCsv(mDm, file, language, progress); }, false);
}

void BatchCommands::ImportCorrectedNumbers()
{
    const QString file = mDialogs->OpenCsvFile(mWindow);
    if (!file.isEmpty())
        Report(QStringLiteral("get corrected art-numbers"), 0,
               [&](const BatchProgress &progress) { return ImportCorrectedArticleNumbers(mDm, file, progress); }, false);
}

void BatchCommands::AssignArticles(bool derived)
{
    const QString caption = derived ? QStringLiteral("Assign CSV-values (derived articles)")
                                    : QStringLiteral("Assign CSV-values (main articles)");
    // Assignments change products in the list, so the list is reread afterwards.
    Report(caption, 0, [&](const BatchProgress &progress) {
        return derived ? AssignCsvDerivedArticles(mDm, progress) : AssignCsvMainArticles(mDm, progress);
    }, true);
}

void BatchCommands::WriteLefFile()
{
    const QString file = mDialogs->SaveLefFile(mWindow);
    if (!file.isEmpty())
        Report(QStringLiteral("generate LUM-LEF list"), 0,
               [&](const BatchProgress &progress) { return WriteLefList(mDm, mSetup, file, progress); }, false);
}

void BatchCommands::RunMaintenance(const QString &caption, void (Catalogue::*command)())
{
    // Read before the command, so the list can move back to this product afterwards.
    const int current = mHost.current();
    // Through a local reference: GCC's vptr sanitizer takes the closure for this when a lambda
    // calls a member pointer on a member.
    Catalogue &dm = mDm;
    const bool done = RunGuarded([&dm, command] {
        WaitCursor wait;
        (dm.*command)();
    });
    // The list is reread whether or not the command succeeded. The status line changes only on
    // success.
    mHost.reopen(current);
    if (done)
        mHost.status(caption);
}

}  // namespace brisel
