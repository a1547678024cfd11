// The pages of the intensity diagrams: polar diagrams, intensity table and cone diagram.
#include "app/common/formwidgets.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "catalogue/settings/settingranges.h"
#include "catalogue/settings/setupdata.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace brisel {

namespace {

// The order matches the five entries of the gamma-step list in TablePage, so a list index maps
// straight to a step.
constexpr float kGammaSteps[] = {2.5f, 5.0f, 7.5f, 10.0f, 99.0f};  // 99: the distribution's own step

// Planes are compared with a tolerance of 0.01 degrees. FillPlanes and PlaneChecked both use this
// test, so showing and checking agree.
bool HasPlane(const std::vector<float> &planes, float c)
{
    return std::any_of(planes.begin(), planes.end(), [c](float p) { return std::fabs(p - c) < 0.01f; });
}

// Creates a caption and a disabled line edit in columns `column` and `column`+1, named
// name+"Label" and name+"Edit". The grid must already be installed on its page, because the
// widgets get that page as their parent.
QLineEdit *Display(QGridLayout *grid, int row, int column, const QString &name, const QString &caption)
{
    QWidget *page = grid->parentWidget();
    grid->addWidget(Label(name + QStringLiteral("Label"), caption, page), row, column);
    auto *field = Named(new QLineEdit(page), name + QStringLiteral("Edit"));
    field->setEnabled(false);
    grid->addWidget(field, row, column + 1);
    return field;
}

}  // namespace

// Polar page (POLAR). The diagram type, angle steps and horizontal settings belong to the polar
// diagram; the angle range to the catalogue polar and cartesian diagrams.

QWidget *DiagramSettingsDialog::PolarPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("PolarPage"));
    // There are two columns: the right one gets the stretch and takes any extra width.
    auto *columns = new QHBoxLayout(page);
    auto *leftSide = new QWidget(page);
    auto *left = new QGridLayout(leftSide);
    auto *rightSide = new QWidget(page);
    auto *right = new QGridLayout(rightSide);
    columns->addWidget(leftSide);
    columns->addWidget(rightSide, 1);
    PolarSettings &p = mSetup.polar;

    mDiagramTypeBox = Named(new QGroupBox(QStringLiteral("diagram type"), leftSide), QStringLiteral("DTypeGroup"));
    // Button ids 0 to 3 are automatic, direct, direct-indirect and indirect.
    mDiagramType = Choice(mDiagramTypeBox,
                          {QStringLiteral("automatic"), QStringLiteral("direct"), QStringLiteral("direct-indirect"),
                           QStringLiteral("indirect")},
                          [&p](int type) { p.diagramType = uint8_t(type); });
    left->addWidget(mDiagramTypeBox, 0, 0, 1, 3);
    mAngleStepsBox = Named(new QGroupBox(QStringLiteral(" angle steps "), leftSide), QStringLiteral("AngleGroup"));
    mAngleSteps = Choice(mAngleStepsBox, {QStringLiteral("15°"), QStringLiteral("10° / 15°")},
                         [&p](int mode) { p.radialLineMode = uint8_t(mode); });
    left->addWidget(mAngleStepsBox, 1, 0, 1, 3);
    mHorizontalBox =
        Named(new QGroupBox(QStringLiteral("horizontal settings"), leftSide), QStringLiteral("HorizGroup"));
    mHorizontal = Choice(mHorizontalBox, {QStringLiteral("centered"), QStringLiteral("asymmetric")},
                         [&p](int mode) { p.layoutMode = uint8_t(mode); });
    left->addWidget(mHorizontalBox, 2, 0, 1, 3);
    mRangeBox = Named(new QGroupBox(QStringLiteral("angle range "), leftSide), QStringLiteral("RangeGroup"));
    // The end angle can be edited only in user mode (id 1). This handler is not gated by mReady.
    mRangeMode = Choice(mRangeBox, {QStringLiteral("auto"), QStringLiteral("user")}, [this, &p](int mode) {
        p.angleRangeMode = uint8_t(mode);
        mEndAngle->setEnabled(mode == 1);
    });
    left->addWidget(mRangeBox, 3, 0, 1, 3);
    // Values of 1 degree or less are not stored, so the previous end angle stays in the settings
    // while such a value is shown.
    mEndAngle =
        Number(left, 4, QStringLiteral("EndAngle"), QStringLiteral("End angle / °"), {}, 0, 180, 1, [&p](double angle) {
            if (angle > 1)
                p.endAngle = float(angle);
        });
    left->setRowStretch(5, 1);

    // "automatic" takes list index 0, followed by kScaleMaxima from its second entry on. The
    // callback indexes kScaleMaxima with the list index directly, so "automatic" stores
    // kScaleMaxima[0].
    QStringList maxima{QStringLiteral("automatic")};
    for (const double value : std::span(kScaleMaxima).subspan(1))
        maxima << QString::number(value);
    mMaximum = List(right, 0, QStringLiteral("Max"), QStringLiteral("maximum of the scale (cd/klm)"), maxima,
                    [&p](int index) {
                        p.scaleMaximumIndex = index;
                        p.scaleMaximum = float(kScaleMaxima[index]);
                    });
    auto *fills =
        Named(new QGroupBox(QStringLiteral("fill- and background color "), rightSide), QStringLiteral("FillGroup"));
    auto *fillGrid = new QGridLayout(fills);
    // Swatch slots 0 to 2 are background, fill 1 and fill 2. FillPolar refreshes them in the same
    // order.
    mPolarSwatches[0] = ColourRow(fillGrid, 0, QStringLiteral("Back"), QStringLiteral("background"), p.backgroundColour);
    mPolarSwatches[1] = ColourRow(fillGrid, 1, QStringLiteral("Fill1"), QStringLiteral("fill 1"), p.fillColour);
    mPolarSwatches[2] = ColourRow(fillGrid, 2, QStringLiteral("Fill2"), QStringLiteral("fill 2"), p.fillColour2);
    right->addWidget(fills, 1, 0, 1, 3);
    auto *planesBox = Named(new QGroupBox(QStringLiteral("planes to show "), rightSide), QStringLiteral("PlanesGroup"));
    // Ids 0 and 1 are fixed plane sets. Ids 2 and 3 are adjustable in steps of 15° and 10°, and
    // they show the check list.
    mPlanesMode = Choice(planesBox,
                         {QStringLiteral("C0-180 + C90-C270"), QStringLiteral("C0-C180 + C90-C270 + Max"),
                          QStringLiteral("adjustable (delta-C  15°)"), QStringLiteral("adjustable (delta-C  10°)")},
                         [this, &p](int mode) {
                             if (!mReady)
                                 return;
                             p.planeChoice = uint8_t(mode);
                             // Entering either adjustable mode resets the selection to C0 and C90.
                             // Gated by mReady, so restoring a stored mode keeps its planes.
                             if (mode >= 2)
                                 p.planes = {0.0f, 90.0f};
                             FillPlanes(mode);
                         });
    right->addWidget(planesBox, 2, 0, 1, 2);
    mPlanes = Named(new QListWidget(rightSide), QStringLiteral("PlanesList"));
    connect(mPlanes, &QListWidget::itemChanged, this, &DiagramSettingsDialog::PlaneChecked);
    right->addWidget(mPlanes, 2, 2);
    right->setRowStretch(3, 1);
    return page;
}

