/*
 * Tests ReadSetupData and WriteSetupData, which move a SetupData to and from an INI file. Reading
 * gives defaults on a first start and creates some subfolders of the start folder. It trims, cuts
 * and range-checks each stored value, keeping the default for a rejected one and returning a note
 * about it. Writing stores each field under fixed section and key names, so writing back what was
 * read reproduces the file byte for byte. The fixture's helpers read into a SetupData with its
 * start and program folders set, write raw INI text, and inspect single keys or the whole file.
 */
#include "catalogue/settings/settingsstore.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/cataloguetestutil.h"
#include "support/fixturefile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace brisel {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Nothing creates config/NVT before the first-start test writes, so WriteSetupData must make
    // the folders itself.
    QString ini = dir.filePath("config/NVT/BRSL32_2.ini");
    QString start = dir.filePath("start");

    void SetUp() override { QDir().mkpath(start); }

    // Start and program folders must be set before reading, because folder defaults derive from
    // them: the EULUMDAT folder is the start folder, and the Access database lies in bin. The
    // notes ReadSetupData returns are dropped here.
    SetupData Read()
    {
        SetupData data;
        data.StartFolder = start;
        data.ProgramFolder = dir.filePath("bin");
        ReadSetupData(data, ini);
        return data;
    }

    // Writes raw bytes past QSettings, so a test controls quoting, spacing and malformed values.
    void WriteIni(const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(ini).absolutePath());
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString Stored(const QString &key) { return QSettings(ini, QSettings::IniFormat).value(key).toString(); }

    // Gives an empty array when the file is missing.
    QByteArray IniBytes()
    {
        QFile file(ini);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

// Compares the object representation. Unlike ==, this tells -0.0 from 0.0 and catches a change in
// the last bit.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(SettingsStoreTest, FirstStartGivesDefaultsAndCreatesTheFolders)
{
    const SetupData d = Read();
    EXPECT_EQ(d.files.eulumdatFolder, start);
    EXPECT_EQ(d.files.graphicFolder, start + "/GRAFIK");
    EXPECT_EQ(d.files.catalogueFolder, start + "/QVKATDB");
    for (const char *name : {"GRAFIK", "IMAGES", "SKETCHES"})
        EXPECT_TRUE(QDir(start + "/" + name).exists()) << name;
    EXPECT_FALSE(QDir(start + "/QVKATDB").exists());
    EXPECT_EQ(d.conversion.destination, start);
    EXPECT_EQ(d.accessDatabase, dir.filePath("bin") + "/QVLUMDB.MDB");
    EXPECT_EQ(d.font.name, "Arial");
    EXPECT_EQ(d.print.leftBorder, 1.5);
    EXPECT_FALSE(d.print.checksNote);
    EXPECT_EQ(d.print.BoldLineWidth, 20);
    EXPECT_EQ(d.misc.language, 1);
    EXPECT_EQ(d.misc.currentProduct, 1);
    EXPECT_TRUE(d.misc.sortField.isEmpty());
    EXPECT_EQ(d.header.line1Text, "long luminaire");
    EXPECT_EQ(d.ies86.Selectors[3], 5);
    EXPECT_EQ(d.lef.Limits[3][5], 12);
    EXPECT_EQ(d.planningAid.q0, 0.07);
    EXPECT_EQ(d.polar.curveColours[1], 16711680u);
    EXPECT_EQ(d.floorCurves.XMax, 5.0);

    ASSERT_TRUE(WriteSetupData(d, ini));
    EXPECT_EQ(Stored("VERSION/Version"), "1.0");
    EXPECT_EQ(Stored("FILES/MLDir"), dir.filePath("bin"));
    // The left border is written with a leading space and two decimals: 1.5 becomes " 1.50".
    EXPECT_EQ(Stored("PRINT/RAND"), " 1.50");
    EXPECT_EQ(Stored("MISC/IPOLQ"), "1");
    EXPECT_EQ(Stored("ISOL1/VF"), "0.8");
    EXPECT_EQ(Stored("HEADER/H1S"), "long luminaire");
    // The Access database path is derived on reading, and no DB/ACCESS key is written.
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).contains("DB/ACCESS"));
}

