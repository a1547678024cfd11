// brisel-cli catalogue gldf and gldf check: one checked container per product with the product's
// texts, picture and distribution (the EULUMDAT file catalogue convert writes), its product id
// kept across exports, existing files kept unless --force.
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/cataloguetestutil.h"
#include "catalogue/engine/sqlrun.h"
#include "clirun.h"
#include "gldf/zipcontainer.h"
#include "support/catalogueengines.h"
#include "support/fixturefile.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::Cli;
using ::testing::HasSubstr;
using ::testing::Not;
using test::CliRun;

class CatalogueGldfTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    // Declared before db because members are initialised in declaration order, and db's
    // initialiser places the catalogue inside this folder.
    QTemporaryDir dir;
    QString db = test::NewCatalogueLocation(GetParam(), dir);
    QString out = dir.filePath("out");
    // The picture content holds a NUL in its middle, so any step that handled the bytes as a C
    // string would cut it short and fail the byte-for-byte comparisons below.
    static constexpr char kPictureBytes[] = "\x89PNG\r\n\x1a\n picture \0 bytes";
    // sizeof counts the whole array including the terminating NUL; subtracting one drops just that
    // terminator, and the length-taking constructor keeps the inner NUL that a plain const char*
    // constructor would stop at.
    const std::string picture = std::string(kPictureBytes, sizeof kPictureBytes - 1);  // the NUL inside kept

    // Imports two products, then gives product 1 texts in three languages, a picture, an article
    // number, an export name and light-source data, and writes the picture file into pics, where
    // --pictures looks for it.
    void SetUp() override
    {
        ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
        ASSERT_EQ(Cli({"catalogue", "import", db, test::TestData("catalogue/spot.ies"), test::TestData("catalogue/obrien.ies")}).code, 0);
        CatalogueConnection connection(db);
        // The text row's ID 7 is what the UPDATE below links product 1 to; the three columns carry
        // the German, English and French texts that the Locale checks expect.
        RunSql(connection.db(), "INSERT INTO tText (ID_TXT, TXT_LUM07, TXT_LUM09, TXT_LUM12) VALUES "
                                "(7, 'Einbaustrahler', 'Recessed spot', 'Spot encastré')");
        // The image name contains a space, and the picture file name and the container entry keep
        // it unchanged.
        RunSql(connection.db(), "INSERT INTO tImage (ID_IMG, IMG_NAME) VALUES (3, 'spot 70.png')");
        // SP-70 becomes the container's file name, and SP70 becomes the name of the distribution
        // entry ldc/SP70.LDT, as catalogue convert names its files.
        RunSql(connection.db(), "UPDATE tProdukt SET ID_TXT = 7, ID_IMG = 3, PR_QVNO = 'SP-70', PR_NAME = 'Spot Größe 70',"
                                " PR_FNAME = 'SP70' WHERE ID_PROD = 1");
        // Light-source data of the lamp, the colour temperature and SVM the product's own.
        RunSql(connection.db(), "UPDATE tLampen SET LAMP_CCT = 3000, LAMP_RA = 80, LAMP_LIFE = 50000, LAMP_LIFEL = 80,"
                                " LAMP_LIFEB = 10, LAMP_PST = 0.4, LAMP_SVM = 0.9"
                                " WHERE ID_LAMP = (SELECT ID_LAMP FROM tProdukt WHERE ID_PROD = 1)");
        // The product's own CCT 4000 and SVM 0.3 differ from the lamp's 3000 and 0.9, so finding
        // 4000 and 0.3 in the XML shows that the product values win over the lamp's.
        RunSql(connection.db(), "UPDATE tProdukt SET PR_CCT = 4000, PR_SVM = 0.3 WHERE ID_PROD = 1");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("pics")));
        QFile file(dir.filePath("pics/spot 70.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written with an explicit length so the inner NUL reaches the file; the file is closed
        // when it goes out of scope at the end of SetUp, before any export reads it.
        file.write(picture.data(), qint64(picture.size()));
    }

    // Reads a container from whatever folder out names and unpacks it with ReadZip; a failed open
    // or parse is recorded without ending the test, and entries is returned as ReadZip left it.
    std::vector<ZipEntry> Container(const QString &name)
    {
        QFile file(QDir(out).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        std::vector<ZipEntry> entries;
        std::string error;
        EXPECT_TRUE(ReadZip(std::string_view(bytes.constData(), size_t(bytes.size())), entries, error)) << error;
        return entries;
    }

    // Returns the text between the first open and the next close after it, or an empty string if
    // either is missing; for example, Between("<A>x1<B>", "<A>", "<") starts at 0, searches for
    // "<" from 3, finds it at 5 and returns the two characters "x1".
    static std::string Between(const std::string &text, const std::string &open, const std::string &close)
    {
        const size_t start = text.find(open);
        // A missing open carries npos into end, so the single check on the next line covers both
        // misses.
        const size_t end = start == std::string::npos ? start : text.find(close, start + open.size());
        return end == std::string::npos ? std::string() : text.substr(start + open.size(), end - start - open.size());
    }
};

// Exports both products in German with pictures, checks both containers, inspects the entries of
// SP-70.gldf, compares its distribution with catalogue convert's file, then shows that --force
// keeps the product id but makes a new container id.
TEST_P(CatalogueGldfTest, ProductsBecomeCheckedContainers)
{
    const QStringList exportCall = {"catalogue", "gldf", db, "-o", out, "--pictures", dir.filePath("pics"), "--language", "de"};
    auto run = Cli(exportCall);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2 written, 0 skipped\n");
    // QDir sorts by name unless told otherwise, which fixes the order of the expected list and of
    // written[0] and written[1].
    const QStringList written = QDir(out).entryList(QDir::Files);
    // The second from a hostile name, kept whole as graphic files keep luminaire numbers.
    ASSERT_EQ(written, QStringList({"SP-70.gldf", "x'); DROP TABLE tProdukt;--.gldf"}));
    // Both containers are passed to one check call, so ": valid" must appear once for each of
    // them.
    run = Cli({"gldf", "check", QDir(out).filePath(written[0]), QDir(out).filePath(written[1])});
    EXPECT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_EQ(run.out.count(": valid\n"), 2);

    const std::vector<ZipEntry> entries = Container("SP-70.gldf");
    // The indices below rely on this order: the XML definition first, then the distribution, then
    // the picture.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].name, "ldc/SP70.LDT");  // the export file name, as catalogue convert names it
    EXPECT_EQ(entries[2].name, "image/spot 70.png");
    EXPECT_EQ(entries[2].bytes, picture);
    const std::string &xml = entries[0].bytes;
    // Each fragment must appear verbatim, so attribute order and spacing matter: CCT 4000 and SVM
    // 0.3 come from the product, Pst 0.4, Ra 80 and lifetime 50000 from its lamp, and LAMP_LIFEL
    // 80 appears as the factor 0.8.
    for (const char *text : {"<DefaultLanguage>de</DefaultLanguage>", "<Locale language=\"de\">Einbaustrahler</Locale>",
                             "<Locale language=\"en\">Recessed spot</Locale>", "<Locale language=\"fr\">Spot encastré</Locale>",
                             "<Locale language=\"de\">Spot Größe 70</Locale>", "<Locale language=\"de\">SP-70</Locale>",
                             "<Image fileId=\"picture\" imageType=\"Product Picture\"/>",
                             "<FluxFactor inputPower=\"1\" flickerPstLM=\"0.4\" stroboscopicEffectsSVM=\"0.3\">1</FluxFactor>",
                             "<ColorRenderingIndex>80</ColorRenderingIndex>",
                             "<CorrelatedColorTemperature>4000</CorrelatedColorTemperature>",
                             "<LightSourceMaintenance lifetime=\"50000\">",
                             "<LedMaintenanceFactor hours=\"50000\">0.8</LedMaintenanceFactor>"})
        EXPECT_THAT(xml, HasSubstr(text));

    // The distribution as catalogue convert writes it.
    ASSERT_EQ(Cli({"catalogue", "convert", db, "--to", "ldt", "-o", dir.filePath("ldt"), "--keys", "1"}).code, 0);
    // Converted into a separate folder, this file must equal the container's distribution entry
    // byte for byte.
    QFile converted(dir.filePath("ldt/SP70.LDT"));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    EXPECT_EQ(converted.readAll().toStdString(), entries[1].bytes);

    // Existing containers are kept unless --force; the product id stays, the container id is new.
    run = Cli(exportCall);
    // Without --force both existing containers are kept, which gives exit code 1 and names each
    // kept file.
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err.toStdString(), HasSubstr("SP-70.gldf exists, kept"));
    // --keys 1 limits the forced run to SP-70, so only that container is rewritten.
    ASSERT_EQ(Cli(exportCall + QStringList{"--force", "--keys", "1"}).code, 0);
    const std::string again = Container("SP-70.gldf")[0].bytes;
    EXPECT_EQ(Between(again, "<UniqueProductId>", "<"), Between(xml, "<UniqueProductId>", "<"));
    // 36 is the length of a UUID in its hyphenated text form.
    EXPECT_EQ(Between(again, "<UniqueProductId>", "<").size(), 36u);
    EXPECT_NE(Between(again, "<UniqueGldfId>", "<"), Between(xml, "<UniqueGldfId>", "<"));
}

