/*
 * Exercises Catalogue once for each SQL engine the test parameter names. Each test gets a new
 * catalogue in a temporary directory and a Catalogue opened on it with a collecting message sink.
 * Imports are followed from file to product, distribution, lamp type and manufacturer rows,
 * including grouped imports with their report callback and stop check. Further tests cover the
 * save rules with their key counters, stored distributions, lookup of pictures by article number,
 * maintenance commands, and how a lock, a stopped server or a refused row surface as
 * CatalogueError.
 */
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/storedform.h"
#include "support/catalogueengines.h"
#include "support/fixturefile.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <thread>

namespace brisel {
namespace {

using test::FileBytes;
using test::TestData;

// dir comes before path, so the location is made inside an existing directory.
class DataModuleTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString path = test::NewCatalogueLocation(GetParam(), dir);
    CollectingMessageSink sink;
    // Opened in SetUp, after CreateCatalogue has made the schema.
    std::unique_ptr<Catalogue> dm;

    void SetUp() override
    {
        CreateCatalogue(path);
        dm = std::make_unique<Catalogue>(path, sink);
    }

    QVariant Value(const QString &sql, const QVariantList &values = {})
    {
        return ScalarSql(dm->MainDB(), sql, values);
    }
    // The table name is added to the SQL text as it stands. Callers pass fixed table names.
    int Count(const QString &table) { return Value("SELECT count(*) FROM " + table).toInt(); }
};

TEST_P(DataModuleTest, AFileBecomesOneProductWithItsDistributionAndManufacturer)
{
    const QString file = TestData("catalogue/obrien.ies");
    // The first product in an empty catalogue gets key 1. The import leaves no message in the
    // sink.
    ASSERT_EQ(dm->CreateProductFromFile(file), 1);
    EXPECT_TRUE(sink.Messages.empty());

    QSqlQuery product = RunSql(dm->MainDB(), "SELECT * FROM tProdukt WHERE ID_PROD = 1");
    ASSERT_TRUE(product.next());
    // Quotes and SQL inside the file's article number come back unchanged, which shows the value
    // was bound.
    EXPECT_EQ(product.value("PR_QVNO").toString(), "x'); DROP TABLE tProdukt;--");
    EXPECT_EQ(product.value("PR_NAME").toString(), "Downlight 100");
    EXPECT_EQ(product.value("PR_FNAME").toString(), "OBRIEN");
    // The import makes measured distribution 1 and no changed distribution.
    EXPECT_EQ(product.value("ID_LVKORI").toInt(), 1);
    EXPECT_EQ(product.value("ID_LVK").toInt(), 0);
    EXPECT_EQ(product.value("ID_LAMP").toInt(), 1);  // the file's lamp type, made for it
    EXPECT_EQ(product.value("PR_SYSPOWER").toInt(), 20);
    EXPECT_EQ(product.value("PR_LAMPNO").toInt(), 1);
    EXPECT_EQ(product.value("PR_LEN").toInt(), 100);
    EXPECT_EQ(product.value("PR_FACT").toDouble(), 1.0);
    EXPECT_EQ(product.value("PR_VERSION").toInt(), 1);
    EXPECT_EQ(product.value("PR_DELE").toInt(), 0);
    EXPECT_EQ(product.value("ID_TYPE").toInt(), 1);
    // A new product's creation time and last change are written from the same time.
    EXPECT_EQ(product.value("PR_DATE").toString(), product.value("PR_LASTCHANGE").toString());
    EXPECT_FALSE(product.value("PR_DATE").toString().isEmpty());

    QSqlQuery lvk = RunSql(dm->MainDB(), "SELECT * FROM tLVK WHERE ID_LVK = 1");
    ASSERT_TRUE(lvk.next());
    EXPECT_EQ(lvk.value("LVK_FILE").toString(), "OBRIEN.IES");
    EXPECT_EQ(lvk.value("ID_FMT").toInt(), 7);
    EXPECT_EQ(lvk.value("LVK_BIN").toInt(), 0);
    EXPECT_EQ(lvk.value("LVK_COMPR").toInt(), 1);
    EXPECT_EQ(lvk.value("LVK_DATE").toString(), product.value("PR_DATE").toString());
    EXPECT_FALSE(lvk.value("LVK_CHANGE").toString().isEmpty());
    EXPECT_EQ(Value("SELECT MANU_NAME FROM tManu WHERE ID_MANU = ?", {lvk.value("ID_MANU")}).toString(), "O'Brien");

    // StoredFile gives the bytes back exactly as they were read from the file.
    const auto stored = dm->StoredFile(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(QByteArray::fromStdString(*stored), FileBytes(file));

    // The same file again: new keys, the manufacturer is found, not added again.
    ASSERT_EQ(dm->CreateProductFromFile(file), 2);
    // Every import stores its own distribution, even for the same bytes.
    EXPECT_EQ(Value("SELECT ID_LVKORI FROM tProdukt WHERE ID_PROD = 2").toInt(), 2);
    EXPECT_EQ(Count("tManu"), 1);
    EXPECT_EQ(Count("tLampen"), 1);
    EXPECT_EQ(Value("SELECT ID_LAMP FROM tProdukt WHERE ID_PROD = 2").toInt(), 1);
    // tID keeps the last product key handed out.
    EXPECT_EQ(Value("SELECT ID_PROD FROM tID").toInt(), 2);
    EXPECT_EQ(Count("tProdukt"), 2);  // the article number was data, not SQL
}

TEST_P(DataModuleTest, TheFindingsOfTheDataChecksAreStoredWithTheDistribution)
{
    // lor.ldt is expected to give one warning, and clean_downlight.ldt none.
    ASSERT_EQ(dm->CreateProductFromFile(TestData("checks/lor.ldt")), 1);
    ASSERT_EQ(dm->CreateProductFromFile(TestData("checks/clean_downlight.ldt")), 2);
    EXPECT_EQ(Value("SELECT LVK_CHECKS FROM tLVK WHERE ID_LVK = 1").toString(),
              "warning lor: light output ratio: the header says 0.3 %, the intensities give 99.9 %");
    const QVariant clean = Value("SELECT LVK_CHECKS FROM tLVK WHERE ID_LVK = 2");
    // A checked file with no findings stores an empty string, not null.
    EXPECT_FALSE(clean.isNull());  // checked, nothing found
    EXPECT_EQ(clean.toString(), "");
}

// An imported product gets its type of distribution from its downward share, the lamp type the
// file names (made once, with the file's flux, wattage per lamp, colour and rendering), and no
// manufacturer when the file names none. A file is found again by its bytes.
TEST_P(DataModuleTest, AnImportTakesTypeLampAndManufacturerFromTheFile)
{
    // The downlight file is imported twice. The second import finds its lamp type, which is why
    // tLampen ends with two rows.
    const struct {
        const char *file;
        int type;  // 0 "Indirect", 2 "Direct"
        const char *lamp;
        int flux, watt;
        bool manufacturer;
    } cases[] = {
        {"catalogue/downlight_nocompany.ldt", 2, "LED 2000", 2000, 20, false},
        {"ldt/isym1_upper_half.ldt", 0, "LED", 1000, 12, true},
        {"catalogue/downlight_nocompany.ldt", 2, "LED 2000", 2000, 20, false},
    };
    // SCOPED_TRACE names the file in any failure inside the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const int key = dm->CreateProductFromFile(TestData(c.file));
        ASSERT_GT(key, 0);
        // The LEFT JOIN keeps the product row even when it has no lamp type.
        QSqlQuery product = RunSql(dm->MainDB(),
                                   "SELECT PR_LTYP, ID_MANU, LAMP_NAME, LAMP_FLUX, LAMP_WATT, LAMP_TC, LAMP_FW FROM tProdukt "
                                   "LEFT JOIN tLampen ON tLampen.ID_LAMP = tProdukt.ID_LAMP WHERE ID_PROD = ?",
                                   {key});
        ASSERT_TRUE(product.next());
        EXPECT_EQ(product.value("PR_LTYP").toInt(), c.type);
        EXPECT_EQ(product.value("LAMP_NAME").toString(), c.lamp);
        EXPECT_EQ(product.value("LAMP_FLUX").toInt(), c.flux);
        EXPECT_EQ(product.value("LAMP_WATT").toInt(), c.watt);
        EXPECT_EQ(product.value("ID_MANU").toInt() > 0, c.manufacturer);
    }
    // The file's colour and rendering are written both to LAMP_TC/LAMP_FW and to LAMP_CCT/LAMP_RA.
    EXPECT_EQ(Value("SELECT LAMP_TC || '/' || LAMP_FW FROM tLampen WHERE LAMP_NAME = 'LED 2000'").toString(), "4000/80");
    EXPECT_EQ(Value("SELECT LAMP_CCT || '/' || LAMP_RA FROM tLampen WHERE LAMP_NAME = 'LED 2000'").toString(), "4000/80");
    EXPECT_EQ(Count("tLampen"), 2);
    // A file naming no company does not create a manufacturer with a blank name.
    EXPECT_EQ(Value("SELECT count(*) FROM tManu WHERE trim(coalesce(MANU_NAME, '')) = ''").toInt(), 0);

    // Both downlight imports are found by the file's bytes. obrien.ies was never imported here, so
    // it gives no keys.
    EXPECT_EQ(dm->ProductsImportedFrom(TestData("catalogue/downlight_nocompany.ldt")), QList<int>({1, 3}));
    EXPECT_EQ(dm->ProductsImportedFrom(TestData("catalogue/obrien.ies")), QList<int>());
    // A product flagged deleted no longer counts as imported from the file.
    RunSql(dm->MainDB(), "UPDATE tProdukt SET PR_DELE = 1 WHERE ID_PROD = 1");
    EXPECT_EQ(dm->ProductsImportedFrom(TestData("catalogue/downlight_nocompany.ldt")), QList<int>({3}));
}

// The light-source data a file states go to the lamp type it makes; a file naming a lamp type the
// catalogue holds gives the product what it states otherwise.
TEST_P(DataModuleTest, AnImportTakesTheLightSourceDataTheFileStates)
{
    // Writes a minimal LM-63 file naming lamp "LED module", with the given keyword lines, and
    // returns its path.
    const auto ies = [](const char *name, const char *keywords) {
        return QString::fromStdString(test::WriteTempFile(
            name, std::string("IESNA:LM-63-2002\n[LAMP] LED module\n") + keywords +
                      "TILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n100 50\n"));
    };
    // The first file creates lamp type "LED module" with CCT 3000 and RA 80, and no R9. "3000 K"
    // is read as 3000.
    const int first = dm->CreateProductFromFile(ies("first.ies", "[_CCT] 3000 K\n[_RA] 80\n"));
    const int second = dm->CreateProductFromFile(ies("second.ies", "[_CCT] 4000\n[_RA] 80\n[_R9] -5\n"));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // Both files name the same lamp type, so only one is made.
    EXPECT_EQ(Count("tLampen"), 1);
    EXPECT_EQ(Value("SELECT LAMP_CCT || '/' || LAMP_RA || '/' || coalesce(CAST(LAMP_R9 AS TEXT), '-') FROM tLampen").toString(), "3000/80/-");
    const auto own = [this](int key) {
        return Value("SELECT coalesce(CAST(PR_CCT AS TEXT), '-') || '/' || coalesce(CAST(PR_RA AS TEXT), '-') || '/' ||"
                     " coalesce(CAST(PR_R9 AS TEXT), '-')"
                     " FROM tProdukt WHERE ID_PROD = ?", {key}).toString();
    };
    // The first file states only what its lamp type holds, so the product stores no values of its
    // own.
    EXPECT_EQ(own(first), "-/-/-");
    // Traced against the lamp type. CCT 4000 differs from 3000, so it is kept. RA 80 equals the
    // lamp's, so it stays null. R9 -5 is kept because the lamp type has none.
    EXPECT_EQ(own(second), "4000/-/-5");
}

TEST_P(DataModuleTest, LampsAndManufacturersAreFoundWithoutRegardToCase)
{
    // The lamp type and manufacturer are stored in lower case, with keys 7 and 4, before the
    // import.
    RunSql(dm->MainDB(), "INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_FLUX) VALUES (7, 'tc-d 18w', 1200)");
    RunSql(dm->MainDB(), "INSERT INTO tManu (ID_MANU, MANU_NAME) VALUES (4, 'o''brien')");
    // ImportDistributionFile stores only the distribution row. It makes no product.
    const int key = dm->ImportDistributionFile(TestData("catalogue/obrien.ies"));
    EXPECT_EQ(Value("SELECT ID_LAMP FROM tLVK WHERE ID_LVK = ?", {key}).toInt(), 7);
    EXPECT_EQ(Value("SELECT ID_MANU FROM tLVK WHERE ID_LVK = ?", {key}).toInt(), 4);
    EXPECT_EQ(Count("tProdukt"), 0);
    // Control characters of the company line are removed before the lookup.
    dm->ImportDistributionFile(TestData("catalogue/spot.ies"));
    // The spot file's company is stored under key 5, next after the inserted 4, and is found by
    // its name without control characters.
    EXPECT_EQ(dm->FindManufacturer("LuxWerk"), 5);
    EXPECT_EQ(dm->LampFlux(7), 1200);
    // An unknown lamp key gives a flux of 0.
    EXPECT_EQ(dm->LampFlux(99), 0);
}

TEST_P(DataModuleTest, AFileNoReaderTakesChangesNothing)
{
    const QString junk = dir.filePath("junk.ies");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no photometry here\n");
    file.close();
    // An unreadable file and a missing one both give -1 and leave messages in the sink.
    EXPECT_EQ(dm->CreateProductFromFile(junk), -1);
    EXPECT_EQ(dm->CreateProductFromFile(dir.filePath("missing.ldt")), -1);
    EXPECT_FALSE(sink.Messages.empty());
    EXPECT_EQ(Count("tProdukt") + Count("tLVK") + Count("tManu"), 0);
    // No product key was used up either.
    EXPECT_EQ(Value("SELECT ID_PROD FROM tID").toInt(), 0);
}

// A server that goes away: every import after it fails with a message naming the catalogue, and
// no statement is sent to the closed connection (Qt would print "database not open" for each).
// Many files go in groups of one transaction: every file is reported once its group is
// stored, a file no reader takes and one stored already among them change nothing else, and
// a stop stores the files read so far and leaves the rest untouched.
TEST_P(DataModuleTest, GroupedImportReportsEachFileOnceItsGroupIsStored)
{
    const std::string spot = TestData("catalogue/spot.ies").toStdString(), obrien = TestData("catalogue/obrien.ies").toStdString();
    const QString junk = dir.filePath("junk.ldt");
    QFile out(junk);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("no photometry here\n");
    out.close();
    // The list is spot, junk, obrien, spot, then 250 alternating files: 254 in all.
    std::vector<std::string> files = {spot, junk.toStdString(), obrien, spot};
    for (int i = 0; i < 250; ++i)
        files.push_back(i % 2 ? obrien : spot);

    // Reports are keyed by the file's index in the list.
    std::map<size_t, Catalogue::GroupedImport> reported;
    const auto store = [&](size_t index, const Catalogue::GroupedImport &result) {
        // emplace fails for an index that is already there, so any second report is caught.
        EXPECT_TRUE(reported.emplace(index, result).second) << "reported twice: " << index;
        // Reported only once it is stored: another connection sees the product.
        if (result.import.product > 0) {
            // A separate connection sees only committed data, so this proves the group was stored
            // before the callback ran.
            CatalogueConnection other(path);
            EXPECT_EQ(ScalarSql(other.db(), "SELECT count(*) FROM tProdukt WHERE ID_PROD = ?", {result.import.product}).toInt(), 1);
        }
    };
    // The stop check counts its calls and returns true from the fourth call on. With three files
    // handled, it is asked before each file.
    size_t asked = 0;
    const size_t handled = dm->ImportProductFiles(files, Catalogue::StoredFiles::Skip, store, [&] { return ++asked > 3; });
    EXPECT_EQ(handled, 3u);  // stopped before the fourth file
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0].import.product, 1);
    EXPECT_EQ(reported[1].import.product, -1);  // no reader takes it
    EXPECT_EQ(reported[2].import.product, 2);
    EXPECT_EQ(Count("tProdukt"), 2);

    reported.clear();
    // Import mode takes files that are already stored as well, so all 254 are handled. Only the
    // junk file makes no product.
    EXPECT_EQ(dm->ImportProductFiles(files, Catalogue::StoredFiles::Import, store, [] { return false; }), files.size());
    ASSERT_EQ(reported.size(), files.size());
    // The two products from before, plus 254 files, less the one junk file, gives 255.
    EXPECT_EQ(Count("tProdukt"), 2 + int(files.size()) - 1);
    // Each product has exactly one distribution, and the key counter matches the product count.
    EXPECT_EQ(Count("tLVK"), Count("tProdukt"));
    EXPECT_EQ(Value("SELECT ID_PROD FROM tID").toInt(), Count("tProdukt"));

    // Stored already: passed over, naming the holder, inside a group of new products.
    reported.clear();
    // The spot bytes under another name. They are found by content and passed over.
    const std::string renamed = dir.filePath("renamed.ies").toStdString();
    ASSERT_TRUE(QFile::copy(TestData("catalogue/spot.ies"), QString::fromStdString(renamed)));
    dm->ImportProductFiles({renamed, TestData("checks/lor.ldt").toStdString()}, Catalogue::StoredFiles::Skip, store,
                           [] { return false; });
    // The holder is product 1, the first spot import.
    EXPECT_EQ(reported[0].import.holder, 1);
    EXPECT_GT(reported[1].import.product, 0);
    EXPECT_FALSE(reported[1].warnings.isEmpty());  // the checks' warnings of the file
}