TEST_F(SettingsStoreTest, EveryValueSurvivesWriteAndRead)
{
    SetupData d = Read();
    // The comma and spaces must survive the INI quoting.
    d.files.modelFolder = "/data/3d models, new";
    d.files.eulumdatExtension = "EUL";
    d.font.name = "DejaVu Sans";
    d.font.bold = true;
    d.print.boldLineIndex = 8;
    d.print.leftBorder = 2.25;
    d.print.checksNote = true;
    d.misc.sortField = "PR_NAME";
    d.misc.sortDescending = true;
    d.misc.currentProduct = 4711;
    // The whole unsigned range must round-trip.
    d.misc.fill1 = 0xFFFFFFFFu;
    // Semicolons, quotes, non-ASCII letters, & and @ all need quoting or escaping in an INI value.
    d.user.addressLines[0] = "Müller & Söhne; \"Licht\" @home";
    d.user.email = "licht@müller.example";
    d.user.web = "https://müller.example/licht?a=1&b=2";
    d.ies86.Selectors = {4, 3, 2, 1};
    d.lef.Limits[2][4] = -7;
    d.keptScreenValues[7] = 99;
    d.polar.endAngle = 100.8f;
    d.polar.scaleMaximum = 12500.0f;
    d.polar.planes = {0.0f, 45.0f, 90.0f};
    // 0.1 + 0.2 is not exactly 0.3, so the written text must keep enough digits to give the same
    // bits back. 1e-300 tests the far end of the exponent range.
    d.isolux.maintenanceFactor = 0.1 + 0.2;
    d.isolux.luminaireX = 1e-300;
    d.isolux.isoLines = {0.5, 1.0, 20.0};
    d.intensityTable.zeroLimit = 3.3f;
    d.floorCurves.mountingHeights[2] = 2.0 / 3.0;
    d.planningAid.surface = 6;
    d.planningAid.q0 = 0.123456789012345;
    // The sign of negative zero must survive, and SameBits checks it.
    d.roadCalculation.twinDistance = -0.0;
    d.roadCalculation.standard = kRoadStandardEn13201;
    d.roadCalculation.lanes = 3;
    d.cone.maximumDistance = 123.125;
    d.dataSheetChoice.UTIFACT = true;
    d.dataSheetChoice.GENJPG = true;
    d.dataSheetChoice.PLANAID = true;
    d.dataSheetChoice.PLANTAB = true;
    d.graphicFileChoice.SRT = true;
    ASSERT_TRUE(WriteSetupData(d, ini));
    // These bytes are kept for the comparison after the second write.
    const QByteArray first = IniBytes();

    const SetupData r = Read();
    EXPECT_EQ(r.files.modelFolder, d.files.modelFolder);
    EXPECT_EQ(r.files.eulumdatExtension, "EUL");
    EXPECT_TRUE(r.font.bold);
    EXPECT_EQ(r.print.BoldLineWidth, 100);
    EXPECT_EQ(r.print.leftBorder, 2.25);
    EXPECT_TRUE(r.print.checksNote);
    EXPECT_EQ(r.misc.sortField, "PR_NAME");
    EXPECT_EQ(r.misc.currentProduct, 4711);
    EXPECT_EQ(r.misc.fill1, 0xFFFFFFFFu);
    EXPECT_EQ(r.user.addressLines[0], d.user.addressLines[0]);
    EXPECT_EQ(r.user.email, d.user.email);
    EXPECT_EQ(r.user.web, d.user.web);
    EXPECT_EQ(r.ies86.Texts[0], "4");  // the selectors are written last and win
    EXPECT_EQ(r.ies86.Selectors, d.ies86.Selectors);
    EXPECT_EQ(r.lef.Limits[2][4], -7);
    EXPECT_EQ(r.keptScreenValues[7], 99);
    EXPECT_EQ(r.polar.endAngle, 100.8f);
    EXPECT_EQ(r.polar.scaleMaximum, 12500.0f);
    EXPECT_EQ(r.polar.planes, d.polar.planes);
    EXPECT_TRUE(SameBits(r.isolux.maintenanceFactor, d.isolux.maintenanceFactor));
    EXPECT_TRUE(SameBits(r.isolux.luminaireX, 1e-300));
    EXPECT_EQ(r.isolux.isoLines, d.isolux.isoLines);
    EXPECT_EQ(r.intensityTable.zeroLimit, 3.3f);
    EXPECT_TRUE(SameBits(r.floorCurves.mountingHeights[2], 2.0 / 3.0));
    EXPECT_TRUE(SameBits(r.planningAid.q0, 0.123456789012345));
    EXPECT_TRUE(SameBits(r.roadCalculation.twinDistance, -0.0));
    EXPECT_EQ(r.roadCalculation.standard, kRoadStandardEn13201);
    EXPECT_EQ(r.roadCalculation.lanes, 3);
    EXPECT_TRUE(SameBits(r.cone.maximumDistance, 123.125));
    EXPECT_TRUE(r.dataSheetChoice.UTIFACT);
    EXPECT_TRUE(r.dataSheetChoice.GENJPG);
    EXPECT_TRUE(r.dataSheetChoice.PLANAID);
    EXPECT_TRUE(r.dataSheetChoice.PLANTAB);
    EXPECT_FALSE(r.dataSheetChoice.PLANAIDL);
    EXPECT_TRUE(r.graphicFileChoice.SRT);
    EXPECT_FALSE(r.graphicFileChoice.GENJPG);

    // What was read is written back as it was.
    ASSERT_TRUE(WriteSetupData(r, ini));
    EXPECT_EQ(IniBytes(), first);
}

