// The diagram settings dialog: every diagram kind with settings is changed through the
// "settings" command and drawn anew; "abort" restores the settings; no length, height, width,
// spacing, factor or distance field takes 0 or a negative value.
#include "app/guitest.h"

#include "app/common/diagramview.h"
#include "app/common/formwidgets.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "app/mainwindow/diagrampanel.h"
#include "app/mainwindow/diagramsettingscommand.h"
#include "calc/road/roadsurface.h"
#include "catalogue/settings/settingsstore.h"
#include "catalogue/settings/setupdata.h"
#include "output/diagrams/diagramkinds.h"
#include "photometry/record/photometricrecord.h"
#include "support/recordbuilder.h"
#include "translation/ui/dialogtool.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace brisel {
namespace {

// A rotationally symmetric downlight with a luminous area, so that every diagram (the cone and
// the UGR table too) can be drawn.
PhotometricRecord Downlight()
{
    // The lambda's second argument is used as an angle in degrees. Below 85 it gives 300·cos + 20
    // (320 at 0, about 72 at 80); from 85 on it gives a constant 5, so the curve drops sharply
    // just below the horizontal.
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) {
        return g < 85 ? 300.0f * std::cos(g * 3.14159265f / 180) + 20.0f : 5.0f;
    });
    // Length and width both get 600, so the luminous area is square.
    r.LuminousDims[dLength] = r.LuminousDims[dWidth] = 600;
    return r;
}

// Finds a child of the given type and object name. If it is missing, a non-fatal failure carrying
// the name is recorded and null is returned, so the report says which widget was not found.
template <class Widget> Widget *Child(QWidget *dialog, const QString &name)
{
    auto *widget = dialog->findChild<Widget *>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// Types into a number field as a user would.
void Type(QWidget *dialog, const QString &field, const char *text)
{
    // selectAll first, so the typed text replaces the field's whole contents rather than being
    // inserted into them, as when a user selects and retypes.
    auto *edit = Child<QDoubleSpinBox>(dialog, field);
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(text));
}

void Choose(QWidget *dialog, const QString &group, int item)
{
    // Clicks the item-th radio button under the named group box, in the order findChildren returns
    // them.
    Child<QGroupBox>(dialog, group)->findChildren<QRadioButton *>()[item]->click();
}

// The settings as the store writes them, every stored field.
QByteArray Stored(const SetupData &setup, const QString &path)
{
    // The old file is removed first, so the bytes read back come only from this write and not from
    // an earlier run.
    QFile::remove(path);
    EXPECT_TRUE(WriteSetupData(setup, path));
    // The whole file is returned, so comparing two results covers every field the store writes,
    // not only the fields a test names.
    return FileBytes(path);
}

// The dialog with the colour dialog and the printer's page answered by the test.
class TestDiagramSettingsDialog : public DiagramSettingsDialog {
public:
    using DiagramSettingsDialog::DiagramSettingsDialog;
    // Returned by the ChooseColor override, so a colour button takes this colour without opening a
    // colour dialog; a test compares it through BgrOf with the stored curve colour.
    QColor Colour{0x12, 0x34, 0x56};
    // The printable length the dialog is given in place of the printer's page. Tests change it
    // after construction to set the isolux length limit when print to scale is switched on.
    double AvailableCm = 10;

protected:
    std::optional<QColor> ChooseColor(const QColor &) override { return Colour; }
    double AvailablePrintLengthCm() const override { return AvailableCm; }
};

// record and setup are declared before page, so they are initialised before page is constructed
// from them; the declaration order must stay.
struct GraphDlgTest : testing::Test {
    LanguageFolder languages;
    PhotometricRecord record = Downlight();
    SetupData setup;
    DiagramPanel page{record, setup};
    // The settings file the command writes, inside the test's language folder, which tests read
    // back to check what was stored.
    QString settingsPath = languages.Path(QStringLiteral("config/BRSL32_2.ini"));

    // The diagram area once the planning aid (when shown) is computed.
    QImage Drawn()
    {
        // Waits up to 60 s. EXPECT rather than ASSERT, so a timeout is recorded and the grab is
        // still taken.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page.PlanningAidRunning(); }, 60000));
        // The area is grabbed as an image, so a before and after drawing can be compared pixel by
        // pixel.
        return page.Area()->grab().toImage();
    }
};

