// The EPS writer and the EPS polar diagram, checked by Ghostscript.
#include "output/surface/epsfile.h"

#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polareps.h"
#include "output/diagramsamples.h"
#include "output/surface/recordingcontext.h"
#include "photometry/common/messagesink.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel {
namespace {

// The text is split on CRLF only, and a trailing fragment with no CRLF is dropped.
std::vector<std::string> Lines(const std::string &contents)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = contents.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(contents.substr(start, end - start));
    return lines;
}

bool HasLine(const std::vector<std::string> &lines, const std::string &line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct GhostscriptResult {
    int exitCode = -1;
    QByteArray output;
};

// stderr is merged into output so that Ghostscript's messages can be searched. The default output
// "-" sends device output to stdout. A crash gives exit code −1, and waitForFinished(−1) waits
// without a timeout.
GhostscriptResult Ghostscript(const QString &device, const QString &file, const QString &out = QStringLiteral("-"))
{
    QProcess gs;
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=") + device,
                                    QStringLiteral("-sOutputFile=") + out, file});
    gs.waitForFinished(-1);
    return {gs.exitStatus() == QProcess::NormalExit ? gs.exitCode() : -1, gs.readAll()};
}

TEST(EpsFile, OperationsWriteTheirLines)
{
    EpsFile eps;
    // Output y is flipped against the height 2041. The arc's y of 500 becomes 1541, the text's y
    // of 41 becomes 2000, and the fill's y values 20 and 40 become 2021 and 2001.
    eps.SetSize(2140, 2041);
    eps.SetLineWidth(0.6f);
    eps.SetLineWidth(0.4f);
    // Style 2 writes no line here; only style 4 adds the pattern [21].
    eps.SetLineStyle(2);
    eps.SetLineStyle(4);
    eps.Arc(1000, 500, 0, 360, 300);
    eps.SetTextAlign(6, 8);
    eps.SetTextAlign(0, 24);  // the vertical factor stays
    eps.Text(10, 41, QStringLiteral("x"));
    eps.FillRect({10, 20, 30, 40});
    eps.SetDrawColor(14);
    EXPECT_EQ(eps.Body(), (std::vector<std::string>{"2.50 LW", "1.66 LW", "[21] LD",
                                                    "1000 1541    0.00 360.00 300 300 ARC",
                                                    "10 2000 0 0", "(x)", "TXT",
                                                    "10 2021 30 2001 PBR", "14 15 CD"}));
}

TEST(EpsFile, HeaderPrologAndTrailer)
{
    EpsFile eps;
    eps.SetFileName(QStringLiteral("/out/LVKPOL/AB12_POLAR.EPS"));
    // The bounding box is 2140 / 20 = 107 by 2041 / 20 = 102.05. The integer box gives 102 and the
    // hi-res box keeps 102.05.
    eps.SetSize(2140, 2041);
    // The values 10, 20, 30 and 40 are written divided by 100. A colour that was never set shows
    // up as zeros.
    eps.SetCustomColor(1, 10, 20, 30, 40);
    eps.SetFont(QStringLiteral("Helvetica"));
    eps.SetTextSize(100);
    // Setting the same font twice still lists Helvetica only once among the document fonts, after
    // Courier.
    eps.SetFont(QStringLiteral("Helvetica"));
    CollectingMessageSink sink;
    const std::vector<std::string> lines = Lines(eps.Contents(sink));
    ASSERT_GT(lines.size(), 300u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-2.0 EPSF-1.2");
    EXPECT_EQ(lines[1], "%%BoundingBox:0 0 107 102");
    EXPECT_EQ(lines[2], "%%HiResBoundingBox:    0.00     0.00   107.00   102.05");
    EXPECT_EQ(lines[4], "%%Title:/out/LVKPOL/AB12_POLAR.EPS");
    EXPECT_TRUE(lines[5].starts_with("%%CreationDate:"));
    EXPECT_TRUE(HasLine(lines, "2140 2041 0 0 2041 3 INXX"));
    EXPECT_TRUE(HasLine(lines, "[ 0.10  0.20  0.30  0.40] "));
    EXPECT_TRUE(HasLine(lines, "[ 0.00  0.00  0.00  0.00] "));
    EXPECT_TRUE(HasLine(lines, "100 0 /HelveticaGD TXS"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "%%+Helvetica"), 1);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()),
              (std::vector<std::string>{"TERM", "%%Trailer", "%%DocumentFonts: Courier", "%%+Helvetica",
                                        "end", "%%EOF"}));
    EXPECT_TRUE(sink.Messages.empty());
}