// Every destination of the conversion dialog, the IES 2002 and 2019 editions too, is the one
// chosen at the next start.
TEST_F(SettingsStoreTest, EveryConversionFormatSurvivesARestart)
{
    // A file of its own for each format: QSettings keeps a parsed file by its path, size and
    // time, and files of one size written within a tick would read the first one's values.
    const QString sharedIni = ini;
    // Formats 0 to 7 are accepted. Format 8 is rejected in the range test.
    for (int format = 0; format <= 7; ++format) {
        SCOPED_TRACE(format);
        // Read, WriteSetupData and IniBytes all use the ini member, so changing it moves the whole
        // test to the new file.
        ini = sharedIni + QString::number(format);
        SetupData d = Read();
        d.conversion.format = format;
        ASSERT_TRUE(WriteSetupData(d, ini));
        EXPECT_EQ(Read().conversion.format, format);
    }
}

// Section and key names are stored names: the file written from the defaults and a few
// distinct road values is, byte for byte, the fixture written by an earlier release.
TEST_F(SettingsStoreTest, TheWrittenFileHoldsTheStoredSectionsAndKeys)
{
    SetupData d;
    // Fixed folder paths instead of temporary ones keep the written bytes the same on every run.
    d.StartFolder = "/brisel/start";
    d.ProgramFolder = "/brisel/bin";
    d.roadCalculation.mountingHeight = 7.5;
    d.roadCalculation.width = 8.5;
    d.roadCalculation.spacing = 33;
    d.roadCalculation.maintenanceFactor = 0.75;
    d.planningAid.maintenanceFactor = 0.65;
    d.floorCurves.maintenanceFactor = 0.7;
    ASSERT_TRUE(WriteSetupData(d, ini));
    EXPECT_EQ(IniBytes().toStdString(), test::ReadBytes(test::FixturePath("stored/BRSL32_2.ini")));
}

TEST_F(SettingsStoreTest, AnotherLayoutVersionDropsOnlyTheFolders)
{
    // Version 0.9 is not the current layout. DATADIR and OUTDIR fall back to folders under the
    // start folder, while LANG and TEL from other sections are still read.
    WriteIni("[VERSION]\nVersion=0.9\n[FILES]\nDATADIR=/old/data\nOUTDIR=/old/out\n"
             "[MISC]\nLANG=0\n[USER]\nTEL=0800 123\n");
    const SetupData d = Read();
    EXPECT_EQ(d.files.eulumdatFolder, start);
    EXPECT_EQ(d.files.graphicFolder, start + "/GRAFIK");
    EXPECT_EQ(d.misc.language, 0);
    EXPECT_EQ(d.user.telephone, "0800 123");
}