// For each kind with a tab and settings: reset the settings, switch to its tab, grab the drawing,
// run the settings command with a modal handler that applies one change and presses OK, then check
// the change in memory, in the file read back, and in a drawing that differs.
TEST_F(GraphDlgTest, EveryKindsSettingIsTakenAndTheDiagramDrawnWithIt)
{
    // Change works the open dialog; Changed is the predicate that the resulting settings must
    // satisfy.
    struct Case {
        std::function<void(DiagramSettingsDialog *)> Change;
        std::function<bool(const SetupData &)> Changed;
    };
    // maximumTaken requires both index 38 and the value 100000, so the dialog must store the value
    // belonging to the index, not only the index.
    const auto maximum = [](DiagramSettingsDialog *d) { Child<QComboBox>(d, "MaxCombo")->setCurrentIndex(38); };
    const auto maximumTaken = [](const SetupData &s) { return s.polar.scaleMaximumIndex == 38 && s.polar.scaleMaximum == 100000; };
    // Shared by both road kinds, which use the same width field.
    const auto roadWidth = [](DiagramSettingsDialog *d) { Type(d, "RdWidEdit", "14"); };
    const auto roadWidthTaken = [](const SetupData &s) { return s.roadCalculation.width == 14; };
    const auto heights = [](DiagramSettingsDialog *d) { Child<QComboBox>(d, "PlanHgtCombo")->setCurrentIndex(10); };
    // The planning aid's heights are its own: the floor curves keep theirs.
    const auto heightsTaken = [](const SetupData &s) {
        // Choice 10 must give a third planning-aid height of 18, while the floor curves still hold
        // choice 1 and a first height of 3.
        return s.planningAid.heightChoice == 10 && s.planningAid.mountingHeights[2] == 18 && s.floorCurves.heightChoice == 1 && s.floorCurves.mountingHeights[0] == 3;
    };
    // Keyed by kind. The ASSERT in the loop makes a kind with settings but no entry here fail
    // rather than be skipped. The isolux case also requires the road calculation's mounting height
    // to follow the isolux one.
    const std::map<DiagramKind, Case> cases = {
        {DiagramKind::Polar, {maximum, maximumTaken}},
        {DiagramKind::CatalogPolar, {maximum, maximumTaken}},
        {DiagramKind::Cartesian,
         {[](DiagramSettingsDialog *d) {
              // Range mode 1 is chosen first, and the predicate checks both the mode and the end
              // angle typed after it.
              Choose(d, "RangeGroup", 1);
              Type(d, "EndAngleEdit", "60");
          },
          [](const SetupData &s) { return s.polar.angleRangeMode == 1 && s.polar.endAngle == 60; }}},
        {DiagramKind::Isolux,
         {[](DiagramSettingsDialog *d) { Type(d, "HeightEdit", "3"); },
          [](const SetupData &s) { return s.isolux.mountingHeight == 3 && s.roadCalculation.mountingHeight == 3; }}},
        {DiagramKind::IntensityTable,
         {[](DiagramSettingsDialog *d) {
              // Index 3 must store a gamma step of 10; clicking the check box turns compact on
              // from the reset value.
              Child<QComboBox>(d, "GStepCombo")->setCurrentIndex(3);
              Child<QCheckBox>(d, "CompactCheck")->click();
          },
          [](const SetupData &s) { return s.intensityTable.userGammaStep == 10 && s.intensityTable.compact; }}},
        {DiagramKind::FloorIlluminance,
         {[](DiagramSettingsDialog *d) { Choose(d, "YScaleGroup", 1); },
          [](const SetupData &s) { return s.floorCurves.yAxisMode == 1; }}},
        {DiagramKind::Cone,
         {[](DiagramSettingsDialog *d) { Type(d, "DistEdit", "20"); }, [](const SetupData &s) { return s.cone.maximumDistance == 20; }}},
        {DiagramKind::RoadLuminance, {roadWidth, roadWidthTaken}},
        {DiagramKind::RoadIlluminance, {roadWidth, roadWidthTaken}},
        {DiagramKind::PlanningAidIlluminance, {heights, heightsTaken}},
        {DiagramKind::PlanningAidLuminance, {heights, heightsTaken}},
        {DiagramKind::Ugr,
         {[](DiagramSettingsDialog *d) { Choose(d, "UgrSpacingGroup", 1); },
          [](const SetupData &s) { return s.ugr.spacing == UgrSpacing::Full; }}},
    };
    // The panel is shown and told of the record before the loop, so every tab can draw.
    page.resize(800, 600);
    page.show();
    page.RecordChanged();
    // Rows without a tab, or whose tab has no settings, are skipped; the same filter is used in
    // OkWithoutAChangeChangesNothing.
    for (const DiagramKindRow &row : DiagramKindRows()) {
        const int tab = DiagramTabOf(row.kind);
        if (tab < 0 || !DiagramPanel::HasSettings(tab))
            continue;
        // cliName may be null; the tab caption names the kind in the trace then.
        SCOPED_TRACE(row.cliName ? row.cliName : row.tabCaption);
        ASSERT_TRUE(cases.count(row.kind)) << "a kind with settings needs its case";
        const Case &c = cases.at(row.kind);
        // Each kind starts from fresh settings, so a change left by an earlier case cannot satisfy
        // this case's predicate. The planning aid is marked stale so that it is computed again for
        // the before image.
        setup = SetupData{};
        page.MarkPlanningAidStale();
        page.Tabs()->setCurrentIndex(tab);
        const QImage before = Drawn();

        DiagramSettingsPage opened = DiagramSettingsPage::None;
        // The handler runs when the command opens the dialog modally. It records the page the
        // dialog opened on, which must be the row's settings page.
        WhenModal<DiagramSettingsDialog>([&](DiagramSettingsDialog *dialog) {
            opened = dialog->Page();
            c.Change(dialog);
            Child<QPushButton>(dialog, "OKBtn")->click();
        });
        // ASSERT, because nothing below means anything when the command reports failure.
        ASSERT_TRUE(RunDiagramSettingsCommand(page, setup, settingsPath));
        EXPECT_EQ(opened, row.settingsPage);
        EXPECT_TRUE(c.Changed(setup));
        // Reading the file back shows that the command stored the change, not only that it kept it
        // in memory.
        SetupData stored;
        ReadSetupData(stored, settingsPath);
        EXPECT_TRUE(c.Changed(stored));
        // A drawing equal to the one before means the diagram was not drawn with the new setting.
        EXPECT_NE(Drawn(), before);
    }
}