// The header's contact is the settings file's address when it has an e-mail address (the format
// requires one): the e-mail field, else, as earlier releases kept it, the first address line
// holding one; without it the header has no contact.
TEST_P(CatalogueGldfTest, TheHeaderHoldsTheMakersAddressWhenItHasAnEMailAddress)
{
    // Each case gives the [USER] lines of a settings file and the exact Contact block expected
    // just before the header closes, or an empty string when no Contact may appear at all.
    const struct {
        const char *user;
        std::string contact;
    } cases[] = {
        {"TEL=040 123\n1=Lichtwerk Nord\n3=Hafenweg 7\n7=mail: info@lichtwerk.example",
         "<Contact>\n      <Address>\n        <Phone>040 123</Phone>\n        <EMailAddresses>\n"
         "          <EMail mailto=\"info@lichtwerk.example\">info@lichtwerk.example</EMail>\n        </EMailAddresses>\n"
         "        <AdditionalInfo>Lichtwerk Nord\nHafenweg 7\nmail: info@lichtwerk.example</AdditionalInfo>\n"
         "      </Address>\n    </Contact>\n  </Header>"},
        {"EMAIL=vertrieb@lichtwerk.example\nWEB=https://lichtwerk.example\n1=Lichtwerk Nord\n"
         "7=mail: info@lichtwerk.example",
         "<Contact>\n      <Address>\n        <EMailAddresses>\n"
         "          <EMail mailto=\"vertrieb@lichtwerk.example\">vertrieb@lichtwerk.example</EMail>\n"
         "        </EMailAddresses>\n        <Websites>\n"
         "          <Hyperlink href=\"https://lichtwerk.example\">https://lichtwerk.example</Hyperlink>\n"
         "        </Websites>\n"
         "        <AdditionalInfo>Lichtwerk Nord\nmail: info@lichtwerk.example</AdditionalInfo>\n"
         "      </Address>\n    </Contact>\n  </Header>"},
        {"TEL=040 123\n1=Lichtwerk Nord\nWEB=https://lichtwerk.example", ""},
    };
    // Each case rewrites the same container with --force and its own settings file, then checks
    // both the XML and that gldf check still accepts the result.
    for (const auto &c : cases) {
        const std::string ini = test::WriteTempFile("contact.ini", std::string("[USER]\n") + c.user + "\n");
        const CliRun run = Cli({"catalogue", "gldf", db, "-o", out, "--keys", "1", "--force", "--settings",
                                QString::fromStdString(ini)});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const std::string xml = Container("SP-70.gldf")[0].bytes;
        // The third case has a phone number and a website but no e-mail address, so the header
        // must carry no Contact.
        if (c.contact.empty())
            EXPECT_THAT(xml, Not(HasSubstr("<Contact>"))) << c.user;
        else
            EXPECT_THAT(xml, HasSubstr(c.contact)) << c.user;
        EXPECT_EQ(Cli({"gldf", "check", QDir(out).filePath("SP-70.gldf")}).code, 0) << c.user;
    }
}

