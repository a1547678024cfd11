// The pages of road lighting: planning aid and road calculation.
#include "app/common/formwidgets.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "calc/road/roadsurface.h"
#include "catalogue/settings/settingranges.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/settings/sharedsettings.h"
#include "translation/ui/textslots.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <algorithm>
#include <iterator>

namespace brisel {

namespace {

// The road-width choices W1 / W2 / W3 in m; the entry after them is free entry.
constexpr double kWidths[][3] = {{5, 6, 7}, {6, 7.5, 10}, {6, 8, 10}};
// Count of the fixed width triples. Index kFreeWidths is the "frei einstellbar" entry added last
// in PlanningPage.
constexpr int kFreeWidths = int(std::size(kWidths));
// The first four spacing entries are fixed ranges from PlanningAidSpacing; index 4 is the 20 m
// range with a free start.
constexpr int kFreeSpacing = 4;

// Two columns of label, field and unit.
std::pair<QGridLayout *, QGridLayout *> TwoColumns(QWidget *page)
{
    // The page gets a horizontal layout with two host widgets, each carrying a grid. The grids are
    // returned left first.
    auto *columns = new QHBoxLayout(page);
    QGridLayout *sides[2];
    for (QGridLayout *&side : sides) {
        auto *host = new QWidget(page);
        side = new QGridLayout(host);
        columns->addWidget(host);
    }
    return {sides[0], sides[1]};
}

}  // namespace

// Arrangement, surface, q0, overhang, centred and twin luminaire: shared by both road pages.
void DiagramSettingsDialog::Road(QGridLayout *grid, int row, const QString &prefix, RoadRows &rows)
{
    // The shared rows take grid rows `row` to row+8, so each caller places its next rows at row+9
    // or later.
    QWidget *page = grid->parentWidget();
    rows.ArrangementBox =
        Named(new QGroupBox(QStringLiteral("Leuchtenanordnung"), page), prefix + QStringLiteral("ArrGroup"));
    // Button ids 0 to 2 are one-sided, opposite and staggered; the id goes to Shared as the
    // arrangement.
    rows.Arrangement = Choice(
        rows.ArrangementBox,
        {QStringLiteral("einseitig"), QStringLiteral("zweiseitig gegenüber"), QStringLiteral("zweiseitig versetzt")},
        [this](int mode) { Shared(SharedSetting::Arrangement, mode); });
    grid->addWidget(rows.ArrangementBox, row, 0, 1, 3);
    // Only the surfaces whose tables the program has are offered.
    QStringList surfaces;
    // The list follows the order of kRoadSurfaceChoices, so the callback and FillRoadRows map
    // indices to surfaces and back through that array.
    for (const int surface : kRoadSurfaceChoices)
        surfaces << QString::fromStdString(RoadSurfaceName(surface));
    rows.Surface = List(grid, row + 1, prefix + QStringLiteral("Surf"), QStringLiteral("Straßenbelag"), surfaces,
                        [this, &rows](int index) {
                            // After the surface goes to Shared, the q0 field is refreshed from
                            // mSetup.roadCalculation.q0. Signals are blocked so the refresh does
                            // not go back to Shared as a q0 edit.
                            Shared(SharedSetting::RoadSurface, kRoadSurfaceChoices[std::size_t(index)]);
                            const QSignalBlocker blocker(rows.Q0);
                            rows.Q0->setValue(mSetup.roadCalculation.q0);
                        });
    rows.Q0 = Number(grid, row + 2, prefix + QStringLiteral("Q0"), QStringLiteral("q0"), {}, 0.01, 9.99, 2,
                     [this](double q0) { Shared(SharedSetting::Q0, q0); });
    // The overhang is limited to kOverhangRange with two decimals.
    rows.Overhang = Number(grid, row + 3, prefix + QStringLiteral("Ovr"), QStringLiteral("Lichtpunktüberhang / m"), {},
                           kOverhangRange.low, kOverhangRange.high, 2,
                           [this](double metres) { Shared(SharedSetting::Overhang, metres); });
    // Gated by mReady, so setting the stored state while filling neither writes to Shared nor
    // changes the other rows; FillRoadRows calls CentredChanged itself.
    rows.Centred =
        Check(prefix + QStringLiteral("CenterCheck"), QStringLiteral("mittig"), page, [this, &rows](bool on) {
            if (!mReady)
                return;
            Shared(SharedSetting::Centred, on);
            CentredChanged(rows, on);
        });
    grid->addWidget(rows.Centred, row + 4, 0, 1, 3);
    // Not gated by mReady: the distance field's enabling always follows the twin box.
    rows.Twin =
        Check(prefix + QStringLiteral("TwinCheck"), QStringLiteral("Doppelleuchte"), page, [this, &rows](bool on) {
            Shared(SharedSetting::Twin, on);
            rows.TwinDistance->setEnabled(on);
        });
    grid->addWidget(rows.Twin, row + 5, 0, 1, 3);
    rows.TwinDistance = Number(grid, row + 6, prefix + QStringLiteral("Twin"), QStringLiteral("Abstand Leuchte-Mast"),
                               QStringLiteral("m"), 0, 9.99, 2,
                               [this](double metres) { Shared(SharedSetting::TwinDistance, metres); });
    // The calculation standard; EN 13201-3 observes each of its lanes.
    rows.Standard = List(grid, row + 7, prefix + QStringLiteral("Standard"), QStringLiteral("Berechnung nach"),
                         {QStringLiteral("DIN 5044"), QStringLiteral("EN 13201-3")}, [this, &rows](int index) {
                             Shared(SharedSetting::RoadStandard, index);
                             // Lanes is created after this list, so the callback checks it for
                             // null. The lane count is editable only under EN 13201-3.
                             if (rows.Lanes)
                                 rows.Lanes->setEnabled(index == kRoadStandardEn13201);
                         });
    // Whole lane counts from 1 to kRoadMaxLanes.
    rows.Lanes = Number(grid, row + 8, prefix + QStringLiteral("Lanes"), QStringLiteral("Fahrstreifen"), {}, 1,
                        kRoadMaxLanes, 0, [this](double lanes) { Shared(SharedSetting::Lanes, lanes); });
}

// A centred luminaire stands on one side and has no overhang; only it may be a twin luminaire.
void DiagramSettingsDialog::CentredChanged(const RoadRows &rows, bool centred)
{
    // Centring forces the one-sided arrangement (id 0). The arrangement group and the overhang are
    // then locked, and only the twin option is open.
    if (centred)
        rows.Arrangement->button(0)->setChecked(true);
    rows.ArrangementBox->setEnabled(!centred);
    rows.Overhang->setEnabled(!centred);
    rows.Twin->setEnabled(centred);
    rows.TwinDistance->setEnabled(centred && (mReady || rows.Twin->isChecked()));
}

// Both PlanningAidSettings and RoadCalcSettings are filled through this, so each needs the same
// road members.
template <class Section> void DiagramSettingsDialog::FillRoadRows(const RoadRows &rows, const Section &s)
{
    // A stored surface without a table (N1-N4) is calculated as R3, and shown so.
    auto chosen = std::find(kRoadSurfaceChoices.begin(), kRoadSurfaceChoices.end(), s.surface);
    if (chosen == kRoadSurfaceChoices.end())
        chosen = std::find(kRoadSurfaceChoices.begin(), kRoadSurfaceChoices.end(), kRoadSurfaceR3);
    // chosen points either at the stored surface or at R3, so the index is always within the list.
    rows.Surface->setCurrentIndex(int(chosen - kRoadSurfaceChoices.begin()));
    Show(rows.Q0, s.q0);
    Show(rows.Overhang, s.overhang);
    if (QAbstractButton *button = rows.Arrangement->button(s.arrangement))
        button->setChecked(true);
    // Twin is set before CentredChanged runs, because that call reads the twin box to decide the
    // distance field's enabling.
    rows.Twin->setChecked(s.twinLuminaire);
    Show(rows.TwinDistance, s.twinDistance);
    rows.Centred->setChecked(s.centred);
    CentredChanged(rows, s.centred);
    const bool en13201 = s.standard == kRoadStandardEn13201;
    // Any stored standard other than EN 13201-3 is shown as DIN 5044.
    rows.Standard->setCurrentIndex(en13201 ? 1 : 0);
    Show(rows.Lanes, s.lanes);
    rows.Lanes->setEnabled(en13201);
}

// Planning aid page (PLDIAG).

QWidget *DiagramSettingsDialog::PlanningPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("PlanningPage"));
    const auto [left, right] = TwoColumns(page);
    PlanningAidSettings &a = mSetup.planningAid;

    // The shared road rows take left rows 0 to 8, so the aiming rows start at 9.
    Road(left, 0, QStringLiteral("Pl"), mPlanRoad);
    mPlanAiming = Aiming(left, 9, QStringLiteral("Pl"),
                         {"Verminderungsfaktor", "Anstellwinkel", "Schwenkwinkel", "Orientierung",
                          "Anstellwinkel aus EULUM-DAT verwenden"});
    left->setRowStretch(14, 1);

    auto *shows = Named(new QGroupBox(QStringLiteral("Diagrammanzeige für"), right->parentWidget()),
                        QStringLiteral("PlShowGroup"));
    // Variable height means three heights and one width; variable width means one height and three
    // widths. Gated by mReady so that filling the dialog leaves both counts untouched.
    mPlanShows = Choice(shows, {QStringLiteral("variable Montagehöhe"), QStringLiteral("variable Straßenbreite")},
                        [this, &a](int choice) {
                            if (!mReady)
                                return;
                            a.heightCount = choice == 0 ? 3 : 1;
                            a.widthCount = choice == 0 ? 1 : 3;
                        });
    right->addWidget(shows, 0, 0, 1, 3);
    // The heights take right rows 1 to 4, so the width list sits at row 5 and its fields at rows 6
    // to 8.
    HeightRows(right, 1, QStringLiteral("Plan"), QStringLiteral("Montagehöhen"), mPlanHeights, mPlanH, a.heightChoice,
               a.mountingHeights);
    QStringList widths;
    for (const auto &w : kWidths)
        widths << QStringLiteral("%1 / %2 / %3 m").arg(w[0]).arg(w[1]).arg(w[2]);
    widths << QStringLiteral("frei einstellbar");
    mWidths = List(right, 5, QStringLiteral("Wid"), QStringLiteral("Straßenbreiten"), widths,
                   [this](int index) { WidthChosen(index); });
    // Each width field writes its own roadWidths[i], from 1 to 99.99 m.
    for (int i = 0; i < 3; ++i)
        mW[i] = Number(right, 6 + i, QStringLiteral("B%1").arg(i + 1), QStringLiteral("B%1 / m").arg(i + 1), {}, 1,
                       99.99, 2, [&a, i](double metres) { a.roadWidths[i] = metres; });
    QStringList ranges;
    // Each fixed range label is computed by PlanningAidSpacing from a default settings object with
    // only rangeIndex set. The labels therefore do not depend on the stored start.
    for (int i = 0; i < kFreeSpacing; ++i) {
        PlanningAidSettings fixed;
        fixed.rangeIndex = i;
        double start = 0, end = 0;
        PlanningAidSpacing(fixed, start, end);
        ranges << QStringLiteral("%1 ... %2 m").arg(start).arg(end);
    }
    ranges << QStringLiteral("20 m, freier Startwert");
    mSpacing = List(right, 9, QStringLiteral("Spacing"), QStringLiteral("Bereich für Lichtpunktabstände"), ranges,
                    [this](int index) { SpacingChosen(index); });
    right->addWidget(Label(QStringLiteral("StartLabel"), QStringLiteral("Startwert / m"), right->parentWidget()), 10,
                     0);
    // The start moves in steps of 5 m: up while below 95, down while above 6.
    mStart = Named(new SpinButtonsBox(right->parentWidget(),
                                       [](int start, int direction) { return direction > 0 ? start < 95 : start > 6; }),
                   QStringLiteral("StartEdit"));
    mStart->setRange(1, 999);
    mStart->setSingleStep(5);
    right->addWidget(mStart, 10, 1);
    // Acts only once the dialog is ready and the free range is chosen. The range becomes 20 m long
    // from the new start, and its ends are recomputed.
    connect(mStart, &QSpinBox::valueChanged, this, [this, &a](int start) {
        if (!mReady || a.rangeIndex != kFreeSpacing)
            return;
        a.spacingRangeStart = start;
        a.spacingRangeLength = 20;
        PlanningAidSpacing(a, a.SpacingStart, a.SpacingEnd);
    });
    // The lighting class whose largest spacing the diagram marks; "-" marks none.
    QStringList classes{QStringLiteral("-")};
    // The list is "-" followed by M1 to M6, C0 to C5 and P1 to P6: 19 entries.
    for (const char kind : {'M', 'C', 'P'})
        for (int n = kind == 'C' ? 0 : 1; n <= (kind == 'C' ? 5 : 6); ++n)
            classes << QLatin1Char(kind) + QString::number(n);
    mPlanClass = List(right, 11, QStringLiteral("PlClass"), QStringLiteral("Beleuchtungsklasse EN 13201-2"), classes,
                      [this, &a](int index) {
                          // Entry 0 ("-") stores an empty class; every other entry stores its own
                          // text.
                          a.targetClass = index > 0 ? mPlanClass->itemText(index).toStdString() : std::string();
                      });
    MarkItemsAsData(mPlanClass);
    right->setRowStretch(12, 1);
    return page;
}