// The lighting class chosen for the planning aid is stored, marked in the diagram and shown
// again when the dialog reopens.
TEST_F(GraphDlgTest, PlanningAidClassIsStoredDrawnAndShownAgain)
{
    page.resize(800, 600);
    page.show();
    page.RecordChanged();
    // The planning aid's illuminance tab, whose dialog holds the class list.
    page.Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::PlanningAidIlluminance));
    const QImage before = Drawn();
    WhenModal<DiagramSettingsDialog>([](DiagramSettingsDialog *dialog) {
        auto *classes = Child<QComboBox>(dialog, "PlClassCombo");
        // With default settings no class is chosen, shown as "-".
        EXPECT_EQ(classes->currentText(), "-");
        classes->setCurrentIndex(classes->findText("P4"));
        Child<QPushButton>(dialog, "OKBtn")->click();
    });
    ASSERT_TRUE(RunDiagramSettingsCommand(page, setup, settingsPath));
    // The class is checked both in memory and as read back from the settings file.
    EXPECT_EQ(setup.planningAid.targetClass, "P4");
    SetupData stored;
    ReadSetupData(stored, settingsPath);
    EXPECT_EQ(stored.planningAid.targetClass, "P4");
    // The class is marked in the diagram, so the drawing must change.
    EXPECT_NE(Drawn(), before);
    // Opened a second time, the dialog must show the stored class.
    WhenModal<DiagramSettingsDialog>([](DiagramSettingsDialog *dialog) {
        EXPECT_EQ(Child<QComboBox>(dialog, "PlClassCombo")->currentText(), "P4");
        Child<QPushButton>(dialog, "OKBtn")->click();
    });
    ASSERT_TRUE(RunDiagramSettingsCommand(page, setup, settingsPath));
}

// "OK" without a change leaves every setting as it was on every page, an isolux area of 32 m
// printed to scale included. Without a printer the page is the default A4 landscape page:
// 1.2 x (210 + 4.2 - 13 - 18) mm = 22.0 cm, so 1 : 100 allows 21 m, lowered to even 20 m.
TEST_F(GraphDlgTest, OkWithoutAChangeChangesNothing)
{
    page.show();
    // Opens the dialog on every tab with settings, presses OK without a change, and runs the given
    // check after each page.
    const auto okOnEveryPage = [this](const std::function<void()> &after) {
        for (const DiagramKindRow &row : DiagramKindRows()) {
            const int tab = DiagramTabOf(row.kind);
            if (tab < 0 || !DiagramPanel::HasSettings(tab))
                continue;
            SCOPED_TRACE(row.tabCaption);
            page.Tabs()->setCurrentIndex(tab);
            WhenModal<DiagramSettingsDialog>([](DiagramSettingsDialog *dialog) { Child<QPushButton>(dialog, "OKBtn")->click(); });
            ASSERT_TRUE(RunDiagramSettingsCommand(page, setup, settingsPath));
            after();
        }
    };
    // Once round, so that the settings the pages share agree (each page writes its own to all).
    okOnEveryPage([] {});
    // Length 32 with width 24, at three quarters of the length, at scale index 1 (1 : 100), with
    // print to scale on, which is longer than the default page allows.
    setup.isolux.toScale = true;
    setup.isolux.length = 32;
    setup.isolux.width = 24;
    setup.isolux.scaleIndex = 1;
    setup.isolux.scale = 100;
    // Taken after the first round and the isolux edits, so every later OK must leave these exact
    // bytes.
    const QByteArray before = Stored(setup, languages.Path("before.ini"));
    okOnEveryPage([&] { EXPECT_EQ(Stored(setup, languages.Path("after.ini")), before); });
    // An installed printer's page decides the limit, so the worked 20 m holds only without one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "the page of the installed printer decides the length";
    // Built directly rather than through the command, so the fields can be worked without a modal
    // handler.
    DiagramSettingsDialog dialog(setup, DiagramKind::Isolux);
    // Opening the dialog keeps the stored 32 even though it is above the limit; only switching
    // scaling on applies the limit.
    EXPECT_EQ(Child<QSpinBox>(&dialog, "LengthEdit")->value(), 32);
    // Two clicks: off, then on again, which applies the page limit to the length and to the spin
    // box maximum.
    Child<QCheckBox>(&dialog, "ScaledCheck")->click();
    Child<QCheckBox>(&dialog, "ScaledCheck")->click();
    EXPECT_EQ(setup.isolux.length, 20);
    EXPECT_EQ(Child<QSpinBox>(&dialog, "LengthEdit")->maximum(), 20);
}

