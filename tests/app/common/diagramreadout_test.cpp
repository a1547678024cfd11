// The value under the mouse: each diagram reads it from what it draws. Checked against a cosine
// distribution, I(C, γ) = (300 + 100 cos C) cos γ cd/klm, whose intensities and illuminances
// (E = I cos γ / d², at 1000 lm and the maintenance factor) are known at any angle or floor point
// the readout names, and against the geometry of the readouts themselves (one centre with γ = 0
// straight down, axes linear in the pixels).
#include "app/common/diagramview.h"
#include "output/diagrams/intensitydiagrams.h"
#include "output/diagrams/planediagrams.h"
#include "photometry/record/evaluation.h"
#include "support/recordbuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace brisel {
namespace {

double Cos(double degrees)
{
    return std::cos(degrees * M_PI / 180);
}

double Intensity(double c, double gamma)
{
    return gamma < 90 ? (300 + 100 * Cos(c)) * Cos(gamma) : 0;
}

PhotometricRecord CosineRecord()
{
    PhotometricRecord record = test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 5, 180),
                                     [](float c, float g) { return float(Intensity(c, g)); });
    ComputeFlux(record);
    record.FindMaximum();
    return record;
}

// The numbers of a readout, in their order (either decimal separator).
std::vector<double> Numbers(const QString &text)
{
    std::vector<double> numbers;
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:[.,]\\d+)?"));
    for (const QRegularExpressionMatch &m : number.globalMatch(text))
        numbers.push_back(m.captured().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    return numbers;
}

struct Readouts : testing::Test {
    PhotometricRecord record = CosineRecord();
    DiagramView view;

    void Show(std::function<void(DeviceContext &, Rect &)> draw)
    {
        view.resize(900, 650);
        view.SetPageFollowsClient();
        view.SetPaintHandler([draw](DeviceContext &dc, const Rect &page) {
            Rect frame = page;
            draw(dc, frame);
        });
        view.show();
        view.grab();  // paints, leaving the readout
    }
    // Every readout of a grid of pixels, with its pixel.
    std::vector<std::pair<QPoint, std::vector<double>>> Grid(int step = 23)
    {
        std::vector<std::pair<QPoint, std::vector<double>>> found;
        for (int y = 0; y < view.height(); y += step)
            for (int x = 0; x < view.width(); x += step) {
                const QString text = view.ReadoutAt(QPointF(x, y));
                if (!text.isEmpty())
                    found.push_back({{x, y}, Numbers(text)});
            }
        return found;
    }
};