TEST(EpsFile, TextsAreEscapedWindows1252AndGreekComesFromSymbol)
{
    EXPECT_EQ(EpsString(QStringLiteral("(a) \\ b")), "(\\(a\\) \\\\ b)");
    // ä becomes byte E4 and € becomes byte 80, as in Windows-1252. The newline is written as octal
    // \012.
    EXPECT_EQ(EpsString(QStringLiteral("ä€\n")), std::string("(\xE4\x80\\012)"));
    EpsFile eps;
    eps.SetFont(QStringLiteral("Helvetica"));
    eps.Text(0, 0, QStringLiteral("η = 80 %"));
    // η is written as "h" in the Symbol font, the rest in HelveticaGD. Such mixed-font text ends
    // with TXTM instead of TXT.
    EXPECT_EQ(eps.Body().at(eps.Body().size() - 2), "[(h) /Symbol ( = 80 %) /HelveticaGD]");
    EXPECT_EQ(eps.Body().back(), "TXTM");
}

// Every sample, with a title that needs escaping, re-encoding and the Symbol font.
TEST(EpsPolarDiagram, GhostscriptRendersItInsideItsBoundingBox)
{
    // Every diagram text becomes this title, which needs escaping, Windows-1252 re-encoding and
    // the Symbol font. The lookup is cleared again at the end.
    SetDiagramMessageLookup([](const QString &, const QString &, const QString &) {
        return QStringLiteral("η (Zürich) \\ 5 €");
    });
    QTemporaryDir dir;
    PhotometricRecord records[] = {test::RotationalDirect(), test::QuadrantDirectIndirect(), test::Asymmetric(),
                        test::Indirect()};
    int n = 0;
    for (PhotometricRecord &record : records) {
        const QString file = dir.filePath(QStringLiteral("sample%1_POLAR.EPS").arg(++n));
        PolarSettings s;
        RecordingContext screen;
        Rect frame{0, 0, 8640, 6194};
        CollectingMessageSink sink;
        ASSERT_TRUE(DrawPolarEPS(record, screen, frame, file, s, frame, sink));
        // The rectangle passed in comes back set to kEpsFrame.
        EXPECT_EQ(frame, kEpsFrame);

        // Rendering to PNG proves the PostScript runs: the exit code must be zero and no "Error"
        // message may appear.
        const GhostscriptResult png = Ghostscript(QStringLiteral("png16m"), file, dir.filePath(QStringLiteral("out.png")));
        EXPECT_EQ(png.exitCode, 0) << png.output.toStdString();
        EXPECT_FALSE(png.output.contains("Error")) << png.output.toStdString();

        // The bbox device measures the actual ink, which must stay within the declared box of 0 0
        // 107 102.
        const GhostscriptResult bbox = Ghostscript(QStringLiteral("bbox"), file);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("%%BoundingBox: (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)"))
                .match(QString::fromLatin1(bbox.output));
        ASSERT_TRUE(m.hasMatch()) << bbox.output.toStdString();
        EXPECT_GE(m.captured(1).toInt(), 0);
        EXPECT_GE(m.captured(2).toInt(), 0);
        EXPECT_LE(m.captured(3).toInt(), 107);
        EXPECT_LE(m.captured(4).toInt(), 102);

        // txtwrite extracts the text as Unicode, so the title must survive re-encoding and the
        // Symbol font switch, alongside the axis labels.
        const QString text = QString::fromUtf8(Ghostscript(QStringLiteral("txtwrite"), file).output);
        for (const char *expected : {"η (Zürich) \\ 5 €", "C0-C180", "cd/klm", "0°"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_TRUE(bytes.contains("%%BoundingBox:0 0 107 102\r\n"));
        // A rotationally symmetric distribution shows one plane, without the dashed line.
        EXPECT_EQ(bytes.contains("[21] LD"), record.Isym != 1);
        EXPECT_EQ(bytes.contains("C90-C270"), record.Isym != 1);
    }
    SetDiagramMessageLookup({});
}

TEST(EpsPolarDiagram, UnwritableFileIsReported)
{
    PhotometricRecord record = test::RotationalDirect();
    PolarSettings s;
    RecordingContext screen;
    Rect frame;
    CollectingMessageSink sink;
    // The directory does not exist, so the write fails. Exactly one message is expected, and it
    // names the path.
    EXPECT_FALSE(DrawPolarEPS(record, screen, frame, QStringLiteral("/nonexistent/dir/X_POLAR.EPS"), s,
                              frame, sink));
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_NE(sink.Messages[0].text.find("/nonexistent/dir/X_POLAR.EPS"), std::string::npos);
}

}  // namespace
}  // namespace brisel