// "abort" after changes on every page leaves the settings as they were, to the last byte the
// store writes and in the ranges derived from them.
TEST_F(GraphDlgTest, AbortRestoresTheSettings)
{
    // Values other than the defaults, so the restore must bring back these values and not the
    // defaults.
    setup.polar.planeChoice = 2;
    setup.isolux.isoLineMode = 1;
    setup.isolux.isoLines = {1, 2, 4};
    // A copy to compare derived values with, apart from the stored bytes.
    const SetupData before = setup;
    const QByteArray stored = Stored(setup, languages.Path("before.ini"));
    // The default branch of the switch below handles RoadIlluminance.
    for (const DiagramKind kind :
         {DiagramKind::Polar, DiagramKind::Isolux, DiagramKind::IntensityTable, DiagramKind::FloorIlluminance,
          DiagramKind::PlanningAidIlluminance, DiagramKind::Cone, DiagramKind::RoadIlluminance, DiagramKind::Ugr}) {
        SCOPED_TRACE(DiagramKindRowOf(kind).tabCaption);
        // Fields write into setup as they change; the check before Abort shows that the changes
        // really reached setup.
        TestDiagramSettingsDialog dialog(setup, kind);
        // Changes made on every page: a colour button (answered by the fixed test colour), the
        // frame box and curve mode 1.
        Child<QPushButton>(&dialog, "Color2Btn")->click();
        Child<QCheckBox>(&dialog, "FrameCheck")->click();
        Choose(&dialog, "CurveGroup", 1);
        switch (kind) {
        case DiagramKind::Polar:
            // With plane choice 2 the list is shown; item 3 is checked, then Back is pressed and
            // the maximum changed.
            Child<QListWidget>(&dialog, "PlanesList")->item(3)->setCheckState(Qt::Checked);
            Child<QPushButton>(&dialog, "BackBtn")->click();
            Child<QComboBox>(&dialog, "MaxCombo")->setCurrentIndex(5);
            break;
        case DiagramKind::Isolux:
            // One more iso line checked, a factor typed and the file-tilt box toggled.
            Child<QListWidget>(&dialog, "IsoList")->item(12)->setCheckState(Qt::Checked);
            Type(&dialog, "IsoFactorEdit", "0.5");
            Child<QCheckBox>(&dialog, "IsoFileTiltCheck")->click();
            break;
        case DiagramKind::IntensityTable: Child<QCheckBox>(&dialog, "AutoCheck")->click(); break;
        case DiagramKind::FloorIlluminance: Child<QComboBox>(&dialog, "XRangeCombo")->setCurrentIndex(6); break;
        case DiagramKind::PlanningAidIlluminance:
            Child<QComboBox>(&dialog, "SpacingCombo")->setCurrentIndex(4);
            Child<QCheckBox>(&dialog, "PlCenterCheck")->click();
            Child<QComboBox>(&dialog, "PlSurfCombo")->setCurrentIndex(5);
            break;
        case DiagramKind::Cone: Child<QPushButton>(&dialog, "Cone2Btn")->click(); break;
        case DiagramKind::Ugr: Choose(&dialog, "UgrSpacingGroup", 1); break;
        // RoadIlluminance: a road distance of 40 typed.
        default: Type(&dialog, "RdDistEdit", "40"); break;
        }
        // Must differ, or the Abort check below would pass without any restore.
        EXPECT_NE(Stored(setup, languages.Path("changed.ini")), stored);
        Child<QPushButton>(&dialog, "AbortBtn")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // After Abort the written bytes must equal those from before every change.
        EXPECT_EQ(Stored(setup, languages.Path("after.ini")), stored);
        // XMax and the planning aid's spacing range are derived from the settings and are checked
        // on their own.
        EXPECT_EQ(setup.floorCurves.XMax, before.floorCurves.XMax);
        EXPECT_EQ(setup.planningAid.SpacingStart, before.planningAid.SpacingStart);
        EXPECT_EQ(setup.planningAid.SpacingEnd, before.planningAid.SpacingEnd);
    }
}