TEST_P(DataModuleTest, AServerGoneFailsEachImportWithAMessageAndNoWarnings)
{
    // Only a server can be stopped under a catalogue.
    if (GetParam() != SqlEngine::Postgres)
        GTEST_SKIP() << "a catalogue file does not go away";
    const QString file = TestData("catalogue/obrien.ies");
    ASSERT_EQ(dm->CreateProductFromFile(file), 1);
    // static, because the handler lambda has no captures: it must convert to the plain function
    // pointer QtMessageHandler.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { warnings << text; });
    // From here on every import meets a stopped server. It is started again before the assertions
    // below, so a failing assertion does not leave it stopped.
    test::TestCluster::Instance().Stop();
    QStringList failures;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each attempt must throw. The EXPECT_EQ runs only if no exception comes.
        try {
            EXPECT_EQ(dm->CreateProductFromFile(file), -1);
        } catch (const CatalogueError &error) {
            failures << error.message();
        }
    }
    test::TestCluster::Instance().Start();
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());
    // The sink's message count is printed to help when fewer than three failures were thrown.
    ASSERT_EQ(failures.size(), 3) << sink.Messages.size();
    for (const QString &failure : failures)
        EXPECT_TRUE(failure.startsWith(dm->FileName() + ": ")) << failure.toStdString();
}

