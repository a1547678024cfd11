// Graphic files: names, folders, the batch run's files and what readers find in them.
#include "output/sheets/graphicfiles.h"
#include "output/sheets/diagramfilebytes.h"

#include "output/diagramsamples.h"
#include "output/libwmf.h"
#include "output/surface/placeableheader.h"
#include "photometry/common/messagesink.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace brisel {
namespace {

// An unreadable file gives an empty array, which then fails the header parse or the conversion
// instead of throwing.
QByteArray ReadAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pen widths of the CREATEPENINDIRECT records of a placeable WMF.
std::vector<int> PenWidths(const QByteArray &wmf)
{
    // Walks the records after the 22-byte placeable header and the 18-byte metafile header; each
    // record starts with its size in 16-bit words (32 bits) and its function (16 bits).
    std::vector<int> widths;
    const auto *p = reinterpret_cast<const uchar *>(wmf.constData());
    qsizetype at = 22 + 18;  // placeable header, metafile header
    while (at + 6 <= wmf.size()) {
        const uint32_t words = qFromLittleEndian<uint32_t>(p + at);
        const uint16_t function = qFromLittleEndian<uint16_t>(p + at + 4);
        // A record cannot be shorter than its three-word header; stopping here also keeps a zero
        // size from looping forever.
        if (words < 3)
            break;
        // 0x02FA is the WMF create-pen-indirect function; the width's x follows the size, the
        // function and the 16-bit pen style, at byte 8.
        if (function == 0x02FA)
            widths.push_back(qFromLittleEndian<int16_t>(p + at + 8));
        // Sizes are in words: a record of 8 words moves the cursor 16 bytes.
        at += qsizetype(words) * 2;
    }
    return widths;
}

PhotometricRecord Numbered(const char *number)
{
    // Every product in these tests shares one symmetric direct-indirect distribution, so only the
    // luminaire number differs.
    PhotometricRecord record = test::QuadrantDirectIndirect();
    record.LuminaireNumber.Assign(number);
    return record;
}

// Names keep the luminaire number whole but for a path part: dots, blanks and long names stay;
// only what a file system refuses goes, and a name is at most 200 bytes.
TEST(GraphicFileName, NamePartKeepsTheNumberWhole)
{
    struct Case {
        const char *number;
        const char *name;
    };
    // Path separators and what precedes them go: "C:\X\Y-1" keeps "Y-1", "../../etc/passwd" loses
    // its slashes and leading dots, leaving "etcpasswd"; a name of dots alone becomes empty.
    const Case cases[] = {
        {"UGR_SAMPLE_01_ISYM4", "UGR_SAMPLE_01_ISYM4"},
        {"LN-1540.840 DALI", "LN-1540.840 DALI"},
        {"SP-70.1", "SP-70.1"},
        {"AB/12.345", "AB12.345"},
        {"C:\\X\\Y-1", "Y-1"},
        {"../../etc/passwd", "etcpasswd"},
        {" x?*<y>|\"\t. ", "xy"},
        {"Zürich-Ø_1", "Zürich-Ø_1"},
        {"...", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LuminaireFileNamePart(QString::fromUtf8(c.number)), QString::fromUtf8(c.name)) << c.number;
    // The limit counts UTF-8 bytes: 300 ASCII letters keep 200, while 300 "Ø", two bytes each,
    // keep 100.
    EXPECT_EQ(LuminaireFileNamePart(QString(300, QLatin1Char('x'))).size(), 200);
    EXPECT_EQ(LuminaireFileNamePart(QString(300, QChar(0x00D8))).size(), 100);  // two bytes each

    CollectingMessageSink sink;
    // The base is the cleaned number; WMF files go straight into the folder, while the EPS name
    // puts the base in the LVKPOL subfolder with its own suffix, whether or not the folder ends in
    // a slash.
    const QString base = GraphicFileBase(Numbered("AB/12.345"), sink);
    EXPECT_EQ(GraphicFileName(QStringLiteral("/srv/out"), base, QStringLiteral("_POLAR.WMF")),
              QStringLiteral("/srv/out/AB12.345_POLAR.WMF"));
    EXPECT_EQ(EpsFileName(QStringLiteral("/srv/out/"), base), QStringLiteral("/srv/out/LVKPOL/AB12.345_POLAR.EPS"));
    EXPECT_TRUE(sink.Messages.empty());
    // "./." cleans to nothing, so the base is empty and the sink gets one error.
    EXPECT_TRUE(GraphicFileBase(Numbered("./."), sink).isEmpty());
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_TRUE(sink.Messages[0].error);
}

// Two products that meet in one name get distinct files in a run, whatever their letter case.
TEST(GraphicFiles, ARunNeverWritesOverItsOwnFiles)
{
    QTemporaryDir dir;
    DiagramSettings settings;
    GraphicFileJob job;
    job.outputFolder = dir.path();
    job.Set(DiagramKind::Polar);
    CollectingMessageSink sink;
    RunNames names;
    // names is shared across the loop, so each product sees the names taken before it: "sp-70"
    // meets "SP-70" regardless of case and becomes "sp-70_2"; "SP-70_2" then meets that and
    // becomes "SP-70_2_2"; "SP-70.1" is distinct.
    for (const char *number : {"SP-70", "sp-70", "SP-70_2", "SP-70.1"}) {
        PhotometricRecord record = Numbered(number);
        ASSERT_TRUE(WriteProductFiles(record, job, settings, names, sink)) << number;
    }
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{"SP-70.1_POLAR.WMF", "SP-70_2_2_POLAR.WMF", "SP-70_POLAR.WMF", "sp-70_2_POLAR.WMF"}));
}