// The settings that a 0 would turn into a division by zero, by name, when not above 0.
QStringList NotPositive(const SetupData &s)
{
    // Each pair is a label and a value; the labels only name a failing value in the test's output.
    const std::pair<const char *, double> values[] = {
        {"ISOL1.FL", s.isolux.length},         {"ISOL1.LPZ", s.isolux.mountingHeight},         {"ISOL1.VF", s.isolux.maintenanceFactor},
        {"BBK1.H1", s.floorCurves.mountingHeights[0]},         {"BBK1.H2", s.floorCurves.mountingHeights[1]},           {"BBK1.H3", s.floorCurves.mountingHeights[2]},
        {"BBK1.vFact", s.floorCurves.maintenanceFactor},     {"PLDIAG.W1", s.planningAid.roadWidths[0]},       {"PLDIAG.W2", s.planningAid.roadWidths[1]},
        {"PLDIAG.W3", s.planningAid.roadWidths[2]},     {"PLDIAG.q0", s.planningAid.q0},         {"PLDIAG.WIDStart", s.planningAid.spacingRangeStart},
        {"SGLCALC.LHGT", s.roadCalculation.mountingHeight}, {"SGLCALC.FWID", s.roadCalculation.width},   {"SGLCALC.FLEN", s.roadCalculation.spacing},
        {"SGLCALC.q0", s.roadCalculation.q0},     {"SGLCALC.vFact", s.roadCalculation.maintenanceFactor}, {"KEGEL.MDIST", s.cone.maximumDistance}};
    QStringList names;
    for (const auto &[name, value] : values)
        if (!(value > 0))
            names << QLatin1String(name);
    // An empty list means every listed value is above 0.
    return names;
}

// Every field of a length, height, width, spacing, distance, factor or q0 refuses 0 and negative
// values; the fields changed only by spin buttons stop above 0.
TEST_F(GraphDlgTest, NoLengthHeightSpacingOrFactorTakesZeroOrLess)
{
    // The number fields to try, grouped by the dialog kind that shows them.
    const std::pair<DiagramKind, std::vector<const char *>> fields[] = {
        {DiagramKind::Isolux, {"HeightEdit", "IsoFactorEdit"}},
        {DiagramKind::FloorIlluminance, {"FloorH1Edit", "FloorH2Edit", "FloorH3Edit", "FloorFactorEdit"}},
        {DiagramKind::PlanningAidIlluminance,
         {"PlanH1Edit", "PlanH2Edit", "PlanH3Edit", "B1Edit", "B2Edit", "B3Edit", "PlQ0Edit", "PlFactorEdit"}},
        {DiagramKind::RoadIlluminance, {"RdHgtEdit", "RdWidEdit", "RdDistEdit", "RdQ0Edit", "RdFactorEdit"}},
        {DiagramKind::Cone, {"DistEdit"}},
    };
    // Free choices, so the height and width fields are enabled, which the loop asserts.
    setup.floorCurves.heightChoice = 11;  // free heights
    setup.planningAid.heightChoice = 11;
    setup.planningAid.widthChoice = 3;  // free widths
    for (const auto &[kind, names] : fields) {
        TestDiagramSettingsDialog dialog(setup, kind);
        // Shown so that the fields take key clicks and focus events as on screen.
        dialog.show();
        for (const char *name : names) {
            SCOPED_TRACE(name);
            auto *field = Child<QDoubleSpinBox>(&dialog, name);
            ASSERT_TRUE(field->isEnabled());
            EXPECT_GT(field->minimum(), 0);
            // Zero spelled two ways, plus -1 and a negative zero.
            for (const char *typed : {"0", "0.00", "-1", "-0"}) {
                Type(&dialog, name, typed);
                // Leaving the field makes the spin box fix up its text, as when a user tabs away.
                QFocusEvent leave(QEvent::FocusOut);
                QApplication::sendEvent(field, &leave);
                EXPECT_GT(field->value(), 0) << typed;
            }
        }
        // The setup written while typing must hold no value that is 0 or less.
        EXPECT_EQ(NotPositive(setup), QStringList());
        // Rejected, so the next kind starts from the setup as typed so far.
        dialog.reject();
    }

    // A 0 or less stored by an older or hand-edited settings file is mended when the dialog opens.
    SetupData old;
    // Values of 0 and below, as a settings file could hold them.
    old.isolux.length = 0;
    old.isolux.mountingHeight = 0;
    old.roadCalculation.width = 0;
    old.roadCalculation.maintenanceFactor = -1;
    old.cone.maximumDistance = -5;
    for (const DiagramKind kind : {DiagramKind::Isolux, DiagramKind::RoadIlluminance, DiagramKind::Cone})
        TestDiagramSettingsDialog(old, kind).accept();
    EXPECT_EQ(NotPositive(old), QStringList());

    // The isolux length and the start of a free spacing range move by their spin buttons only.
    setup.isolux.length = 4;
    setup.planningAid.rangeIndex = 4;
    setup.planningAid.spacingRangeStart = 7;
    TestDiagramSettingsDialog isolux(setup, DiagramKind::Isolux);
    auto *length = Child<QSpinBox>(&isolux, "LengthEdit");
    // Five steps down from 4 stop at 2. The width follows at three quarters of the length, 2 →
    // 1.5.
    for (int step = 0; step < 5; ++step)
        length->stepDown();
    EXPECT_EQ(setup.isolux.length, 2);
    EXPECT_EQ(setup.isolux.width, 1.5);
    TestDiagramSettingsDialog planning(setup, DiagramKind::PlanningAidIlluminance);
    auto *start = Child<QSpinBox>(&planning, "StartEdit");
    // Thirty presses up from 7 end at 97.
    for (int press = 0; press < 30; ++press)
        QTest::keyClick(start, Qt::Key_Up);
    EXPECT_EQ(start->value(), 97);  // the first value of 95 or more
    // Thirty presses down end at 2, and the setup's start follows.
    for (int press = 0; press < 30; ++press)
        QTest::keyClick(start, Qt::Key_Down);
    EXPECT_EQ(start->value(), 2);  // the first value of 6 or less
    EXPECT_EQ(setup.planningAid.spacingRangeStart, 2);
    // The end derived from the start must follow the start as well.
    EXPECT_EQ(setup.planningAid.SpacingEnd, 22);
    EXPECT_EQ(NotPositive(setup), QStringList());
}