TEST_F(SettingsStoreTest, ValuesAreTrimmedCutOrDefaulted)
{
    // DATADIR is only blanks, so it falls back to the start folder. IESDIR is trimmed to /ies.
    // OUTDIR is a blank too. EXTENSION LDTX is cut to three characters.
    WriteIni("[VERSION]\nVersion=1.0\n"
             "[FILES]\nDATADIR=\"   \"\nIESDIR=\"  /ies  \"\nOUTDIR=\" \"\nEXTENSION=LDTX\n"
             "[PRINT]\nLINE=abc\nLINE2=\" 3 \"\nRAND=wide\n"
             "[MISC]\nIPOLQ=0\nPRLEG=7\nLANG=2x\n"
             "[HEADER]\nH2S=" + QByteArray(100, 'h') + "\n"
             "[ISOL1]\nVF=\"0,7\"\nLPX=x\n"
             "[PLDIAG]\nSURF=1\nDISTIX=4\nWIDStart=7.5\nSTANDARD=7\nLANES=0\n"
             "[SGLCALC]\nSURF=6\nq0=0.5\nSTANDARD=1\nLANES=99\n"
             "[BBK1]\nDISTIX=4\n");
    const SetupData d = Read();
    EXPECT_EQ(d.files.eulumdatFolder, start);
    EXPECT_EQ(d.files.iesTargetFolder, "/ies");
    EXPECT_EQ(d.files.graphicFolder, start + "/GRAFIK");
    EXPECT_EQ(d.files.eulumdatExtension, "LDT");
    // LINE=abc is not a number, so index 4 stays. LINE2 " 3 " is trimmed to 3, which gives a thin
    // line width of 10. RAND=wide keeps 1.5.
    EXPECT_EQ(d.print.boldLineIndex, 4);
    EXPECT_EQ(d.print.ThinLineWidth, 10);
    EXPECT_EQ(d.print.leftBorder, 1.5);
    // IPOLQ=0 gives false. PRLEG=7 is taken as true. LANG=2x is not a whole number, so language 1
    // stays.
    EXPECT_FALSE(d.misc.quadraticInterpolation);
    EXPECT_TRUE(d.misc.printLegend);
    EXPECT_EQ(d.misc.language, 1);
    // 100 characters are cut to the first 80.
    EXPECT_EQ(d.header.line2Text, QString(80, 'h'));
    // The comma in "0,7" is read as a decimal point. LPX=x keeps its default of 16.
    EXPECT_EQ(d.isolux.maintenanceFactor, 0.7);
    EXPECT_EQ(d.isolux.luminaireX, 16.0);
    EXPECT_EQ(d.planningAid.q0, 0.10);  // the default follows the surface
    // With WIDStart 7.5, the planning aid spacing runs from 7.5 to 27.5.
    EXPECT_EQ(d.planningAid.SpacingStart, 7.5);
    EXPECT_EQ(d.planningAid.SpacingEnd, 27.5);
    EXPECT_EQ(d.roadCalculation.q0, 0.5);
    // An unknown standard and lanes outside 1 .. 6 keep their defaults.
    EXPECT_EQ(d.planningAid.standard, kRoadStandardDin5044);
    EXPECT_EQ(d.planningAid.lanes, 2);
    EXPECT_EQ(d.roadCalculation.standard, kRoadStandardEn13201);
    EXPECT_EQ(d.roadCalculation.lanes, 2);
    // DISTIX=4 in BBK1 gives XMin -10 and XMax 50, against a default XMax of 5.
    EXPECT_EQ(d.floorCurves.XMin, -10.0);
    EXPECT_EQ(d.floorCurves.XMax, 50.0);
}

