/*
 * Tests that ReadSetupData turns an INI file into a SetupData and that WriteSetupData turns it
 * back, each test in its own temporary directory. The fixture's Read sets the start and program
 * folders before reading, because several defaults are built from them. WriteIni plants raw file
 * text, and Stored and IniBytes look at what a write left, either key by key through QSettings or
 * as whole bytes. The cases cover first-start defaults, exact round trips, byte equality with a
 * stored fixture, another layout version, trimming and cutting, range checks with notes, list
 * cutting and catalogue locations stored without a password.
 */
#include "catalogue/settingsstore.h"
#include "catalogue/setupdata.h"
#include "cataloguetestutil.h"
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
    // Every path below lives in this directory, which is removed with the fixture, so no two tests
    // share a settings file.
    QTemporaryDir dir;
    // The file sits two folders deep, so WriteIni has to create its parent folders first. The
    // range test reassigns this path once per case.
    QString ini = dir.filePath("config/NVT/BRSL32_2.ini");
    // SetUp creates this folder because the first-start defaults point into it, and the reader
    // creates GRAFIK, IMAGES and SKETCHES below it.
    QString start = dir.filePath("start");

    void SetUp() override { QDir().mkpath(start); }

    // The folders must be set before the read: DATADIR defaults to start, and DB_ACCESS defaults
    // to bin + "/QVLUMDB.MDB". The notes returned by ReadSetupData are dropped here.
    SetupData Read()
    {
        SetupData data;
        data.StartFolder = start;
        data.ProgramFolder = dir.filePath("bin");
        ReadSetupData(data, ini);
        return data;
    }

    // A failing ASSERT_TRUE only leaves this helper; the calling test goes on and then fails on
    // the values it reads.
    void WriteIni(const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(ini).absolutePath());
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The key is written as "SECTION/key". A missing key reads as an empty string.
    QString Stored(const QString &key) { return QSettings(ini, QSettings::IniFormat).value(key).toString(); }

    // Used to compare two writes byte for byte. A file that cannot be opened gives empty bytes.
    QByteArray IniBytes()
    {
        QFile file(ini);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

// Compares the object representation rather than using ==, so -0.0 and 0.0 count as different and
// only an exact bit-for-bit round trip passes.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(SettingsStoreTest, FirstStartGivesDefaultsAndCreatesTheFolders)
{
    const SetupData d = Read();
    EXPECT_EQ(d.FILES.DATADIR, start);
    EXPECT_EQ(d.FILES.OUTDIR, start + "/GRAFIK");
    EXPECT_EQ(d.FILES.Database, start + "/QVKATDB");
    for (const char *name : {"GRAFIK", "IMAGES", "SKETCHES"})
        EXPECT_TRUE(QDir(start + "/" + name).exists()) << name;
    // QVKATDB is only a default path; unlike the three graphics folders, it is not created.
    EXPECT_FALSE(QDir(start + "/QVKATDB").exists());
    EXPECT_EQ(d.CONV.DEST, start);
    EXPECT_EQ(d.DB_ACCESS, dir.filePath("bin") + "/QVLUMDB.MDB");
    EXPECT_EQ(d.FONT.NAME, "Arial");
    EXPECT_EQ(d.PRINT.RAND, 1.5);
    EXPECT_FALSE(d.PRINT.CHECKS);
    EXPECT_EQ(d.PRINT.BoldLineWidth, 20);
    EXPECT_EQ(d.MISC.LANG, 1);
    EXPECT_EQ(d.MISC.ActKey, 1);
    EXPECT_TRUE(d.MISC.ActFld.isEmpty());
    EXPECT_EQ(d.HEADER.H1S, "long luminaire");
    EXPECT_EQ(d.IES86.Selectors[3], 5);
    EXPECT_EQ(d.LEF.Limits[3][5], 12);
    EXPECT_EQ(d.PLDIAG.q0, 0.07);
    EXPECT_EQ(d.POLAR.curveColours[1], 16711680u);
    EXPECT_EQ(d.BBK1.XMax, 5.0);

    ASSERT_TRUE(WriteSetupData(d, ini));
    EXPECT_EQ(Stored("VERSION/Version"), "1.0");
    EXPECT_EQ(Stored("FILES/MLDir"), dir.filePath("bin"));
    // RAND is written with two decimals and a leading space, so 1.5 becomes " 1.50".
    EXPECT_EQ(Stored("PRINT/RAND"), " 1.50");
    EXPECT_EQ(Stored("MISC/IPOLQ"), "1");
    EXPECT_EQ(Stored("ISOL1/VF"), "0.8");
    EXPECT_EQ(Stored("HEADER/H1S"), "long luminaire");
    // DB_ACCESS has a value after reading, but it is built from the program folder and is never
    // written.
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).contains("DB/ACCESS"));
}