// The plane list holds at most four planes; an adjustable mode starts from C0 and C90.
TEST_F(GraphDlgTest, PolarPlanes)
{
    // Choice 0 with a single stored plane at 45.
    setup.polar.planeChoice = 0;
    setup.polar.planes = {45};
    TestDiagramSettingsDialog dialog(setup, DiagramKind::Polar);
    auto *list = Child<QListWidget>(&dialog, "PlanesList");
    // In choice 0 no plane list is shown.
    EXPECT_TRUE(list->isHidden());
    // Choice 2 shows the list and replaces the stored planes with C0 and C90.
    Choose(&dialog, "PlanesGroup", 2);
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(setup.polar.planes, (std::vector<float>{0, 90}));
    // Twelve items, each pairing a plane with the one opposite it (15 with 195), so item 6 is C90
    // and is checked.
    ASSERT_EQ(list->count(), 12);
    EXPECT_EQ(list->item(1)->text(), "C  15 / C 195");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(6)->checkState(), Qt::Checked);
    // With items 0 and 6 checked, items 1 and 2 make four planes. Item 3 would be a fifth, so it
    // stays unchecked.
    for (const int item : {1, 2, 3})
        list->item(item)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);
    // Planes are stored in the order they were checked, after C0 and C90.
    EXPECT_EQ(setup.polar.planes, (std::vector<float>{0, 90, 15, 30}));
    list->item(0)->setCheckState(Qt::Unchecked);
    // Unchecking removes the plane and keeps the order of the rest.
    EXPECT_EQ(setup.polar.planes, (std::vector<float>{90, 15, 30}));
    // Choice 3 builds an 18-item list and again starts from C0 and C90.
    Choose(&dialog, "PlanesGroup", 3);
    EXPECT_EQ(list->count(), 18);
    EXPECT_EQ(setup.polar.planes, (std::vector<float>{0, 90}));
    // Choice 1 hides the list but keeps the planes as they were.
    Choose(&dialog, "PlanesGroup", 1);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(setup.polar.planes, (std::vector<float>{0, 90}));
}

// The mounting heights shown are those the diagram is computed with: heights that differ from
// the stored choice's entry are shown as free entry.
TEST_F(GraphDlgTest, TheHeightsShownAreThoseComputedWith)
{
    const struct {
        int choice;
        double heights[3];
        const char *shown;
    } cases[] = {
        {6, {5, 6, 7}, "user defined"},  // the new settings: the list's entry 6 is 5 / 6.5 / 8 m
        {8, {8, 9, 10}, "8 / 9 / 10 m"},
    };
    for (const auto &c : cases) {
        setup.planningAid.heightChoice = c.choice;
        // All three heights are copied into setup before the dialog opens.
        std::copy(std::begin(c.heights), std::end(c.heights), setup.planningAid.mountingHeights);
        TestDiagramSettingsDialog dialog(setup, DiagramKind::PlanningAidIlluminance);
        // The combo shows the stored choice's entry only when the heights match it; otherwise it
        // shows free entry.
        EXPECT_EQ(Child<QComboBox>(&dialog, "PlanHgtCombo")->currentText(), c.shown);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Child<QDoubleSpinBox>(&dialog, QStringLiteral("PlanH%1Edit").arg(i + 1))->value(), c.heights[i]);
    }
}

