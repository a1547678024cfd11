// brisel-cli catalogue init|import|list|refresh-figures|export|copy: the catalogue without windows (the options
// are in the command table). DB is a catalogue location: a file, or a PostgreSQL database
// (postgresql://user@host:port/dbname or libpq's keyword form; cataloguelocation.h). A catalogue error ends a subcommand with its message and exit code 1;
// import goes on after a file that fails, and its exit code says whether any failed.
#include <QFileInfo>

#include <cstdio>

#include "catalogue/products/cataloguecopy.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/figures/figurefilter.h"
#include "catalogue/products/figurestore.h"
#include "catalogue/products/productlist.h"
#include "catalogue/products/productlistoutput.h"
#include "catalogue/engine/sqlrun.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/interruptguard.h"
#include "cli/messagelanguage.h"
#include "output/diagrams/diagramtext.h"
#include "photometry/common/atomicfile.h"
#include "photometry/common/numtext.h"

namespace brisel::cli {

namespace {

// Command-line arguments arrive as bytes in the local 8-bit encoding, so every operand and option
// value is turned into a QString this way before it names a catalogue, a folder or a filter.
QString Text(const std::string &argument)
{
    return QString::fromLocal8Bit(argument);
}

// Every failure here goes to stderr through the shared StderrMessageSink, so errors from this file
// and from the catalogue code appear in one stream.
void Fail(const QString &text)
{
    StderrMessageSink::Instance().Error(text.toStdString());
}

// args[0] is the catalogue location. With --seed, AddSeedRows is handed to CreateCatalogue as a
// callback on the new connection; without it, nullptr is handed over. A catalogue error thrown
// here reaches ReportingCatalogueErrors in RunCatalogueInit.
int Init(const std::vector<std::string> &args, bool seed)
{
    CreateCatalogue(Text(args[0]), seed ? std::function<void(CatalogueConnection &)>(AddSeedRows) : nullptr);
    return kExitOk;
}

// Operand 0 is the catalogue and every later operand is a product file. The files are imported in
// their command-line order.
int Import(const CliCall &call)
{
    const std::vector<std::string> &args = call.Operands();
    // Without --duplicates, a file whose bytes the catalogue already holds is passed over rather
    // than stored a second time.
    const auto storedFiles = call.Has("--duplicates") ? Catalogue::StoredFiles::Import : Catalogue::StoredFiles::Skip;
    Catalogue dm(Text(args[0]), StderrMessageSink::Instance());
    dm.SetPictureFolders(Text(call.Value("--pictures", "IMAGES")), Text(call.Value("--sketches", "SKETCHES")));
    // The callback's index counts into this vector, so files[index] is the path of the file just
    // handled.
    const std::vector<std::string> files(args.begin() + 1, args.end());
    int failed = 0;
    // ImportProductFiles calls this once per file, with one of three outcomes. A committed product
    // is printed on stdout. A file passed over as a duplicate is only information and not a
    // failure. Any other result is an error and increments failed.
    const auto report = [&](size_t index, const Catalogue::GroupedImport &stored) {
        const std::string &path = files[index];
        const QString file = Text(path);
        const Catalogue::FileImport &result = stored.import;
        if (result.product > 0) {
            // One line per committed product, out at once: a killed importer has reported
            // every product it committed.
            for (const int product : result.products)
                std::printf("%d\t%s\n", product, path.c_str());
            // The flush pushes the key lines out before the next file starts, so output piped
            // elsewhere is not held back in the buffer.
            std::fflush(stdout);
            for (const QString &finding : stored.warnings)
                std::fprintf(stderr, "%s: %s\n", path.c_str(), finding.toUtf8().constData());
        } else if (result.holder > 0) {
            StderrMessageSink::Instance().Information(
                (file + QStringLiteral(": passed over, product %1 holds these bytes already (--duplicates imports "
                                       "it again)")
                            .arg(result.holder))
                    .toStdString());
        } else {
            if (!stored.error.isEmpty())
                Fail(stored.error);
            // The catalogue's own error, when there is one, comes first. This general line follows
            // it, looked up in kReaderMessages under NOTIMPORTED, with %1 as the file.
            Fail(DiagramMessage(kReaderMessages, "NOTIMPORTED", QStringLiteral("%1: not imported")).arg(file));
            ++failed;
        }
    };
    // The guard lives for the whole import. Its Interrupted is passed in so that
    // ImportProductFiles can stop between files.
    InterruptGuard interrupt;
    const size_t handled = dm.ImportProductFiles(files, storedFiles, report, &InterruptGuard::Interrupted);
    // handled counts the files dealt with before a stop. For example, with 5 files and handled 3,
    // files 4 and 5 are each named as interrupted and the exit code is kExitInterrupted.
    if (handled < files.size()) {
        for (size_t i = handled; i < files.size(); ++i)
            Fail(Text(files[i]) + QStringLiteral(": not imported (interrupted)"));
        return kExitInterrupted;
    }
    // A single failed file gives kExitFailed, even though the products of the other files stay
    // committed.
    return failed ? kExitFailed : kExitOk;
}

int List(const CliCall &call)
{
    ProductListOptions listOptions;
    listOptions.descending = call.Has("--desc");
    listOptions.filterText = Text(call.Value("--filter", ""));
    const bool json = call.Has("--json");
    if (const auto sort = call.Value("--sort")) {
        // ProductListColumn returns an empty string for a name it does not know. That becomes a
        // usage error that lists every accepted column.
        listOptions.sortField = ProductListColumn(Text(*sort));
        if (listOptions.sortField.isEmpty())
            return call.UsageError("unknown sort column " + *sort + "; the columns are "
                                   + ProductListColumns().join(u' ').toStdString());
    }
    if (const auto where = call.Value("--where")) {
        try {
            // A --where expression is parsed and turned into an SQL condition. Any
            // FigureFilterError from the parse becomes a usage error rather than a catalogue
            // error.
            listOptions.figures = FigureConditionSql(*ParseFigureFilter(Text(*where)));
        } catch (const FigureFilterError &error) {
            return call.UsageError("--where: " + error.message().toStdString());
        }
    }
    Catalogue dm(Text(call.Operands()[0]), StderrMessageSink::Instance(), CatalogueConnection::DefaultBusyTimeoutMs,
              CatalogueAccess::ReadOnly);
    // A figure condition can only be evaluated against tFigures. A catalogue that has no such
    // table is refused before the query runs.
    if (!listOptions.figures.sql.isEmpty() && !HasTable(dm.MainDB(), QStringLiteral("tFigures"))) {
        Fail(dm.FileName() + QStringLiteral(": the catalogue keeps no figures yet; brisel-cli catalogue refresh-figures "
                                            "computes them"));
        return kExitFailed;
    }
    // Every product row is read once: through the memory map the stored files on the pages around
    // them would count as the program's memory (2.5 times the rows'), for no gain in speed.
    if (dm.Engine() == SqlEngine::Sqlite)
        RunSql(dm.MainDB(), QStringLiteral("PRAGMA mmap_size = 0"));
    // Whether the LVK list index exists is passed on, so that the statement can be built to suit
    // the catalogue at hand.
    const SqlStatement statement = ProductListSql(dm.Engine(), listOptions, HasLvkListIndex(dm.MainDB()));
    std::string error;
    // WriteProductList writes the rows to stdout as text or JSON. On failure it fills error with
    // the cause.
    if (!WriteProductList(dm.MainDB(), statement, json ? ListFormat::Json : ListFormat::Text, stdout, error)) {
        Fail(QStringLiteral("the list cannot be written: ") + QString::fromLocal8Bit(error));
        return kExitFailed;
    }
    return kExitOk;
}

int RefreshFigures(const CliCall &call)
{
    Catalogue dm(Text(call.Operands()[0]), StderrMessageSink::Instance());
    InterruptGuard interrupts;
    // The callback gets the products done and the total. It prints progress on stderr and returns
    // false once an interrupt has arrived, which stops the refresh.
    const int done = RefreshAllFigures(dm, [](int products, int total) {
        std::fprintf(stderr, "brisel-cli: refresh-figures %d/%d\n", products, total);
        return !InterruptGuard::Interrupted();
    });
    if (InterruptGuard::Interrupted()) {
        Fail(QStringLiteral("interrupted after %1 products; their figures are kept").arg(done));
        return kExitInterrupted;
    }
    std::printf("%d products\n", done);
    return kExitOk;
}

int Export(const CliCall &call)
{
    const std::vector<std::string> &args = call.Operands();
    // The second operand must parse as an integer product key. Anything else is a usage error.
    const auto product = ParseInt(args[1]);
    if (!product)
        return call.UsageError("not a product key: " + args[1]);
    Catalogue dm(Text(args[0]), StderrMessageSink::Instance(), CatalogueConnection::DefaultBusyTimeoutMs,
              CatalogueAccess::ReadOnly);
    // The product's own distribution, or the measured one when it has none.
    const QVariant key = ScalarSql(dm.MainDB(),
                                   QStringLiteral("SELECT CASE WHEN coalesce(ID_LVK, 0) <> 0 THEN ID_LVK ELSE ID_LVKORI END"
                                                  " FROM tProdukt WHERE ID_PROD = ?"),
                                   {qlonglong(*product)});
    // A null key, meaning no such product or neither column set, leads to no bytes, as does a key
    // with no stored file. Both are reported as failures.
    const auto bytes = key.isNull() ? std::nullopt : dm.StoredFile(key.toInt());
    if (!bytes) {
        Fail(QStringLiteral("product %1 has no stored distribution in %2").arg(*product).arg(dm.FileName()));
        return kExitFailed;
    }
    const std::string out = *call.Value("-o");
    // An existing output file stops the export unless --force is given.
    if (KeepsExistingFile(out, call.Has("--force")))
        return kExitFailed;
    std::string error;
    // The bytes go to the file atomically. error names what went wrong.
    if (!WriteFileAtomically(out, *bytes, error)) {
        StderrMessageSink::Instance().Error("cannot write " + error);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

int RunCatalogueInit(const CliCall &call)
{
    // Each subcommand runs inside ReportingCatalogueErrors, which turns a thrown catalogue error
    // into its message and exit code 1.
    return ReportingCatalogueErrors([&] { return Init(call.Operands(), call.Has("--seed")); });
}

int RunCatalogueImport(const CliCall &call)
{
    // Only import sets up a message language, because its "not imported" lines are looked up in
    // kReaderMessages. When language setup ends with an exit code, that code is returned before
    // the catalogue is opened.
    const std::unique_ptr<MessageLanguage> language = StartMessageLanguage(call);
    if (language->exitCode)
        return *language->exitCode;
    return ReportingCatalogueErrors([&] { return Import(call); });
}

int RunCatalogueList(const CliCall &call)
{
    return ReportingCatalogueErrors([&] { return List(call); });
}

int RunCatalogueRefreshFigures(const CliCall &call)
{
    return ReportingCatalogueErrors([&] { return RefreshFigures(call); });
}

int RunCatalogueExport(const CliCall &call)
{
    return ReportingCatalogueErrors([&] { return Export(call); });
}

int RunCatalogueCopy(const CliCall &call)
{
    return ReportingCatalogueErrors([&] {
        // Operand 0 is the source catalogue and operand 1 the target. Either may be a file or a
        // PostgreSQL location.
        CopyCatalogue(Text(call.Operands()[0]), Text(call.Operands()[1]), StderrMessageSink::Instance());
        return kExitOk;
    });
}

}  // namespace brisel::cli