TEST_P(DataModuleTest, StoredDistributionsAreRebuiltAndCopied)
{
    const int key = dm->ImportDistributionFile(TestData("catalogue/spot.ies"));
    PhotometricRecord record;
    // Rebuilds a record from the distribution stored under key.
    ASSERT_TRUE(dm->LoadDistribution(record, key));
    EXPECT_TRUE(record.Valid);
    EXPECT_EQ(record.CatalogueId, key);
    EXPECT_EQ(record.FileName, "SPOT.IES");
    EXPECT_EQ(record.Format, lfIes95);
    EXPECT_EQ(record.LuminaireName.Str(), "Spot 70");
    // An unknown key loads nothing.
    EXPECT_FALSE(dm->LoadDistribution(record, 99));

    const int copy = dm->CopyDistribution(key);
    // The copy takes the next distribution key.
    EXPECT_EQ(copy, key + 1);
    EXPECT_EQ(dm->StoredFile(copy), dm->StoredFile(key));
    EXPECT_EQ(Value("SELECT LVK_NAME FROM tLVK WHERE ID_LVK = ?", {copy}).toString(), "Spot 70");
    EXPECT_EQ(dm->CopyDistribution(99), -1);
    // A file is found by its name alone, without regard to the directory or the case of the stored
    // SPOT.IES.
    EXPECT_EQ(dm->FindDistributionByFile("/elsewhere/spot.ies"), key);
    EXPECT_EQ(dm->FindDistributionByFile("other.ies"), -1);

    // Lines of an edited distribution are stored with CR LF after each line.
    const auto lines = Catalogue::EncodeLines({"a", "b"});
    std::string joined;
    for (const auto &line : lines)
        joined += line + "\r\n";
    EXPECT_EQ(DecodeStoredForm(joined), "a\r\nb\r\n");
}