// The curve mode, the curve colours and the mounting heights of a page are its diagram's own.
TEST_F(GraphDlgTest, CurvesAndHeightsOfAPageAreItsOwn)
{
    // All three sections start at curve style 1, so a change of the planning aid's style cannot
    // leak into them unnoticed.
    setup.polar.curveStyle = setup.floorCurves.curveStyle = setup.planningAid.curveStyle = 1;
    const SetupData before = setup;
    TestDiagramSettingsDialog dialog(setup, DiagramKind::PlanningAidIlluminance);
    // Each of these changes is made on the planning-aid page only.
    Choose(&dialog, "CurveGroup", 0);
    Child<QPushButton>(&dialog, "Color1Btn")->click();
    Child<QComboBox>(&dialog, "PlanHgtCombo")->setCurrentIndex(8);
    EXPECT_EQ(setup.planningAid.curveStyle, 0);
    EXPECT_EQ(setup.planningAid.curveColours[0], BgrOf(dialog.Colour));
    EXPECT_EQ(setup.planningAid.mountingHeights[0], 8);
    // The other sections must keep their style, colour and heights.
    EXPECT_EQ(setup.polar.curveStyle, 1);
    EXPECT_EQ(setup.floorCurves.curveStyle, 1);
    EXPECT_EQ(setup.polar.curveColours[0], before.polar.curveColours[0]);
    EXPECT_EQ(setup.floorCurves.curveColours[0], before.floorCurves.curveColours[0]);
    EXPECT_EQ(setup.floorCurves.heightChoice, before.floorCurves.heightChoice);
    EXPECT_EQ(setup.floorCurves.mountingHeights[0], before.floorCurves.mountingHeights[0]);
}

// Translated with every shipped form-text file, the road-surface lists name the surfaces they
// select: the language files translate the entries by position.
TEST_F(GraphDlgTest, TheRoadSurfaceListsNameTheSurfacesTheySelectInEveryLanguage)
{
    // Suffixes appended to the form-text file name, one for each shipped language.
    for (const char *language : {"E", "G", "F", "N", "S"}) {
        SCOPED_TRACE(language);
        // New dialogs for each language, so each translation starts from the untranslated texts.
        TestDiagramSettingsDialog planning(setup, DiagramKind::PlanningAidIlluminance), road(setup, DiagramKind::RoadLuminance);
        for (QWidget *dialog : {static_cast<QWidget *>(&planning), static_cast<QWidget *>(&road)}) {
            TranslateForm(QStringLiteral(BRISEL_SOURCE_DIR "/resources/KVRLANG.BR") + QLatin1String(language), dialog);
            for (const char *list : {"PlSurfCombo", "RdSurfCombo"}) {
                auto *combo = dialog->findChild<QComboBox *>(QLatin1String(list));
                // Each dialog holds only one of the two lists; the other is skipped.
                if (!combo)
                    continue;
                // The sizes must match before items are compared by index.
                ASSERT_EQ(combo->count(), int(kRoadSurfaceChoices.size())) << list;
                for (int i = 0; i < combo->count(); ++i)
                    EXPECT_EQ(combo->itemText(i).toStdString(), RoadSurfaceName(kRoadSurfaceChoices[std::size_t(i)]))
                        << list << " " << i;
            }
        }
    }
}