TEST(GraphicFiles, FoldersAreMadeWhereMissing)
{
    QTemporaryDir dir;
    CollectingMessageSink sink;
    const QString out = dir.filePath(QStringLiteral("GRAFIK"));
    // Each folder of kGraphicFileFolders is made under the new output folder; the second call
    // finds them present and still succeeds.
    ASSERT_TRUE(PrepareGraphicFolders(out, sink));
    for (const char *sub : kGraphicFileFolders)
        EXPECT_TRUE(QDir(out).exists(QLatin1String(sub))) << sub;
    EXPECT_TRUE(PrepareGraphicFolders(out, sink));  // again: nothing to do

    // A plain file stands where the output folder should be, so creating it fails and the one
    // message names that path.
    QFile blocker(dir.filePath(QStringLiteral("FILE")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(PrepareGraphicFolders(dir.filePath(QStringLiteral("FILE")), sink));
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_NE(sink.Messages[0].text.find("FILE"), std::string::npos);
}

TEST(GraphicFiles, BatchRunWritesEveryChosenKindAsLibwmfReadsIt)
{
    QTemporaryDir dir;
    PhotometricRecord record = Numbered("QV-100");
    DiagramSettings settings;
    GraphicFileJob job;
    job.outputFolder = dir.path();
    // CatalogPolar is written under the polar name with "_2" in a batch run.
    job.Set(DiagramKind::Polar);
    job.Set(DiagramKind::CatalogPolar);
    job.Set(DiagramKind::IntensityTable);
    job.Set(DiagramKind::Isolux);
    CollectingMessageSink sink;
    RunNames names;
    ASSERT_TRUE(WriteProductFiles(record, job, settings, names, sink));
    EXPECT_TRUE(sink.Messages.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("QV-100_ISOLUX.WMF"), QStringLiteral("QV-100_POLAR.WMF"),
                           QStringLiteral("QV-100_POLAR_2.WMF"), QStringLiteral("QV-100_TABLE.WMF")}));

    struct Expected {
        const char *file;
        int width, height;
    };
    // Both polar frames are in twips (1440 per inch) from the origin: the full 8640 × 6194 frame
    // and the smaller catalog frame.
    for (const Expected e : {Expected{"QV-100_POLAR.WMF", 8640, 6194}, Expected{"QV-100_POLAR_2.WMF", 2268, 2709}}) {
        const QByteArray wmf = ReadAll(dir.filePath(QLatin1String(e.file)));
        const auto header = PlaceableHeader::Parse(wmf);
        ASSERT_TRUE(header) << e.file;
        EXPECT_EQ(header->left, 0);
        EXPECT_EQ(header->top, 0);
        EXPECT_EQ(header->right, e.width) << e.file;
        EXPECT_EQ(header->bottom, e.height) << e.file;
        EXPECT_EQ(header->unitsPerInch, 1440);
    }
    // The table's frame is its measured first page.
    const auto table = PlaceableHeader::Parse(ReadAll(dir.filePath(QStringLiteral("QV-100_TABLE.WMF"))));
    ASSERT_TRUE(table);
    EXPECT_GT(table->right, 1000);
    EXPECT_LE(table->bottom, 6194);
    EXPECT_EQ(settings.table.PageCounter, 1);

    // Every file must hold a 28-twip pen, convert with libwmf at exit code 0 with no output, and
    // carry a degree sign that survives Windows-1252 decoding.
    for (const QString &file : QDir(dir.path()).entryList(QDir::Files)) {
        const QByteArray wmf = ReadAll(dir.filePath(file));
        // Graphic files draw bold lines 28 twips wide, whatever the setting.
        const std::vector<int> widths = PenWidths(wmf);
        EXPECT_NE(std::find(widths.begin(), widths.end(), 28), widths.end()) << file.toStdString();
        const test::SvgResult svg = test::Wmf2Svg(wmf);
        EXPECT_EQ(svg.exitCode, 0) << file.toStdString();
        EXPECT_TRUE(svg.messages.isEmpty()) << file.toStdString() << svg.messages.toStdString();
        EXPECT_TRUE(svg.Text().contains(QStringLiteral("°</text>"))) << file.toStdString();
    }
}