TEST_P(DataModuleTest, SaveRulesAllocateKeysAndMarkProducts)
{
    CatalogueRow product{{"PR_QVNO", "A-1"}, {"PR_DELE", 0}};
    // A new product gets key 1 and version 1.
    EXPECT_EQ(dm->SaveRow(CatalogueTable::Product, product), 1);
    EXPECT_EQ(Value("SELECT PR_VERSION FROM tProdukt WHERE ID_PROD = 1").toInt(), 1);
    // PR_EXP is set outside the save rules, so the next save can be seen to clear it.
    RunSql(dm->MainDB(), "UPDATE tProdukt SET PR_EXP = 1");
    CatalogueRow edit{{"ID_PROD", 1}, {"PR_NAME", "renamed"}};
    // Each of the two saves raises the version by one (1 to 3) and resets the export flag to 0.
    dm->SaveRow(CatalogueTable::Product, edit);
    dm->SaveRow(CatalogueTable::Product, edit);
    EXPECT_EQ(Value("SELECT PR_VERSION || '/' || PR_EXP || '/' || PR_NAME FROM tProdukt").toString(), "3/0/renamed");
    EXPECT_FALSE(Value("SELECT PR_LASTCHANGE FROM tProdukt").isNull());

    // Group and Csv rows each get key 1 from their own counters, so the next keys of both are 2.
    CatalogueRow group{{"GRP_NAME09", "downlights"}};
    EXPECT_EQ(dm->SaveRow(CatalogueTable::Group, group), 1);
    CatalogueRow csv{{"CSV_ARTNO", "X"}};
    EXPECT_EQ(dm->SaveRow(CatalogueTable::Csv, csv), 1);
    EXPECT_EQ(dm->NextCsvKey(), 2);
    EXPECT_EQ(dm->NextGroupKey(), 2);

    // A key that is not a column name is refused with CatalogueError, and no row is written.
    CatalogueRow wrong{{"PR_QVNO", "B"}, {"PR_QVNO = 1; DROP TABLE tID; --", 1}};
    EXPECT_THROW(dm->SaveRow(CatalogueTable::Product, wrong), CatalogueError);
    EXPECT_EQ(Count("tProdukt"), 1);

    // A counter left behind the keys in use never hands out a key twice.
    RunSql(dm->MainDB(), "UPDATE tID SET ID_PROD = 0");
    EXPECT_EQ(dm->NextProductKey(), 2);
}