void DiagramSettingsDialog::FillPolar()
{
    const PolarSettings &p = mSetup.polar;
    // Which groups show depends on mKind. The polar diagram sees type, steps and horizontal
    // layout; the catalogue polar and cartesian kinds see the angle range. Any other kind sees
    // neither set.
    const bool polar = mKind == DiagramKind::Polar;
    const bool range = mKind == DiagramKind::CatalogPolar || mKind == DiagramKind::Cartesian;
    for (QWidget *box : {static_cast<QWidget *>(mDiagramTypeBox), static_cast<QWidget *>(mAngleStepsBox),
                         static_cast<QWidget *>(mHorizontalBox)})
        box->setVisible(polar);
    mRangeBox->setVisible(range);
    mEndAngle->setVisible(range);
    // The caption is found by its object name "EndAngleLabel", so it hides and shows together with
    // its field.
    findChild<QWidget *>(QStringLiteral("EndAngleLabel"))->setVisible(range);

    // An id without a button leaves that group as it is.
    const auto choose = [](QButtonGroup *group, int id) {
        if (QAbstractButton *button = group->button(id))
            button->setChecked(true);
    };
    choose(mDiagramType, p.diagramType);
    mMaximum->setCurrentIndex(std::clamp(p.scaleMaximumIndex, 0, int(std::size(kScaleMaxima)) - 1));
    // Swatch 0 is background, 1 is fill 1 and 2 is fill 2, matching the order used in PolarPage.
    for (int i = 0; i < 3; ++i)
        SetSwatchColour(mPolarSwatches[i], ColourOf(i == 0 ? p.backgroundColour : i == 1 ? p.fillColour : p.fillColour2));
    choose(mAngleSteps, p.radialLineMode);
    choose(mHorizontal, p.layoutMode);
    choose(mPlanesMode, p.planeChoice);
    Show(mEndAngle, p.endAngle);
    choose(mRangeMode, p.angleRangeMode);
    // The enabling is set explicitly because the range group's own handler may not have run for
    // the stored mode.
    mEndAngle->setEnabled(p.angleRangeMode == 1);
    // p is a const view, so the default C0/C90 selection for an adjustable mode without planes is
    // written through mSetup.
    if (p.planeChoice >= 2 && p.planes.empty())
        mSetup.polar.planes = {0.0f, 90.0f};
    FillPlanes(p.planeChoice);
}