// A number outside what its dialog offers is never used: the field keeps its default and one note
// names the file, the section and the key.
TEST_F(SettingsStoreTest, ValuesOutsideTheirRangesKeepTheDefaultWithANote)
{
    struct Case {
        const char *section, *key, *value;
        std::function<bool(const SetupData &)> isDefault;
    };
    const SetupData defaults;
    // The cases cover values too large or too small, NaN and infinities, an integer below INT_MIN,
    // and list entries that are bad or too many (14 iso lines, 5 planes). They also cover an
    // unknown surface, format and language, and a colour out of range. Each check compares with a
    // default-constructed SetupData or a literal default.
    const std::vector<Case> cases = {
        {"ISOL1", "FL", "1e9", [&](const SetupData &d) { return d.isolux.length == defaults.isolux.length; }},
        {"ISOL1", "FL", "0.0001", [&](const SetupData &d) { return d.isolux.length == defaults.isolux.length; }},
        {"ISOL1", "FL", "nan", [&](const SetupData &d) { return d.isolux.length == defaults.isolux.length; }},
        {"ISOL1", "VF", "inf", [&](const SetupData &d) { return d.isolux.maintenanceFactor == 0.8; }},
        {"PRINT", "RAND", "-INF", [&](const SetupData &d) { return d.print.leftBorder == 1.5; }},
        {"ISOL1", "LINES", "1;NaN;", [&](const SetupData &d) { return d.isolux.isoLines.empty(); }},
        {"ISOL1", "SCALE", "-2147483649", [&](const SetupData &d) { return d.isolux.scale == 100; }},
        {"ISOL1", "SCALE", "120", [&](const SetupData &d) { return d.isolux.scale == 100; }},
        {"ISOL1", "VF", "1.5", [&](const SetupData &d) { return d.isolux.maintenanceFactor == 0.8; }},
        {"ISOL1", "LINES", "1;2;-5;", [&](const SetupData &d) { return d.isolux.isoLines.empty(); }},
        {"ISOL1", "LINES", "1;2;4;8;16;32;64;125;250;500;0.1;0.2;0.5;1;", [&](const SetupData &d) { return d.isolux.isoLines.empty(); }},
        {"SGLCALC", "FWID", "0.0001", [&](const SetupData &d) { return d.roadCalculation.width == 8.0; }},
        {"SGLCALC", "LHGT", "0.4", [&](const SetupData &d) { return d.roadCalculation.mountingHeight == 6.0; }},
        {"SGLCALC", "OvrHang", "-100", [&](const SetupData &d) { return d.roadCalculation.overhang == 0.0; }},
        {"PRINT", "RAND", "-1e9", [&](const SetupData &d) { return d.print.leftBorder == 1.5; }},
        {"PRINT", "LINE", "9", [&](const SetupData &d) { return d.print.boldLineIndex == 4 && d.print.BoldLineWidth == 20; }},
        {"LVTAB", "DG", "0.0001", [&](const SetupData &d) { return d.intensityTable.userGammaStep == 0.0f; }},
        {"POLAR", "SMODE", "258", [&](const SetupData &d) { return d.polar.planeChoice == 0; }},
        {"POLAR", "PLANES", "0;15;30;45;60;", [&](const SetupData &d) { return d.polar.planes.empty(); }},
        {"POLAR", "MaxV", "0.0001", [&](const SetupData &d) { return d.polar.scaleMaximum == 0.0f; }},
        {"BBK1", "NUMHGT", "0", [&](const SetupData &d) { return d.floorCurves.heightCount == 3; }},
        {"PLDIAG", "SURF", "99", [&](const SetupData &d) { return d.planningAid.surface == 3 && d.planningAid.q0 == 0.07; }},
        {"PLDIAG", "WIDStart", "-1e300", [&](const SetupData &d) { return d.planningAid.spacingRangeStart == 5.0; }},
        {"KEGEL", "MDIST", "1e308", [&](const SetupData &d) { return d.cone.maximumDistance == 5.0; }},
        {"KEGEL", "COL0", "16777216", [&](const SetupData &d) { return d.cone.firstColour == 12632256u; }},
        {"FONT", "SIZE", "100000", [&](const SetupData &d) { return d.font.size == 8; }},
        {"MISC", "LANG", "7", [&](const SetupData &d) { return d.misc.language == 1; }},
        {"CONV", "FMT", "8", [&](const SetupData &d) { return d.conversion.format == 0; }},
    };
    // A file of its own for each case: QSettings keeps a parsed file by its path, size and time,
    // and two cases of one size written within a tick would read the first one's values.
    const QString sharedIni = ini;
    for (const Case &c : cases) {
        // The case's index in the vector gives each case its own file name.
        ini = sharedIni + QString::number(&c - cases.data());
        // The value is quoted so that entries such as "1;NaN;" reach the parser whole. The TEL key
        // after it shows that reading goes on past a rejected value.
        WriteIni(QByteArray("[") + c.section + "]\n" + c.key + "=\"" + c.value + "\"\n[USER]\nTEL=0800 123\n");
        SetupData d;
        d.StartFolder = start;
        // The third argument is the name used in notes instead of the real path, which makes the
        // note text predictable.
        const QStringList notes = ReadSetupData(d, ini, "shown.ini");
        // The expected note quotes at most the first 40 characters of the value.
        const QString where = QStringLiteral("[%1] %2=%3").arg(c.section, c.key, QString(c.value).left(40));
        EXPECT_TRUE(c.isDefault(d)) << where.toStdString();
        ASSERT_EQ(notes.size(), 1) << where.toStdString() << ": " << notes.join(" | ").toStdString();
        EXPECT_TRUE(notes[0].startsWith("shown.ini: " + where)) << notes[0].toStdString() << " / " << where.toStdString();
        EXPECT_EQ(d.user.telephone, "0800 123");  // the rest of the file is read
    }

    // The ends of each range are taken, without a note.
    ini = sharedIni + QStringLiteral("ends");
    WriteIni("[ISOL1]\nFL=9999\nSCALE=50\nVF=1\nLINES=\"0.1;500;\"\n[SGLCALC]\nFWID=1\nOvrHang=-99.99\n[PRINT]\nRAND=0\n"
             "[POLAR]\nMaxV=100000\nPLANES=\"0;90;180;360;\"\n[PLDIAG]\nSURF=10\nOvrHang=-2.5\n");
    SetupData d;
    d.StartFolder = start;
    // Without a display name, an empty list means no value was rejected.
    EXPECT_TRUE(ReadSetupData(d, ini).isEmpty());
    EXPECT_EQ(d.isolux.length, 9999.0);
    EXPECT_EQ(d.isolux.scale, 50);
    EXPECT_EQ(d.isolux.isoLines, (std::vector<double>{0.1, 500}));
    // Four planes are taken, where the list of five above was rejected.
    EXPECT_EQ(d.polar.planes.size(), 4u);
    EXPECT_EQ(d.planningAid.surface, 10);
    // A luminaire set back behind the kerb: a negative overhang.
    EXPECT_EQ(d.roadCalculation.overhang, -99.99);
    EXPECT_EQ(d.planningAid.overhang, -2.5);
}