// Works like HeightChosen for the road widths. A fixed triple is copied and shown with signals
// blocked, while free entry only enables the fields.
void DiagramSettingsDialog::WidthChosen(int index)
{
    PlanningAidSettings &a = mSetup.planningAid;
    a.widthChoice = index;
    const bool free = index >= kFreeWidths;
    for (int i = 0; i < 3; ++i) {
        mW[i]->setEnabled(free);
        if (!free) {
            a.roadWidths[i] = kWidths[index][i];
            const QSignalBlocker blocker(mW[i]);
            mW[i]->setValue(a.roadWidths[i]);
        }
    }
}

// For the free range, the length is set to 20 m before PlanningAidSpacing runs, so the ends come
// from the stored start. A fixed range copies its start and length into the settings and shows the
// start without running the start handler.
void DiagramSettingsDialog::SpacingChosen(int index)
{
    PlanningAidSettings &a = mSetup.planningAid;
    a.rangeIndex = index;
    const bool free = index == kFreeSpacing;
    if (free)
        a.spacingRangeLength = 20;
    double start = 0, end = 0;
    PlanningAidSpacing(a, start, end);
    if (!free) {
        a.spacingRangeStart = start;
        a.spacingRangeLength = end - start;
        const QSignalBlocker blocker(mStart);
        mStart->setValue(int(start));
    }
    a.SpacingStart = start;
    a.SpacingEnd = end;
    mStart->setEnabled(free);
}