// The check list of plane pairs C / C+180 for the adjustable modes (steps of 15 or 10 degrees).
void DiagramSettingsDialog::FillPlanes(int smode)
{
    // For modes 0 and 1 the list is only hidden; its old items and the stored planes stay as they
    // are.
    const bool adjustable = smode == 2 || smode == 3;
    mPlanes->setVisible(adjustable);
    if (!adjustable)
        return;
    // Blocking keeps the items built here from reaching PlaneChecked as user checks.
    const QSignalBlocker blocker(mPlanes);
    mPlanes->clear();
    // Steps of 15 give 12 pairs, C0 to C165, and steps of 10 give 18 pairs, C0 to C170. Each item
    // stands for C and C+180 and holds C as an int in UserRole.
    const int step = smode == 2 ? 15 : 10;
    for (int c = 0; c < 180; c += step) {
        auto *item = new QListWidgetItem(QStringLiteral("C%1 / C%2").arg(c, 4).arg(c + 180, 4), mPlanes);
        item->setData(Qt::UserRole, c);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(HasPlane(mSetup.polar.planes, float(c)) ? Qt::Checked : Qt::Unchecked);
    }
}

// At most four planes: a fifth check is undone.
void DiagramSettingsDialog::PlaneChecked(QListWidgetItem *item)
{
    // The list is limited to kMaxPlanes. Re-checking a plane already stored adds nothing.
    if (!mReady)
        return;
    std::vector<float> &planes = mSetup.polar.planes;
    const float c = float(item->data(Qt::UserRole).toInt());
    if (item->checkState() == Qt::Checked) {
        if (HasPlane(planes, c))
            return;
        // When the list is full, the item is unchecked again with signals blocked, so this handler
        // does not run a second time for the undo.
        if (int(planes.size()) >= kMaxPlanes) {
            const QSignalBlocker blocker(mPlanes);
            item->setCheckState(Qt::Unchecked);
            return;
        }
        planes.push_back(c);
    } else {
        // Removal uses the same 0.01 tolerance as HasPlane, so every stored copy close to C goes.
        std::erase_if(planes, [c](float p) { return std::fabs(p - c) < 0.01f; });
    }
}

// Table page (LVTAB).

QWidget *DiagramSettingsDialog::TablePage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("TablePage"));
    auto *grid = new QGridLayout(page);
    TableSettings &t = mSetup.intensityTable;
    // Stores the C step and the last C angle 360 − step, and shows that angle. For example, 30°
    // gives 330°.
    const auto takeCStep = [this, &t](int index) {
        t.cStep = kTableCSteps[index];
        t.lastC = 360 - t.cStep;
        mCEnd->setText(QString::number(t.lastC));
    };
    // gridMode 0 is auto and 1 is user grid; the C-step list is editable only in user mode. Before
    // mReady only the enabling happens. After that, turning auto off applies the shown C step, and
    // both ways the gamma step is taken from its list.
    mAutoTable =
        Check(QStringLiteral("AutoCheck"), QStringLiteral("auto scale table ?"), page, [this, &t, takeCStep](bool on) {
            t.gridMode = on ? 0 : 1;
            mCStep->setEnabled(!on);
            if (!mReady)
                return;
            if (!on)
                takeCStep(mCStep->currentIndex());
            t.userGammaStep = kGammaSteps[mGammaStep->currentIndex()];
        });
    grid->addWidget(mAutoTable, 0, 0, 1, 4);
    QStringList cSteps, gammaSteps;
    // The list index is used directly to index kTableCSteps, so these labels must follow that
    // array's order. The gamma labels likewise follow kGammaSteps.
    for (const char *text : {"10 °", "15 °", "30 °", "45 °"})
        cSteps << QString::fromUtf8(text);
    for (const char *text : {"2.5 °", "5.0 °", "7.5 °", "10 °", "as in the distribution"})
        gammaSteps << QString::fromUtf8(text);
    mCStep = List(grid, 1, QStringLiteral("CStep"), QStringLiteral("C-step angle"), cSteps, takeCStep);
    mGammaStep = List(grid, 2, QStringLiteral("GStep"), QStringLiteral("gamma-step-angle"), gammaSteps,
                      [&t](int index) { t.userGammaStep = kGammaSteps[index]; });
    // The start angles and the gamma end angle are fixed texts. Only the C end angle changes,
    // through takeCStep and FillTable.
    Display(grid, 3, 0, QStringLiteral("CStart"), QStringLiteral("C-Start-angle / °"))->setText(QStringLiteral("0"));
    mCEnd = Display(grid, 3, 2, QStringLiteral("CEnd"), QStringLiteral("C-End-angle / °"));
    Display(grid, 4, 0, QStringLiteral("GStart"), QStringLiteral("gamma-Start-angle / °"))
        ->setText(QStringLiteral("0"));
    Display(grid, 4, 2, QStringLiteral("GEnd"), QStringLiteral("gamma-End-angle / °"))->setText(QStringLiteral("180"));
    mLowerZeros = Check(QStringLiteral("LowerZeroCheck"), QStringLiteral("omit zeros in lower hemisphere ?"), page,
                        [&t](bool on) { t.omitLeadingZeros = on; });
    grid->addWidget(mLowerZeros, 5, 0, 1, 4);
    mUpperZeros = Check(QStringLiteral("UpperZeroCheck"), QStringLiteral("omit zeros in upper hemisphere ?"), page,
                        [&t](bool on) { t.omitTrailingZeros = on; });
    grid->addWidget(mUpperZeros, 6, 0, 1, 4);
    // The threshold runs from 0 to 99.9 cd/klm with one decimal and is stored as a float.
    mZeroLimit =
        Number(grid, 7, QStringLiteral("ZeroLimit"), QStringLiteral("assume zero if average in cone is less than"),
               QStringLiteral("cd / klm"), 0, 99.9, 1, [&t](double limit) { t.zeroLimit = float(limit); });
    mCompact = Check(QStringLiteral("CompactCheck"), QStringLiteral("compact table ?"), page,
                     [&t](bool on) { t.compact = on; });
    grid->addWidget(mCompact, 8, 0, 1, 4);
    grid->setRowStretch(9, 1);
    return page;
}