// A row the catalogue refuses in the middle of a maintenance batch: the rows before it stay
// written, the refused row and those after it are untouched, on both engines (a server spoils
// the whole transaction at the first failed statement).
TEST_P(DataModuleTest, AMaintenanceRowThatFailsKeepsTheRowsBeforeIt)
{
    // Three products, keys 1 to 3, with lower-case names.
    for (const char *name : {"first", "second", "third"}) {
        const int key = dm->CreateProductFromFile(TestData("catalogue/spot.ies"));
        RunSql(dm->MainDB(), "UPDATE tProdukt SET PR_NAME = ? WHERE ID_PROD = ?", {name, key});
    }
    // Each engine gets a trigger that refuses any update of product 2. In PostgreSQL the unquoted
    // column name is folded to lower case, hence NEW.id_prod.
    if (GetParam() == SqlEngine::Sqlite) {
        RunSql(dm->MainDB(), "CREATE TRIGGER refuse BEFORE UPDATE ON tProdukt WHEN NEW.ID_PROD = 2"
                             " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        RunSql(dm->MainDB(), "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS"
                             " 'BEGIN IF NEW.id_prod = 2 THEN RAISE EXCEPTION ''refused''; END IF; RETURN NEW; END'");
        RunSql(dm->MainDB(), "CREATE TRIGGER refuse BEFORE UPDATE ON tProdukt FOR EACH ROW EXECUTE FUNCTION refuse()");
    }
    try {
        // Names are uppercased row by row. Row 1 is written before row 2 fails, and row 3 is never
        // reached.
        dm->UppercaseProductNames();
        ADD_FAILURE() << "the refused row went unreported";
    } catch (const CatalogueError &error) {
        EXPECT_TRUE(error.message().contains("refused")) << error.message().toStdString();
    }
    EXPECT_EQ(Value("SELECT PR_NAME FROM tProdukt WHERE ID_PROD = 1").toString(), "FIRST");
    EXPECT_EQ(Value("SELECT PR_NAME FROM tProdukt WHERE ID_PROD = 2").toString(), "second");
    EXPECT_EQ(Value("SELECT PR_NAME FROM tProdukt WHERE ID_PROD = 3").toString(), "third");
}