void DiagramSettingsDialog::FillPlanning()
{
    const PlanningAidSettings &a = mSetup.planningAid;
    FillRoadRows(mPlanRoad, a);
    FillAiming(mPlanAiming, a.maintenanceFactor, a.tilt, a.swivel, a.orientation, a.useFileTilt);
    // A width count of 1 shows "variable height"; any other count shows "variable width".
    mPlanShows->button(a.widthCount == 1 ? 0 : 1)->setChecked(true);
    FillHeights(mPlanHeights, mPlanH, a.heightChoice, a.mountingHeights);
    // The index is clamped to the free entry. Unlike FillHeights, the stored widths are not
    // compared with the chosen triple.
    const int widths = std::clamp(a.widthChoice, 0, kFreeWidths);
    mWidths->setCurrentIndex(widths);
    for (int i = 0; i < 3; ++i) {
        Show(mW[i], a.roadWidths[i]);
        mW[i]->setEnabled(widths == kFreeWidths);
    }
    mSpacing->setCurrentIndex(std::clamp(a.rangeIndex, 0, kFreeSpacing));
    // While the dialog is not yet ready, the start handler ignores this value, so the stored range
    // is kept.
    mStart->setValue(int(a.spacingRangeStart));
    mStart->setEnabled(a.rangeIndex >= kFreeSpacing);
    // findText returns −1 for an empty or unknown class, which is shown as "-".
    mPlanClass->setCurrentIndex(std::max(0, mPlanClass->findText(QString::fromStdString(a.targetClass))));
}