void DiagramSettingsDialog::FillTable()
{
    const TableSettings &t = mSetup.intensityTable;
    const int dc = int(std::lround(t.cStep));
    // The stored C step is rounded to whole degrees. Only 10, 30 and 45 have their own entries,
    // and any other value shows as 15°; a stored 12° step, for example, opens as 15°.
    mCStep->setCurrentIndex(dc == 10 ? 0 : dc == 30 ? 2 : dc == 45 ? 3 : 1);
    const long dg = std::lround(10 * t.userGammaStep);
    // Ten times the gamma step is rounded, so 2.5 becomes 25. Any value other than 2.5, 5, 7.5 or
    // 10, such as the 99 marker, shows as "as in the distribution".
    mGammaStep->setCurrentIndex(dg == 25 ? 0 : dg == 50 ? 1 : dg == 75 ? 2 : dg == 100 ? 3 : 4);
    // The end angle follows the shown C step, not the stored lastC. A stored 12° step therefore
    // shows 345.
    mCEnd->setText(QString::number(360 - kTableCSteps[mCStep->currentIndex()]));
    mAutoTable->setChecked(t.gridMode == 0);
    mCStep->setEnabled(t.gridMode != 0);
    mLowerZeros->setChecked(t.omitLeadingZeros);
    mUpperZeros->setChecked(t.omitTrailingZeros);
    mCompact->setChecked(t.compact);
    Show(mZeroLimit, t.zeroLimit);
}

// Cone page (KEGEL).

QWidget *DiagramSettingsDialog::ConePage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("ConePage"));
    auto *grid = new QGridLayout(page);
    ConeSettings &k = mSetup.cone;
    auto *colours = Named(new QGroupBox(QStringLiteral("colors "), page), QStringLiteral("ConeColGroup"));
    auto *colourGrid = new QGridLayout(colours);
    // The pointers are in swatch-row order, so row i edits the i-th cone colour; FillCone uses the
    // same order.
    uint32_t *settings[] = {&k.firstColour, &k.secondColour, &k.thirdColour};
    for (int i = 0; i < 3; ++i)
        mConeSwatches[i] =
            ColourRow(colourGrid, i, QStringLiteral("Cone%1").arg(i + 1), QString::number(i + 1), *settings[i]);
    grid->addWidget(colours, 0, 0, 1, 3);
    // The distance is a whole number of metres from 1 to 999.
    mDistance = Number(grid, 1, QStringLiteral("Dist"), QStringLiteral("max distance"), QStringLiteral("m"), 1, 999, 0,
                       [&k](double metres) { k.maximumDistance = metres; });
    grid->setRowStretch(2, 1);
    return page;
}

void DiagramSettingsDialog::FillCone()
{
    const ConeSettings &k = mSetup.cone;
    const uint32_t colours[] = {k.firstColour, k.secondColour, k.thirdColour};
    for (int i = 0; i < 3; ++i)
        SetSwatchColour(mConeSwatches[i], ColourOf(colours[i]));
    Show(mDistance, k.maximumDistance);
}

}  // namespace brisel