TEST_P(DataModuleTest, PicturesAreFoundByTheStartOfTheArticleNumber)
{
    // Five pictures, including a '%' in one name and two that share the prefix "DL100-2".
    RunSql(dm->MainDB(), "INSERT INTO tImage (ID_IMG, IMG_NAME) VALUES (1, 'DL100-20.JPG'), (2, 'DL100-21.JPG'),"
                         " (3, 'SP70.JPG'), (4, 'AB%9.JPG'), (5, 'ABX9X.JPG')");
    // "AB_9": '_' is also taken as a plain character, so neither AB%9.JPG nor ABX9X.JPG starts
    // with it.
    const QList<QPair<QString, int>> cases = {
        {"SP70", 3},        // exactly one picture starts with it
        {"DL100-2", 1},     // two match: the first of the next shorter prefix
        {"DL100-22", 1},    // none matches whole: the first of the longest matching prefix
        {"XY12345", -1},    // not even four characters match
        {"AB%9X", 4},       // '%' of the article number is a character, not a wildcard
        {"AB_9", -1},
    };
    for (const auto &[article, key] : cases)
        EXPECT_EQ(dm->FindImageByArticle(article), key) << article.toStdString();
    // With no sketches stored, the lookup gives -1.
    EXPECT_EQ(dm->FindSketchByArticle("SP70"), -1);
}