// Rules of single fields: shared settings, the print-to-scale length limit, the table steps.
TEST_F(GraphDlgTest, FieldsWriteWhatTheyShare)
{
    {
        TestDiagramSettingsDialog dialog(setup, DiagramKind::FloorIlluminance);
        // One factor field writes the maintenance factor of all four sections.
        Type(&dialog, "FloorFactorEdit", "0.65");
        EXPECT_EQ(setup.isolux.maintenanceFactor, 0.65);
        EXPECT_EQ(setup.floorCurves.maintenanceFactor, 0.65);
        EXPECT_EQ(setup.planningAid.maintenanceFactor, 0.65);
        EXPECT_EQ(setup.roadCalculation.maintenanceFactor, 0.65);
        // Off then on: the file tilt is on, so the isolux tilt field is disabled and the road
        // calculation uses the file's tilt too.
        Child<QCheckBox>(&dialog, "FloorFileTiltCheck")->setChecked(false);
        Child<QCheckBox>(&dialog, "FloorFileTiltCheck")->setChecked(true);
        EXPECT_FALSE(Child<QWidget>(&dialog, "IsoTiltEdit")->isEnabled());
        EXPECT_TRUE(setup.roadCalculation.useFileTilt);
    }
    {
        // Not to scale, with 20 m at 1 : 100.
        setup.isolux.toScale = false;
        setup.isolux.length = 20;
        setup.isolux.scaleIndex = 1;
        setup.isolux.scale = 100;
        TestDiagramSettingsDialog dialog(setup, DiagramKind::Isolux);
        // Set after construction; it is read when scaling is switched on.
        dialog.AvailableCm = 15;
        // Without scaling the length is limited only by 9999.
        EXPECT_EQ(Child<QSpinBox>(&dialog, "LengthEdit")->maximum(), 9999);
        // With 15 cm at 1 : 100 the length is lowered to 14, the width follows at three quarters
        // (10.5), and 14 becomes the maximum.
        Child<QCheckBox>(&dialog, "ScaledCheck")->click();
        EXPECT_EQ(setup.isolux.length, 14);
        EXPECT_EQ(setup.isolux.width, 10.5);
        EXPECT_EQ(Child<QSpinBox>(&dialog, "LengthEdit")->maximum(), 14);
        Child<QComboBox>(&dialog, "ScaleCombo")->setCurrentIndex(0);  // 1 : 50 on 15 cm: 7, made even
        EXPECT_EQ(setup.isolux.length, 6);
        EXPECT_EQ(setup.isolux.scale, 50);
        Child<QCheckBox>(&dialog, "ScaledCheck")->click();
        // Scaling off lifts the limit again.
        EXPECT_EQ(Child<QSpinBox>(&dialog, "LengthEdit")->maximum(), 9999);
    }
    {
        // A stored step of 0.
        setup.intensityTable.userGammaStep = 0;
        TestDiagramSettingsDialog dialog(setup, DiagramKind::IntensityTable);
        auto *gamma = Child<QComboBox>(&dialog, "GStepCombo");
        EXPECT_EQ(gamma->currentIndex(), 4);  // "wie LVK"
        gamma->setCurrentIndex(0);
        gamma->setCurrentIndex(4);
        // Chosen again, the entry that was shown for 0 stores 99.
        EXPECT_EQ(setup.intensityTable.userGammaStep, 99);
        // Automatic off gives grid mode 1; index 2 gives a C step of 30 and a last C of 330, that
        // is 360 − 30.
        Child<QCheckBox>(&dialog, "AutoCheck")->click();
        Child<QComboBox>(&dialog, "CStepCombo")->setCurrentIndex(2);
        EXPECT_EQ(setup.intensityTable.gridMode, 1);
        EXPECT_EQ(setup.intensityTable.cStep, 30);
        EXPECT_EQ(setup.intensityTable.lastC, 330);
    }
    {
        // The surfaces with tables are offered, C1 and C2 among them; a stored N class has none
        // and shows R3, by which it is calculated.
        setup.roadCalculation.surface = setup.planningAid.surface = 6;
        // Stored surface 6 is not offered in the list, so the list shows R 3.
        TestDiagramSettingsDialog dialog(setup, DiagramKind::RoadIlluminance);
        auto *surface = Child<QComboBox>(&dialog, "RdSurfCombo");
        QStringList offered;
        for (int i = 0; i < surface->count(); ++i)
            offered << surface->itemText(i);
        EXPECT_EQ(offered, QStringList({"R 1", "R 2", "R 3", "R 4", "C 1", "C 2"}));
        EXPECT_EQ(surface->currentText(), "R 3");
        // Index 5, C 2, stores 10 in both the road calculation and the planning aid.
        surface->setCurrentIndex(5);
        EXPECT_EQ(setup.roadCalculation.surface, 10);
        EXPECT_EQ(setup.planningAid.surface, 10);
        // Choosing R 1 stores surface 1 and sets q0 to 0.10 both in setup and in the q0 field.
        surface->setCurrentIndex(0);
        EXPECT_EQ(setup.planningAid.surface, 1);
        EXPECT_EQ(setup.planningAid.q0, 0.10);
        EXPECT_EQ(Child<QDoubleSpinBox>(&dialog, "RdQ0Edit")->value(), 0.10);
        // A luminaire set back behind the kerb has a negative overhang.
        Child<QDoubleSpinBox>(&dialog, "RdOvrEdit")->setValue(-2.5);
        // The overhang, including a negative one, goes into both sections.
        EXPECT_EQ(setup.roadCalculation.overhang, -2.5);
        EXPECT_EQ(setup.planningAid.overhang, -2.5);
        // Centred turns off the arrangement group but leaves the twin box enabled.
        Child<QCheckBox>(&dialog, "RdCenterCheck")->click();
        EXPECT_TRUE(setup.planningAid.centred);
        EXPECT_FALSE(Child<QWidget>(&dialog, "RdArrGroup")->isEnabled());
        EXPECT_TRUE(Child<QWidget>(&dialog, "RdTwinCheck")->isEnabled());
        // The calculation standard and its lanes go into both road sections.
        EXPECT_FALSE(Child<QWidget>(&dialog, "RdLanesEdit")->isEnabled());
        // Index 1 is EN 13201, stored in both sections.
        Child<QComboBox>(&dialog, "RdStandardCombo")->setCurrentIndex(1);
        EXPECT_EQ(setup.roadCalculation.standard, kRoadStandardEn13201);
        EXPECT_EQ(setup.planningAid.standard, kRoadStandardEn13201);
        EXPECT_TRUE(Child<QWidget>(&dialog, "RdLanesEdit")->isEnabled());
        Child<QDoubleSpinBox>(&dialog, "RdLanesEdit")->setValue(3);
        EXPECT_EQ(setup.roadCalculation.lanes, 3);
        EXPECT_EQ(setup.planningAid.lanes, 3);
    }
}

}  // namespace
}  // namespace brisel