TEST_F(SettingsStoreTest, EveryValueSurvivesWriteAndRead)
{
    SetupData d = Read();
    // A comma inside a path value must survive the INI quoting.
    d.FILES.M3DDATA = "/data/3d models, new";
    d.FILES.EXTENSION = "EUL";
    d.FONT.NAME = "DejaVu Sans";
    d.FONT.BOLD = true;
    d.PRINT.LINE = 8;
    d.PRINT.RAND = 2.25;
    d.PRINT.CHECKS = true;
    d.MISC.ActFld = "PR_NAME";
    d.MISC.DESC = true;
    d.MISC.ActKey = 4711;
    // The largest 32-bit unsigned value checks that nothing on the way passes through a signed
    // type.
    d.MISC.FILL1 = 0xFFFFFFFFu;
    d.USER.Lines[0] = "Müller & Söhne; \"Licht\" @home";
    d.IES86.Selectors = {4, 3, 2, 1};
    d.LEF.Limits[2][4] = -7;
    d.SCRINIT[7] = 99;
    d.POLAR.endAngle = 100.8f;
    d.POLAR.scaleMaximum = 12500.0f;
    d.POLAR.planes = {0.0f, 45.0f, 90.0f};
    // 0.1 + 0.2 is not exactly 0.3, so the write must keep enough digits for SameBits at the read.
    d.ISOL1.maintenanceFactor = 0.1 + 0.2;
    d.ISOL1.luminaireX = 1e-300;
    d.ISOL1.isoLines = {0.5, 1.0, 20.0};
    d.LVTAB.zeroLimit = 3.3f;
    d.BBK1.mountingHeights[2] = 2.0 / 3.0;
    d.PLDIAG.surface = 6;
    d.PLDIAG.q0 = 0.123456789012345;
    // The sign of negative zero must survive; == would not notice its loss, which is why SameBits
    // checks it below.
    d.SGLCALC.twinDistance = -0.0;
    d.SGLCALC.standard = kRoadStandardEn13201;
    d.SGLCALC.lanes = 3;
    d.KEGEL.maximumDistance = 123.125;
    d.OUTPUT.UTIFACT = true;
    d.OUTPUT.GENJPG = true;
    d.WMFGEN.SRT = true;
    ASSERT_TRUE(WriteSetupData(d, ini));
    const QByteArray first = IniBytes();

    const SetupData r = Read();
    EXPECT_EQ(r.FILES.M3DDATA, d.FILES.M3DDATA);
    EXPECT_EQ(r.FILES.EXTENSION, "EUL");
    EXPECT_TRUE(r.FONT.BOLD);
    EXPECT_EQ(r.PRINT.BoldLineWidth, 100);
    EXPECT_EQ(r.PRINT.RAND, 2.25);
    EXPECT_TRUE(r.PRINT.CHECKS);
    EXPECT_EQ(r.MISC.ActFld, "PR_NAME");
    EXPECT_EQ(r.MISC.ActKey, 4711);
    EXPECT_EQ(r.MISC.FILL1, 0xFFFFFFFFu);
    EXPECT_EQ(r.USER.Lines[0], d.USER.Lines[0]);
    EXPECT_EQ(r.IES86.Texts[0], "4");  // the selectors are written last and win
    EXPECT_EQ(r.IES86.Selectors, d.IES86.Selectors);
    EXPECT_EQ(r.LEF.Limits[2][4], -7);
    EXPECT_EQ(r.SCRINIT[7], 99);
    EXPECT_EQ(r.POLAR.endAngle, 100.8f);
    EXPECT_EQ(r.POLAR.scaleMaximum, 12500.0f);
    EXPECT_EQ(r.POLAR.planes, d.POLAR.planes);
    EXPECT_TRUE(SameBits(r.ISOL1.maintenanceFactor, d.ISOL1.maintenanceFactor));
    EXPECT_TRUE(SameBits(r.ISOL1.luminaireX, 1e-300));
    EXPECT_EQ(r.ISOL1.isoLines, d.ISOL1.isoLines);
    EXPECT_EQ(r.LVTAB.zeroLimit, 3.3f);
    EXPECT_TRUE(SameBits(r.BBK1.mountingHeights[2], 2.0 / 3.0));
    EXPECT_TRUE(SameBits(r.PLDIAG.q0, 0.123456789012345));
    EXPECT_TRUE(SameBits(r.SGLCALC.twinDistance, -0.0));
    EXPECT_EQ(r.SGLCALC.standard, kRoadStandardEn13201);
    EXPECT_EQ(r.SGLCALC.lanes, 3);
    EXPECT_TRUE(SameBits(r.KEGEL.maximumDistance, 123.125));
    EXPECT_TRUE(r.OUTPUT.UTIFACT);
    EXPECT_TRUE(r.OUTPUT.GENJPG);
    EXPECT_TRUE(r.WMFGEN.SRT);
    // OUTPUT.GENJPG was set but WMFGEN.GENJPG was not; a key of the same name in another section
    // must not leak into this one.
    EXPECT_FALSE(r.WMFGEN.GENJPG);

    // What was read is written back as it was.
    ASSERT_TRUE(WriteSetupData(r, ini));
    // A second write of what was read gives the same bytes, so reading and writing leave a stored
    // file unchanged.
    EXPECT_EQ(IniBytes(), first);
}