TEST(GraphicFiles, JpegReplacesTheMetafile)
{
    QTemporaryDir dir;
    PhotometricRecord record = Numbered("AB12");
    DiagramSettings settings;
    GraphicFileJob job;
    job.outputFolder = dir.path();
    job.format = GraphicFormat::Jpeg;
    job.Set(DiagramKind::Polar);
    CollectingMessageSink sink;
    RunNames names;
    ASSERT_TRUE(WriteProductFiles(record, job, settings, names, sink));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("AB12_POLAR.JPG")});
    QImageReader reader(dir.filePath(QStringLiteral("AB12_POLAR.JPG")));
    EXPECT_EQ(reader.format(), "jpeg");
    // The JPEG is one pixel larger each way than the 8640 × 6194 twip frame.
    EXPECT_EQ(reader.size(), QSize(8641, 6195));
}

// PNG, SVG and PDF files are those brisel-cli render writes: the same bytes, under the kind's
// name with the format's extension.
TEST(GraphicFiles, PngSvgAndPdfAreWrittenAsTheCommandLineWritesThem)
{
    struct Case {
        GraphicFormat format;
        const char *extension;
        const char *file;
        QByteArray start;
    };
    // Each format is recognised by its file signature.
    const Case cases[] = {{GraphicFormat::Png, "png", "AB12_POLAR.PNG", "\x89PNG"},
                          {GraphicFormat::Svg, "svg", "AB12_POLAR.SVG", "<?xml"},
                          {GraphicFormat::Pdf, "pdf", "AB12_POLAR.PDF", "%PDF"}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        PhotometricRecord record = Numbered("AB12");
        DiagramSettings settings;
        GraphicFileJob job;
        job.outputFolder = dir.path();
        job.format = c.format;
        job.Set(DiagramKind::Polar);
        CollectingMessageSink sink;
        RunNames names;
        ASSERT_TRUE(WriteProductFiles(record, job, settings, names, sink)) << c.file;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QLatin1String(c.file)});
        QFile file(dir.filePath(QLatin1String(c.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(c.start)) << c.file;
        if (c.format == GraphicFormat::Pdf)
            continue;  // a PDF carries the time it was made
        int32_t pages = 0;
        // The batch file must match byte for byte the one-page rendering of the same kind and
        // settings.
        EXPECT_EQ(bytes, DiagramFileBytes(DiagramKind::Polar, record, settings, QLatin1String(c.extension), {}, 1, pages,
                                          QString(), sink))
            << c.file;
    }
}

// The batch run passes over a diagram with nothing to show, with a note, and goes on.
TEST(GraphicFiles, BatchRunPassesOverWhatHasNothingToShow)
{
    QTemporaryDir dir;
    // An uplight has no UGR table, so that kind is skipped with a message naming the file that
    // would have been written, the polar file is still written, and only it is counted.
    PhotometricRecord record = test::Indirect();
    record.LuminaireNumber.Assign("UP-1");
    DiagramSettings settings;
    GraphicFileJob job;
    job.outputFolder = dir.path();
    job.Set(DiagramKind::Ugr);
    job.Set(DiagramKind::Polar);
    CollectingMessageSink sink;
    RunNames names;
    int written = 0;  // counted for the run's closing message
    ASSERT_TRUE(WriteProductFiles(record, job, settings, names, sink, &written));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("UP-1_POLAR.WMF")});
    EXPECT_EQ(written, 1);
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_NE(sink.Messages[0].text.find("UP-1_UGR.WMF: no UGR table"), std::string::npos) << sink.Messages[0].text;
}

TEST(GraphicFiles, NothingChosenWritesNothing)
{
    QTemporaryDir dir;
    PhotometricRecord record = Numbered("X1");
    DiagramSettings settings;
    GraphicFileJob job;
    job.outputFolder = dir.filePath(QStringLiteral("GRAFIK"));
    // With no kind chosen, the run succeeds without even creating the output folder.
    EXPECT_TRUE(job.Empty());
    CollectingMessageSink sink;
    RunNames names;
    EXPECT_TRUE(WriteProductFiles(record, job, settings, names, sink));
    EXPECT_FALSE(QDir(job.outputFolder).exists());
}