TEST_P(DataModuleTest, MaintenanceCommands)
{
    dm->CreateProductFromFile(TestData("catalogue/spot.ies"));
    dm->CreateProductFromFile(TestData("catalogue/obrien.ies"));
    // spot gets no system power and article number SP70. obrien keeps 33.
    RunSql(dm->MainDB(), "UPDATE tProdukt SET PR_SYSPOWER = 0, PR_QVNO = 'SP70' WHERE ID_PROD = 1");
    RunSql(dm->MainDB(), "UPDATE tProdukt SET PR_SYSPOWER = 33 WHERE ID_PROD = 2");
    RunSql(dm->MainDB(), "INSERT INTO tImage (ID_IMG, IMG_NAME) VALUES (3, 'SP70.JPG')");
    RunSql(dm->MainDB(), "INSERT INTO tSketch (ID_SKT, SKT_NAME) VALUES (3, 'SP70.WMF')");

    // FillSystemPower fills only the zero value. Product 1 gets 85 and, through the save rules,
    // version 2.
    dm->FillSystemPower();
    EXPECT_EQ(Value("SELECT PR_SYSPOWER FROM tProdukt WHERE ID_PROD = 1").toInt(), 85);
    EXPECT_EQ(Value("SELECT PR_SYSPOWER FROM tProdukt WHERE ID_PROD = 2").toInt(), 33);
    EXPECT_EQ(Value("SELECT PR_VERSION FROM tProdukt WHERE ID_PROD = 1").toInt(), 2);

    dm->UppercaseProductNames();
    EXPECT_EQ(Value("SELECT PR_NAME FROM tProdukt WHERE ID_PROD = 1").toString(), "SPOT 70");

    // Product 1 gets picture and sketch 3, matched by SP70. obrien matches neither, so its picture
    // stays null.
    dm->AssignImagesByArticle();
    dm->AssignSketchesByArticle();
    EXPECT_EQ(Value("SELECT ID_IMG || '/' || ID_SKT FROM tProdukt WHERE ID_PROD = 1").toString(), "3/3");
    EXPECT_TRUE(Value("SELECT ID_IMG FROM tProdukt WHERE ID_PROD = 2").isNull());

    // The stored names are copied into IMG_NAME2 and SKT_NAME2. Each table has one row, so the
    // cross join gives one row.
    dm->CopyImageNames();
    dm->CopySketchNames();
    EXPECT_EQ(Value("SELECT IMG_NAME2 || SKT_NAME2 FROM tImage, tSketch").toString(), "SP70.JPGSP70.WMF");

    // The result is the article number of a product using the text, and nullopt when none does.
    EXPECT_EQ(dm->FirstProductUsingText(0), std::nullopt);
    RunSql(dm->MainDB(), "UPDATE tProdukt SET ID_TXT = 5 WHERE ID_PROD = 1");
    EXPECT_EQ(dm->FirstProductUsingText(5), QString("SP70"));
    RunSql(dm->MainDB(), "UPDATE tGrp SET GRP_NUM = 1");
    // A code that no group has gives -1.
    EXPECT_EQ(dm->FindGroupByCode(12), -1);
}