// Section and key names are stored names: the file written from the defaults and a few
// distinct road values is, byte for byte, the fixture written by an earlier release.
TEST_F(SettingsStoreTest, TheWrittenFileHoldsTheStoredSectionsAndKeys)
{
    // Fixed folders instead of Read(), so the output does not depend on the temporary path and can
    // match the fixture byte for byte.
    SetupData d;
    d.StartFolder = "/brisel/start";
    d.ProgramFolder = "/brisel/bin";
    d.SGLCALC.mountingHeight = 7.5;
    d.SGLCALC.width = 8.5;
    d.SGLCALC.spacing = 33;
    d.SGLCALC.maintenanceFactor = 0.75;
    d.PLDIAG.maintenanceFactor = 0.65;
    d.BBK1.maintenanceFactor = 0.7;
    ASSERT_TRUE(WriteSetupData(d, ini));
    // Compared as std::string so that gtest prints a readable difference on failure.
    EXPECT_EQ(IniBytes().toStdString(), test::ReadBytes(test::FixturePath("stored/BRSL32_2.ini")));
}

TEST_F(SettingsStoreTest, AnotherLayoutVersionDropsOnlyTheFolders)
{
    // The stored Version 0.9 differs from the "1.0" this code writes. DATADIR and OUTDIR fall back
    // to their defaults, while MISC and USER values are still taken.
    WriteIni("[VERSION]\nVersion=0.9\n[FILES]\nDATADIR=/old/data\nOUTDIR=/old/out\n"
             "[MISC]\nLANG=0\n[USER]\nTEL=0800 123\n");
    const SetupData d = Read();
    EXPECT_EQ(d.FILES.DATADIR, start);
    EXPECT_EQ(d.FILES.OUTDIR, start + "/GRAFIK");
    EXPECT_EQ(d.MISC.LANG, 0);
    EXPECT_EQ(d.USER.TEL, "0800 123");
}