TEST(GraphicFiles, FailuresStopWithAMessage)
{
    PhotometricRecord record = Numbered("X1");
    DiagramSettings settings;
    GraphicFileJob job;
    // The parent folder does not exist, so writing fails and the message carries the file's full
    // path.
    job.outputFolder = QStringLiteral("/nonexistent/GRAFIK");
    job.Set(DiagramKind::Polar);
    CollectingMessageSink sink;
    RunNames names;
    EXPECT_FALSE(WriteProductFiles(record, job, settings, names, sink));
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_NE(sink.Messages[0].text.find("/nonexistent/GRAFIK/X1_POLAR.WMF"), std::string::npos);

    // An empty number yields an empty base: the run fails with one message and writes no file.
    PhotometricRecord unnamed = Numbered("");
    QTemporaryDir dir;
    job.outputFolder = dir.path();
    sink.Messages.clear();
    EXPECT_FALSE(WriteProductFiles(unnamed, job, settings, names, sink));
    EXPECT_EQ(sink.Messages.size(), 1u);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(GraphicFiles, CurrentTabUsesItsOwnSuffix)
{
    QTemporaryDir dir;
    PhotometricRecord record = Numbered("T-7");
    DiagramSettings settings;
    CollectingMessageSink sink;
    struct Case {
        DiagramKind kind;
        const char *file;
    };
    // A current-tab file uses "_POLAR2" for the catalog polar, not the "_POLAR_2" of the batch
    // run.
    for (const Case c : {Case{DiagramKind::CatalogPolar, "T-7_POLAR2.WMF"}, Case{DiagramKind::Cartesian, "T-7_CART.WMF"},
                         Case{DiagramKind::IntensityTable, "T-7_TABLE.WMF"}}) {
        const QString written = WriteCurrentDiagramFile(record, c.kind, dir.path(), GraphicFormat::Wmf, settings, sink);
        EXPECT_EQ(written, dir.filePath(QLatin1String(c.file)));
        EXPECT_TRUE(QFile::exists(written));
    }
    EXPECT_EQ(WriteCurrentDiagramFile(record, DiagramKind::Cartesian, dir.path(), GraphicFormat::Jpeg, settings, sink),
              dir.filePath(QStringLiteral("T-7_CART.JPG")));
    EXPECT_TRUE(sink.Messages.empty());
    // The thumbnail has no file form: an empty name and one message.
    EXPECT_TRUE(WriteCurrentDiagramFile(record, DiagramKind::Thumbnail, dir.path(), GraphicFormat::Wmf, settings, sink).isEmpty());
    EXPECT_EQ(sink.Messages.size(), 1u);
}

// A table wider than a page is written page by page, "_2", "_3", ... after the first, and the
// pages together show every C plane and the last row.
TEST(GraphicFiles, IntensityTableWritesEveryPage)
{
    QTemporaryDir dir;
    // 36 C planes by 37 γ angles, each cell a different value, so a missing or repeated page would
    // show in the texts.
    PhotometricRecord record = test::MakeRecord(0, test::Angles(0, 10, 350), test::Angles(0, 5, 180),
                                     [](float c, float g) { return 10 * c + g / 10 + 100; });
    record.LuminaireNumber.Assign("S-1");
    DiagramSettings settings;
    CollectingMessageSink sink;
    const QString first = WriteCurrentDiagramFile(record, DiagramKind::IntensityTable, dir.path(), GraphicFormat::Wmf, settings, sink);
    EXPECT_EQ(first, dir.filePath(QStringLiteral("S-1_TABLE.WMF")));
    // The page count is read from the settings the write left behind.
    const int32_t pages = RecordedPageCount(DiagramKind::IntensityTable, settings);
    ASSERT_GT(pages, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), pages);
    QString texts;
    QSet<QString> distinct;  // a page drawn twice would show a paging fault
    for (int32_t page = 1; page <= pages; ++page) {
        // Page 1 keeps the first file's name; later pages get "_N" before the extension.
        const QString file = PageFileName(first, page);
        EXPECT_EQ(file, page == 1 ? first : dir.filePath(QStringLiteral("S-1_TABLE_%1.WMF").arg(page)));
        const test::SvgResult svg = test::Wmf2Svg(ReadAll(file));
        ASSERT_EQ(svg.exitCode, 0) << page;
        texts += svg.Text();
        distinct.insert(svg.Text());
    }
    EXPECT_EQ(distinct.size(), pages);
    // Blanks may stand between "C" and the angle, since plane labels can be padded.
    for (const int c : {0, 170, 350})
        EXPECT_TRUE(texts.contains(QRegularExpression(QStringLiteral(">C *%1</text>").arg(c)))) << c;
    // The γ row of 180 is the table's last row.
    EXPECT_TRUE(texts.contains(QStringLiteral(">180</text>")));
    EXPECT_TRUE(sink.Messages.empty());
}

}  // namespace
}  // namespace brisel