TEST_F(SettingsStoreTest, PlaneAndIsoLineListsKeepWholeEntries)
{
    // " 90 " is trimmed to 90, and the unreadable x is dropped while the other entries stay.
    WriteIni("[POLAR]\nPLANES=\"0; 90 ;x;\"\n[ISOL1]\nLINES=\"0.5;1;\"\n");
    SetupData d = Read();
    EXPECT_EQ(d.polar.planes, (std::vector<float>{0.0f, 90.0f}));
    EXPECT_EQ(d.isolux.isoLines, (std::vector<double>{0.5, 1.0}));
    ASSERT_TRUE(WriteSetupData(d, ini));
    // Each entry is followed by a semicolon. Planes are written without decimals, while iso lines
    // keep at least one: 1 becomes "1.0".
    EXPECT_EQ(Stored("POLAR/PLANES"), "0;90;");
    EXPECT_EQ(Stored("ISOL1/LINES"), "0.5;1.0;");

    // 30 values of 9 characters each do not fit into 80: only whole entries are written.
    d.isolux.isoLines.assign(30, 12345.5);
    ASSERT_TRUE(WriteSetupData(d, ini));
    const QString lines = Stored("ISOL1/LINES");
    EXPECT_LE(lines.size(), 80);
    // Each entry with its semicolon takes 8 characters, so ten fill exactly 80 and an eleventh
    // would go past the limit.
    EXPECT_EQ(lines, QString("12345.5;").repeated(10));
    // Reading back gives the ten entries that were written. The other twenty are gone.
    EXPECT_EQ(Read().isolux.isoLines, std::vector<double>(10, 12345.5));
}

TEST_F(SettingsStoreTest, TheCatalogueLocationIsStoredWithoutItsPassword)
{
    // An empty location and a file path are stored as given. A URL keeps its user but loses the
    // password. A key=value string is stored as a URL without its password. An unterminated quote
    // cannot be read, so nothing is stored.
    const QList<QPair<QString, QString>> cases = {
        {"", ""},
        {"/data/BRSL32.MDB", "/data/BRSL32.MDB"},
        {"postgresql://alice:secret@db:5433/brisel", "postgresql://alice@db:5433/brisel"},
        {"host=db dbname=brisel password=secret", "postgresql://db/brisel"},
        {"host='db password=secret", ""},  // unreadable: it might hold a password
    };
    for (const auto &[location, stored] : cases) {
        SetupData d = Read();
        d.files.catalogue = location;
        ASSERT_TRUE(WriteSetupData(d, ini));
        // The raw file bytes must not contain the password anywhere, not even in another key.
        EXPECT_FALSE(test::FileBytes(ini).contains("secret")) << location.toStdString();
        EXPECT_EQ(Read().files.catalogue, stored);
    }
}

}  // namespace
}  // namespace brisel