TEST_F(SettingsStoreTest, ValuesAreTrimmedCutOrDefaulted)
{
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
    // A value of spaces only is trimmed to empty and then replaced by the default, the start
    // folder.
    EXPECT_EQ(d.FILES.DATADIR, start);
    EXPECT_EQ(d.FILES.IESDIR, "/ies");
    EXPECT_EQ(d.FILES.OUTDIR, start + "/GRAFIK");
    // EXTENSION is cut to three characters: "LDTX" becomes "LDT".
    EXPECT_EQ(d.FILES.EXTENSION, "LDT");
    // A LINE that is not a number keeps its default of 4.
    EXPECT_EQ(d.PRINT.LINE, 4);
    EXPECT_EQ(d.PRINT.ThinLineWidth, 10);
    EXPECT_EQ(d.PRINT.RAND, 1.5);
    EXPECT_FALSE(d.MISC.IPOLQ);
    // Any nonzero number reads as true: PRLEG=7 gives true.
    EXPECT_TRUE(d.MISC.PRLEG);
    // "2x" is not a whole number, so LANG keeps its default of 1.
    EXPECT_EQ(d.MISC.LANG, 1);
    // The 100 characters of H2S are cut to 80.
    EXPECT_EQ(d.HEADER.H2S, QString(80, 'h'));
    // A decimal comma is accepted: "0,7" reads as 0.7.
    EXPECT_EQ(d.ISOL1.maintenanceFactor, 0.7);
    EXPECT_EQ(d.ISOL1.luminaireX, 16.0);
    // SURF=1 picks q0 0.10, while the default surface 3 gives 0.07. SGLCALC below gives q0
    // explicitly, and that value wins over its surface.
    EXPECT_EQ(d.PLDIAG.q0, 0.10);  // the default follows the surface
    EXPECT_EQ(d.PLDIAG.SpacingStart, 7.5);
    EXPECT_EQ(d.PLDIAG.SpacingEnd, 27.5);
    EXPECT_EQ(d.SGLCALC.q0, 0.5);
    // An unknown standard and lanes outside 1 .. 6 keep their defaults.
    EXPECT_EQ(d.PLDIAG.standard, kRoadStandardDin5044);
    EXPECT_EQ(d.PLDIAG.lanes, 2);
    EXPECT_EQ(d.SGLCALC.standard, kRoadStandardEn13201);
    EXPECT_EQ(d.SGLCALC.lanes, 2);
    // BBK1 DISTIX=4 chooses the x range -10 .. 50, where the default maximum is 5.
    EXPECT_EQ(d.BBK1.XMin, -10.0);
    EXPECT_EQ(d.BBK1.XMax, 50.0);
}