// Products exported and imported into a new catalogue come back with their names, descriptions in
// every language, article numbers, lamps, distributions and pictures; a faulty container stores
// nothing.
TEST_P(CatalogueGldfTest, ContainersImportAsTheProductsTheyWereMadeFrom)
{
    ASSERT_EQ(Cli({"catalogue", "gldf", db, "-o", out, "--pictures", dir.filePath("pics"), "--language", "de"}).code, 0);
    // A second catalogue in the same temporary folder, initialised empty, receives the imported
    // containers.
    const QString copy = test::NewCatalogueLocation(GetParam(), dir);
    ASSERT_EQ(Cli({"catalogue", "init", copy}).code, 0);
    const QString broken = QString::fromStdString(test::WriteTempFile("broken.gldf", "no zip"));
    // The broken file sits between the two good containers, so the import must carry on past it;
    // exit code 1 reports that failure, while the output names the two containers that were
    // stored.
    auto run = Cli({"catalogue", "import", copy, QDir(out).filePath("SP-70.gldf"), broken,
                    QDir(out).filePath("x'); DROP TABLE tProdukt;--.gldf"), "--pictures", dir.filePath("copypics")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out.count(".gldf\n"), 2);
    EXPECT_THAT(run.err.toStdString(), HasSubstr("broken.gldf: not a zip archive"));

    // Reads each product with its texts and lamp as one |-joined row, ordered by article number so
    // the rows of both catalogues line up whatever keys the import assigns.
    const auto products = [](const QString &location) {
        CatalogueConnection connection(location);
        QSqlQuery query = RunSql(connection.db(),
                                 "SELECT PR_NAME, PR_QVNO, TXT_LUM07, TXT_LUM09, TXT_LUM12, LAMP_NAME, LAMP_FLUX, PR_SYSPOWER"
                                 " FROM tProdukt LEFT JOIN tText ON tText.ID_TXT = tProdukt.ID_TXT"
                                 " LEFT JOIN tLampen ON tLampen.ID_LAMP = tProdukt.ID_LAMP ORDER BY PR_QVNO");
        QStringList rows;
        while (query.next()) {
            QStringList row;
            // The eight columns selected above.
            for (int i = 0; i < 8; ++i)
                row << query.value(i).toString();
            rows << row.join(u'|');
        }
        return rows;
    };
    const QStringList original = products(db);
    EXPECT_EQ(products(copy), original);
    // The picture byte for byte, under its name, in the folder given.
    QFile copied(dir.filePath("copypics/spot 70.png"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll().toStdString(), picture);
    {
        CatalogueConnection connection(copy);
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT IMG_NAME FROM tProdukt JOIN tImage ON tImage.ID_IMG = tProdukt.ID_IMG"
                                             " WHERE PR_QVNO = 'SP-70'").toString(), "spot 70.png");
    }
    // Without this, two catalogues that both lacked the texts would still compare equal; the
    // original must hold product 1's values for the equality above to mean anything.
    EXPECT_THAT(original.join(u'\n').toStdString(), HasSubstr("Spot Größe 70|SP-70|Einbaustrahler|Recessed spot|Spot encastré"));

    // The distributions: exported again, the EULUMDAT files are the same to the last digit but for
    // the date line, which each export extends.
    const auto lines = [this](const QString &folder) {
        // Points out at the given folder so that Container reads from there; out stays changed for
        // the rest of the test.
        out = folder;
        const std::vector<ZipEntry> entries = Container("SP-70.gldf");
        // EULUMDAT lines end in CRLF; a container without a distribution gives an empty list,
        // which then fails the size check below.
        QStringList split = entries.size() > 1 ? QString::fromLatin1(entries[1].bytes).split(QStringLiteral("\r\n")) : QStringList();
        // Removes the date line that the comment above names, so that exports made at different
        // times compare equal.
        if (split.size() > 11)
            split.removeAt(11);
        return split;
    };
    // Exported again from the reimported catalogue without pictures, since only the distribution
    // entry is compared.
    ASSERT_EQ(Cli({"catalogue", "gldf", copy, "-o", dir.filePath("again"), "--language", "de"}).code, 0);
    const QStringList first = lines(dir.filePath("out"));
    // Keeps two empty or truncated lists from passing the equality check below.
    EXPECT_GT(first.size(), 40);
    EXPECT_EQ(lines(dir.filePath("again")), first);
}

// A file that is no zip archive and a path that does not exist are checked together with --json;
// each gets its own reason in the output, and the run exits 1.
TEST_P(CatalogueGldfTest, CheckNamesTheFaultOfEachContainer)
{
    const QString broken = QString::fromStdString(test::WriteTempFile("broken.gldf", "no zip"));
    const auto run = Cli({"gldf", "check", broken, dir.filePath("missing.gldf"), "--json"});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.out.toStdString(), HasSubstr("not a zip archive"));
    EXPECT_THAT(run.out.toStdString(), HasSubstr("cannot be read"));
    EXPECT_THAT(run.out.toStdString(), HasSubstr("\"valid\": false"));
}

BRISEL_ON_BOTH_ENGINES(CatalogueGldfTest);

}  // namespace
}  // namespace brisel