// Road calculation page (SGLCALC).

QWidget *DiagramSettingsDialog::RoadPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("RoadPage"));
    const auto [left, right] = TwoColumns(page);
    RoadCalcSettings &r = mSetup.roadCalculation;
    Road(left, 0, QStringLiteral("Rd"), mRoadRoad);
    left->setRowStretch(9, 1);
    // As on the isolux page, the mounting height goes to Shared under LuminaireHeight, while width
    // and spacing are written into r directly.
    mRoadHeight = Number(right, 0, QStringLiteral("RdHgt"), QStringLiteral("Montagehöhe / m"), {}, 0.5, 99.99, 2,
                         [this](double metres) { Shared(SharedSetting::LuminaireHeight, metres); });
    mRoadWidth = Number(right, 1, QStringLiteral("RdWid"), QStringLiteral("Straßenbreite / m"), {}, 1, 99.99, 2,
                        [&r](double metres) { r.width = metres; });
    mRoadSpacing = Number(right, 2, QStringLiteral("RdDist"), QStringLiteral("Lichtpunktabstand / m"), {}, 1, 999.99, 2,
                          [&r](double metres) { r.spacing = metres; });
    mRoadAiming = Aiming(right, 3, QStringLiteral("Rd"),
                         {"Verminderungsfaktor", "Anstellwinkel", "Schwenkwinkel", "Orientierung",
                          "Anstellwinkel aus EULUM-DAT verwenden"});
    // Bold isolines is the same shared setting as on the isolux page.
    mRoadBold = Check(QStringLiteral("RdBoldCheck"), QStringLiteral("Isolinien fett ?"), right->parentWidget(),
                      [this](bool on) { Shared(SharedSetting::BoldIsolines, on); });
    right->addWidget(mRoadBold, 8, 0, 1, 3);
    right->setRowStretch(9, 1);
    return page;
}

void DiagramSettingsDialog::FillRoad()
{
    const RoadCalcSettings &r = mSetup.roadCalculation;
    FillRoadRows(mRoadRoad, r);
    Show(mRoadHeight, r.mountingHeight);
    Show(mRoadWidth, r.width);
    Show(mRoadSpacing, r.spacing);
    FillAiming(mRoadAiming, r.maintenanceFactor, r.tilt, r.swivel, r.orientation, r.useFileTilt);
    mRoadBold->setChecked(r.boldLines);
}

}  // namespace brisel