// A number outside what its dialog offers is never used: the field keeps its default and one note
// names the file, the section and the key.
TEST_F(SettingsStoreTest, ValuesOutsideTheirRangesKeepTheDefaultWithANote)
{
    struct Case {
        const char *section, *key, *value;
        std::function<bool(const SetupData &)> isDefault;
    };
    // A SetupData that was never read, used to compare against the defaults.
    const SetupData defaults;
    // Each case puts one quoted value just outside its range. "-2147483649" is one below the
    // smallest 32-bit int, so it must be rejected rather than wrap around.
    const std::vector<Case> cases = {
        {"ISOL1", "FL", "1e9", [&](const SetupData &d) { return d.ISOL1.length == defaults.ISOL1.length; }},
        {"ISOL1", "FL", "0.0001", [&](const SetupData &d) { return d.ISOL1.length == defaults.ISOL1.length; }},
        {"ISOL1", "SCALE", "-2147483649", [&](const SetupData &d) { return d.ISOL1.scale == 100; }},
        {"ISOL1", "SCALE", "120", [&](const SetupData &d) { return d.ISOL1.scale == 100; }},
        {"ISOL1", "VF", "1.5", [&](const SetupData &d) { return d.ISOL1.maintenanceFactor == 0.8; }},
        {"ISOL1", "LINES", "1;2;-5;", [&](const SetupData &d) { return d.ISOL1.isoLines.empty(); }},
        {"ISOL1", "LINES", "1;2;4;8;16;32;64;125;250;500;0.1;0.2;0.5;1;", [&](const SetupData &d) { return d.ISOL1.isoLines.empty(); }},
        {"SGLCALC", "FWID", "0.0001", [&](const SetupData &d) { return d.SGLCALC.width == 8.0; }},
        {"SGLCALC", "LHGT", "0.4", [&](const SetupData &d) { return d.SGLCALC.mountingHeight == 6.0; }},
        {"PRINT", "RAND", "-1e9", [&](const SetupData &d) { return d.PRINT.RAND == 1.5; }},
        {"PRINT", "LINE", "9", [&](const SetupData &d) { return d.PRINT.LINE == 4 && d.PRINT.BoldLineWidth == 20; }},
        {"LVTAB", "DG", "0.0001", [&](const SetupData &d) { return d.LVTAB.userGammaStep == 0.0f; }},
        {"POLAR", "SMODE", "258", [&](const SetupData &d) { return d.POLAR.planeChoice == 0; }},
        {"POLAR", "PLANES", "0;15;30;45;60;", [&](const SetupData &d) { return d.POLAR.planes.empty(); }},
        {"POLAR", "MaxV", "0.0001", [&](const SetupData &d) { return d.POLAR.scaleMaximum == 0.0f; }},
        {"BBK1", "NUMHGT", "0", [&](const SetupData &d) { return d.BBK1.heightCount == 3; }},
        {"PLDIAG", "SURF", "99", [&](const SetupData &d) { return d.PLDIAG.surface == 3 && d.PLDIAG.q0 == 0.07; }},
        {"PLDIAG", "WIDStart", "-1e300", [&](const SetupData &d) { return d.PLDIAG.spacingRangeStart == 5.0; }},
        {"KEGEL", "MDIST", "1e308", [&](const SetupData &d) { return d.KEGEL.maximumDistance == 5.0; }},
        {"KEGEL", "COL0", "16777216", [&](const SetupData &d) { return d.KEGEL.firstColour == 12632256u; }},
        {"FONT", "SIZE", "100000", [&](const SetupData &d) { return d.FONT.SIZE == 8; }},
        {"MISC", "LANG", "7", [&](const SetupData &d) { return d.MISC.LANG == 1; }},
    };
    // A file of its own for each case: QSettings keeps a parsed file by its path, size and time,
    // and two cases of one size written within a tick would read the first one's values.
    const QString sharedIni = ini;
    for (const Case &c : cases) {
        // The element's index in the vector (0, 1, 2, ...) is appended to the path, giving each
        // case a file of its own.
        ini = sharedIni + QString::number(&c - cases.data());
        WriteIni(QByteArray("[") + c.section + "]\n" + c.key + "=\"" + c.value + "\"\n[USER]\nTEL=0800 123\n");
        SetupData d;
        d.StartFolder = start;
        // The third argument is the name the notes show in place of the real path; the test
        // matches the prefix "shown.ini: ".
        const QStringList notes = ReadSetupData(d, ini, "shown.ini");
        // The value is cut to 40 characters here, the same way the note is expected to show it.
        const QString where = QStringLiteral("[%1] %2=%3").arg(c.section, c.key, QString(c.value).left(40));
        EXPECT_TRUE(c.isDefault(d)) << where.toStdString();
        // Exactly one note is expected: the bad key, and nothing else in the file.
        ASSERT_EQ(notes.size(), 1) << where.toStdString() << ": " << notes.join(" | ").toStdString();
        EXPECT_TRUE(notes[0].startsWith("shown.ini: " + where)) << notes[0].toStdString() << " / " << where.toStdString();
        EXPECT_EQ(d.USER.TEL, "0800 123");  // the rest of the file is read
    }

    // The ends of each range are taken, without a note.
    ini = sharedIni + QStringLiteral("ends");
    WriteIni("[ISOL1]\nFL=9999\nSCALE=50\nVF=1\nLINES=\"0.1;500;\"\n[SGLCALC]\nFWID=1\n[PRINT]\nRAND=0\n"
             "[POLAR]\nMaxV=100000\nPLANES=\"0;90;180;360;\"\n[PLDIAG]\nSURF=10\n");
    SetupData d;
    d.StartFolder = start;
    // Values exactly at the ends of their ranges give no note at all.
    EXPECT_TRUE(ReadSetupData(d, ini).isEmpty());
    EXPECT_EQ(d.ISOL1.length, 9999.0);
    EXPECT_EQ(d.ISOL1.scale, 50);
    EXPECT_EQ(d.ISOL1.isoLines, (std::vector<double>{0.1, 500}));
    EXPECT_EQ(d.POLAR.planes.size(), 4u);
    EXPECT_EQ(d.PLDIAG.surface, 10);
}