TEST_P(DataModuleTest, ALockedCatalogueIsReportedBusyAndNothingIsHalfWritten)
{
    // Another connection holds a write transaction, locking the catalogue.
    CatalogueConnection other(path);
    auto writer = std::make_unique<WriteTransaction>(other);
    // A short busy timeout of 100, so the import gives up while the lock is still held.
    Catalogue waiting(path, sink, 100);
    try {
        waiting.CreateProductFromFile(TestData("catalogue/obrien.ies"));
        FAIL() << "wrote into a locked catalogue";
    } catch (const CatalogueError &error) {
        EXPECT_EQ(error.message(), "database is busy : " + waiting.FileName());
    }
    // Releasing the lock shows nothing was half written by the refused import, which then succeeds
    // with key 1.
    writer.reset();
    EXPECT_EQ(Count("tProdukt") + Count("tLVK") + Count("tManu"), 0);
    EXPECT_EQ(waiting.CreateProductFromFile(TestData("catalogue/obrien.ies")), 1);
}

// Another writer holds the catalogue a while beyond the busy timeout: the import runs the
// product's transaction again once the timeout has passed, instead of failing.
TEST_P(DataModuleTest, AnImportWaitsItsTurnBeyondTheBusyTimeout)
{
    // The thread holds a write lock for 600 ms, beyond the waiting catalogue's busy timeout of
    // 200. The promise makes sure the lock is taken before the import starts.
    std::promise<void> locked;
    std::thread other([this, &locked] {
        CatalogueConnection connection(path);
        WriteTransaction lock(connection);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    });
    locked.get_future().wait();
    Catalogue waiting(path, sink, 200);
    // The import runs its transaction again until the lock is released, then stores product 1.
    EXPECT_EQ(waiting.CreateProductFromFile(TestData("catalogue/obrien.ies")), 1);
    // The thread is joined, so its connection is closed before the count below.
    other.join();
    EXPECT_EQ(Count("tProdukt"), 1);
}

BRISEL_ON_BOTH_ENGINES(DataModuleTest);

}  // namespace
}  // namespace brisel