TEST_F(Readouts, PolarDiagramGivesEachDrawnPlaneAtTheAngleUnderTheMouse)
{
    PolarSettings settings;
    Show([&](DeviceContext &dc, Rect &frame) { DrawPolarDiagram(record, dc, frame, false, false, settings, frame); });
    const auto grid = Grid();
    ASSERT_GT(grid.size(), 100u);
    int left = 0, right = 0;
    for (const auto &[pixel, n] : grid) {
        ASSERT_EQ(n.size() % 2, 1u) << pixel.x() << "," << pixel.y();  // γ, then intensity and C per plane
        for (size_t k = 1; k + 1 < n.size(); k += 2) {
            EXPECT_NEAR(n[k], Intensity(n[k + 1], n[0]), 0.01 * Intensity(n[k + 1], 0) + 1) << "C" << n[k + 1] << " γ " << n[0];
            (n[k + 1] > 90 && n[k + 1] < 270 ? left : right) += 1;
        }
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    // The angles name one centre, with γ = 0 straight down: on a column d pixels right of the
    // centre, y − d / tan γ is the centre's height wherever it is read.
    int centreX = -1;
    for (int x = 0; x + 1 < view.width() && centreX < 0; ++x) {
        const std::vector<double> a = Numbers(view.ReadoutAt(QPointF(x, 550)));
        const std::vector<double> b = Numbers(view.ReadoutAt(QPointF(x + 1, 550)));
        if (a.size() > 2 && b.size() > 2 && a[2] != b[2])
            centreX = x;
    }
    ASSERT_GE(centreX, 0);
    const double d = 150;
    std::vector<double> centres;
    for (const double y : {350.0, 450.0, 550.0}) {
        const std::vector<double> n = Numbers(view.ReadoutAt(QPointF(centreX + d, y)));
        ASSERT_GT(n.size(), 2u);
        centres.push_back(y - d / std::tan(n[0] * M_PI / 180));
    }
    EXPECT_NEAR(centres[0], centres[1], 2.5);
    EXPECT_NEAR(centres[1], centres[2], 2.5);
}

TEST_F(Readouts, CartesianDiagramReadsTheAngleAxis)
{
    PolarSettings settings;
    Show([&](DeviceContext &dc, Rect &frame) { DrawCartesianDiagram(record, dc, frame, false, false, settings, frame); });
    const auto grid = Grid();
    ASSERT_GT(grid.size(), 100u);
    for (const auto &[pixel, n] : grid)
        for (size_t k = 1; k + 1 < n.size(); k += 2)
            EXPECT_NEAR(n[k], Intensity(n[k + 1], n[0]), 0.01 * Intensity(n[k + 1], 0) + 1) << "C" << n[k + 1] << " γ " << n[0];
    // γ grows linearly from the middle outwards.
    const double y = 300;
    const double g1 = Numbers(view.ReadoutAt(QPointF(500, y)))[0];
    const double g2 = Numbers(view.ReadoutAt(QPointF(600, y)))[0];
    const double g3 = Numbers(view.ReadoutAt(QPointF(700, y)))[0];
    EXPECT_NEAR(g3 - g2, g2 - g1, 0.25);
    EXPECT_GT(g2, g1);
}

// E at (x, y) on the floor h below a luminaire of the cosine distribution turned to o = 0.
double FloorIlluminance(double x, double y, double h, double maintenance)
{
    const double d = std::sqrt(x * x + y * y + h * h);
    const double gamma = std::acos(h / d) * 180 / M_PI;
    const double c = std::atan2(y, x) * 180 / M_PI;
    return Intensity(c, gamma) * h / d / (d * d) * maintenance;
}

TEST_F(Readouts, IsoluxDiagramGivesTheIlluminanceOfTheFloorPoint)
{
    IsoluxSettings settings;
    settings.mountingHeight = 3;
    settings.length = 16;
    settings.width = 12;
    Show([&](DeviceContext &dc, Rect &frame) { DrawIsoluxDiagram(record, dc, frame, false, false, settings, frame); });
    const auto grid = Grid();
    ASSERT_GT(grid.size(), 100u);
    for (const auto &[pixel, n] : grid) {
        ASSERT_EQ(n.size(), 3u);
        EXPECT_LE(std::fabs(n[0]), 8.0);
        EXPECT_LE(std::fabs(n[1]), 6.0);
        const double e = FloorIlluminance(n[0], n[1], 3, settings.maintenanceFactor);
        EXPECT_NEAR(n[2], e, 0.01 * e + 0.02) << n[0] << " " << n[1];
    }
}

TEST_F(Readouts, FloorCurvesGiveEachHeightAtTheFloorPosition)
{
    FloorCurveSettings settings;
    Show([&](DeviceContext &dc, Rect &frame) { DrawFloorCurves(record, dc, frame, false, false, settings, frame); });
    const auto grid = Grid();
    ASSERT_GT(grid.size(), 100u);
    for (const auto &[pixel, n] : grid) {
        ASSERT_EQ(n.size(), 7u);  // x, then E and h per height
        EXPECT_GE(n[0], settings.XMin);
        EXPECT_LE(n[0], settings.XMax);
        for (size_t k = 1; k < n.size(); k += 2) {
            const double e = FloorIlluminance(n[0], 0, n[k + 1], settings.maintenanceFactor);
            EXPECT_NEAR(n[k], e, 0.02 * e + 0.02) << "x " << n[0] << " h " << n[k + 1];
        }
    }
}

void Wheel(QWidget &widget, QPointF at, int delta)
{
    QWheelEvent event(at, widget.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(Readouts, WheelZoomsAboutTheMouseAndCtrlZeroGoesBack)
{
    PolarSettings settings;
    Show([&](DeviceContext &dc, Rect &frame) { DrawPolarDiagram(record, dc, frame, false, false, settings, frame); });
    const QPointF mouse(520, 480), elsewhere(300, 400);
    const QString under = view.ReadoutAt(mouse), beside = view.ReadoutAt(elsewhere);
    ASSERT_FALSE(under.isEmpty());
    Wheel(view, mouse, 240);
    view.grab();
    EXPECT_NEAR(view.Zoom(), 1.5625, 1e-9);
    EXPECT_EQ(view.ReadoutAt(mouse), under);  // the point under the mouse stays
    EXPECT_NE(view.ReadoutAt(elsewhere), beside);
    Wheel(view, mouse, -720);  // never smaller than the whole page
    EXPECT_EQ(view.Zoom(), 1.0);
    Wheel(view, mouse, 120);
    ASSERT_GT(view.Zoom(), 1.0);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(view.Zoom(), 1.0);
    Wheel(view, mouse, 120);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, mouse.toPoint());
    EXPECT_EQ(view.Zoom(), 1.0);
    view.grab();
    EXPECT_EQ(view.ReadoutAt(elsewhere), beside);
}

TEST_F(Readouts, CopyPutsSvgAndAnImageOnTheClipboard)
{
    IsoluxSettings settings;
    Show([&](DeviceContext &dc, Rect &frame) { DrawIsoluxDiagram(record, dc, frame, false, false, settings, frame); });
    QGuiApplication::clipboard()->clear();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("E / lx"));
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_NEAR(image.width(), 2 * view.width(), 2);
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2), image.pixel(1, 1));  // drawn, not blank
}

}  // namespace
}  // namespace brisel