TEST_F(SettingsStoreTest, PlaneAndIsoLineListsKeepWholeEntries)
{
    // " 90 " is trimmed and taken, and "x" is dropped. Only the entries that parse are kept.
    WriteIni("[POLAR]\nPLANES=\"0; 90 ;x;\"\n[ISOL1]\nLINES=\"0.5;1;\"\n");
    SetupData d = Read();
    EXPECT_EQ(d.POLAR.planes, (std::vector<float>{0.0f, 90.0f}));
    EXPECT_EQ(d.ISOL1.isoLines, (std::vector<double>{0.5, 1.0}));
    ASSERT_TRUE(WriteSetupData(d, ini));
    // Each entry is written with a trailing ';'. Whole doubles keep one decimal, so 1 is written
    // as "1.0".
    EXPECT_EQ(Stored("POLAR/PLANES"), "0;90;");
    EXPECT_EQ(Stored("ISOL1/LINES"), "0.5;1.0;");

    // 30 values of 9 characters each do not fit into 80: only whole entries are written.
    d.ISOL1.isoLines.assign(30, 12345.5);
    ASSERT_TRUE(WriteSetupData(d, ini));
    const QString lines = Stored("ISOL1/LINES");
    EXPECT_LE(lines.size(), 80);
    EXPECT_EQ(lines, QString("12345.5;").repeated(10));
    EXPECT_EQ(Read().ISOL1.isoLines, std::vector<double>(10, 12345.5));
}

TEST_F(SettingsStoreTest, TheCatalogueLocationIsStoredWithoutItsPassword)
{
    // Each pair is a catalogue location and what reading gives back after a write. A location that
    // cannot be parsed is stored empty, because a password inside it could not be removed.
    const QList<QPair<QString, QString>> cases = {
        {"", ""},
        {"/data/BRSL32.MDB", "/data/BRSL32.MDB"},
        {"postgresql://alice:secret@db:5433/brisel", "postgresql://alice@db:5433/brisel"},
        {"host=db dbname=brisel password=secret", "postgresql://db/brisel"},
        {"host='db password=secret", ""},  // unreadable: it might hold a password
    };
    for (const auto &[location, stored] : cases) {
        // Reading again each time starts from the file the previous case wrote.
        SetupData d = Read();
        d.FILES.CATALOGUE = location;
        ASSERT_TRUE(WriteSetupData(d, ini));
        // Searches the raw file bytes, not only the parsed value, so the password text appears
        // nowhere in the file.
        EXPECT_FALSE(test::FileBytes(ini).contains("secret")) << location.toStdString();
        EXPECT_EQ(Read().FILES.CATALOGUE, stored);
    }
}

}  // namespace
}  // namespace brisel
