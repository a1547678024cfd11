// The pages of the light on planes: isolux diagram and floor illuminance curves.
#include "app/common/formwidgets.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "catalogue/settings/settingranges.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/settings/sharedsettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace brisel {

namespace {

// Upper end of kAreaLengthRange; the length box gets this maximum whenever the isolux diagram is
// not printed to scale.
constexpr int kFreeLength = int(kAreaLengthRange.high);

// The mounting-height choices H1 / H2 / H3 in m; the entry after them is free entry.
constexpr double kHeights[][3] = {{1, 1.5, 2}, {3, 4, 5},    {3, 5, 7},  {4, 5, 6},   {4, 6, 8},   {5, 6, 7},
                                  {5, 6.5, 8}, {5, 7.5, 10}, {8, 9, 10}, {8, 10, 12}, {10, 14, 18}};
// Count of the fixed triples. A choice index equal to it is the "user defined" entry that
// HeightChoices appends last.
constexpr int kFreeHeights = int(std::size(kHeights));

// Uses a tolerance of 1e-6, so stored lines that differ from a list value only by floating
// rounding still count as that line. FillIsoLines and IsoLineChecked both rely on it, so checking
// and showing agree.
bool HasLine(const std::vector<double> &lines, double value)
{
    return std::any_of(lines.begin(), lines.end(), [value](double l) { return std::fabs(l - value) < 1e-6; });
}

// Builds one item per row of kHeights, in table order, and then the free entry. Item index i
// therefore matches kHeights[i], and index kFreeHeights is free entry. For example, row {1, 1.5,
// 2} reads "1 / 1.5 / 2 m".
QStringList HeightChoices()
{
    QStringList items;
    for (const auto &h : kHeights)
        items << QStringLiteral("%1 / %2 / %3 m").arg(h[0]).arg(h[1]).arg(h[2]);
    return items << QStringLiteral("user defined");
}

}  // namespace

// Mounting heights of the floor curves or of the planning aid, each diagram its own: a list of
// fixed triples and free entry in three fields.
void DiagramSettingsDialog::HeightRows(QGridLayout *grid, int row, const QString &prefix, const QString &caption,
                               QComboBox *&choice, QDoubleSpinBox *(&fields)[3], int32_t &heightChoice,
                               double (&heights)[3])
{
    // The lambdas capture fields, heightChoice and heights by reference, so these must live as
    // long as the widgets. The combo takes grid row `row`, and the three fields take rows row+1 to
    // row+3, so the caller reserves four rows.
    choice = List(grid, row, prefix + QStringLiteral("Hgt"), caption, HeightChoices(),
                  [this, &fields, &heightChoice, &heights](int index) { HeightChosen(fields, index, heightChoice, heights); });
    // Each field writes its own heights[i] directly, so an edit in free mode changes the stored
    // height at once. The range is 0.5 to 99.99 m with two decimals.
    for (int i = 0; i < 3; ++i)
        fields[i] =
            Number(grid, row + 1 + i, prefix + QStringLiteral("H%1").arg(i + 1), QStringLiteral("H%1 / m").arg(i + 1),
                   {}, 0.5, 99.99, 2, [&heights, i](double metres) { heights[i] = metres; });
}

// A fixed choice copies its triple into heights and shows it in disabled fields. Free entry only
// enables the fields and keeps whatever heights are stored.
void DiagramSettingsDialog::HeightChosen(QDoubleSpinBox *const (&fields)[3], int index, int32_t &heightChoice,
                                         double (&heights)[3])
{
    heightChoice = index;
    const bool free = index >= kFreeHeights;
    for (int i = 0; i < 3; ++i) {
        fields[i]->setEnabled(free);
        if (!free) {
            heights[i] = kHeights[index][i];
            // With signals blocked, showing the fixed value does not run the field's own handler,
            // which would write heights[i] a second time.
            const QSignalBlocker blocker(fields[i]);
            fields[i]->setValue(kHeights[index][i]);
        }
    }
}

// The choice index is clamped to 0 to kFreeHeights. Only the shown choice changes; the stored
// heightChoice is left as it is.
void DiagramSettingsDialog::FillHeights(QComboBox *choice, QDoubleSpinBox *const (&fields)[3], int index,
                                const double (&heights)[3])
{
    // Heights that are not those of the stored choice are shown as free entry: the fields show
    // what the diagram is computed with.
    index = std::clamp(index, 0, kFreeHeights);
    // The comparison is exact, with no tolerance. For example, stored choice 1 ({3, 4, 5}) with
    // heights {3, 4, 5.5} opens as "user defined" with the fields enabled.
    if (index < kFreeHeights && !std::equal(std::begin(heights), std::end(heights), std::begin(kHeights[index])))
        index = kFreeHeights;
    choice->setCurrentIndex(index);
    for (int i = 0; i < 3; ++i) {
        Show(fields[i], heights[i]);
        fields[i]->setEnabled(index == kFreeHeights);
    }
}

// Isolux page (ISOL1).

QWidget *DiagramSettingsDialog::IsoluxPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("IsoluxPage"));
    auto *grid = new QGridLayout(page);
    // The lambdas below hold a reference into the member mSetup, so their writes go straight into
    // the settings the dialog edits.
    IsoluxSettings &s = mSetup.isolux;

    grid->addWidget(Label(QStringLiteral("LengthLabel"), QStringLiteral("Length / m"), page), 0, 0);
    mLength = Named(new SpinButtonsBox(page), QStringLiteral("LengthEdit"));
    // Lengths run from kAreaLengthRange.low to kFreeLength in steps of 2 m. ApplyLengthLimit
    // lowers the maximum while printing to scale.
    mLength->setRange(int(kAreaLengthRange.low), kFreeLength);
    mLength->setSingleStep(2);
    grid->addWidget(mLength, 0, 1);
    grid->addWidget(Label(QStringLiteral("WidthLabel"), QStringLiteral("width / m"), page), 1, 0);
    // The width field is display only: the width always follows from the length.
    mWidth = Named(new QLineEdit(page), QStringLiteral("WidthEdit"));
    mWidth->setEnabled(false);
    grid->addWidget(mWidth, 1, 1);
    // Before mReady the handler does nothing, so values set while filling leave the settings
    // untouched. After that, width is 0.75 × length; for example, 20 m gives 15 m.
    connect(mLength, &QSpinBox::valueChanged, this, [this, &s](int metres) {
        if (!mReady)
            return;
        s.length = metres;
        s.width = 0.75 * metres;
        mWidth->setText(QString::number(s.width));
    });
    // The mounting height goes to Shared under LuminaireHeight rather than into s, while
    // FillIsolux shows s.mountingHeight.
    mHeight = Number(grid, 2, QStringLiteral("Height"), QStringLiteral("height"), QStringLiteral("m"), 0.5, 99.9, 1,
                     [this](double metres) { Shared(SharedSetting::LuminaireHeight, metres); });
    mIsoAiming =
        Aiming(grid, 3, QStringLiteral("Iso"),
               {"light loss factor", "tilt angle", "swivel angle", "orientation angle", "use tilt from EULUM-DAT"});

    auto *origin = Named(new QGroupBox(QStringLiteral("origin"), page), QStringLiteral("OriginGroup"));
    // Button id 0 is centred and id 1 is lower left corner; the id is stored as the origin byte.
    mOrigin = Choice(origin, {QStringLiteral("centered"), QStringLiteral("lower left corner")},
                     [&s](int cp) { s.origin = uint8_t(cp); });
    grid->addWidget(origin, 0, 3, 3, 2);
    // This handler is not gated by mReady. ApplyLengthLimit itself cuts the length only once the
    // dialog is ready. Switching off restores the free maximum but keeps the current length.
    mScaled = Check(QStringLiteral("ScaledCheck"), QStringLiteral("print to scale ?"), page, [this, &s](bool on) {
        s.toScale = on;
        mScale->setEnabled(on);
        if (on)
            ApplyLengthLimit();
        else
            mLength->setMaximum(kFreeLength);
    });
    grid->addWidget(mScaled, 3, 3, 1, 2);
    // The list index is used directly to index kIsoluxScales, so these six labels must follow that
    // array's order.
    const QStringList scales = {QStringLiteral("1 :     50"), QStringLiteral("1 :   100"), QStringLiteral("1 :   200"),
                                QStringLiteral("1 :   250"),  QStringLiteral("1 :   500"), QStringLiteral("1 : 1000")};
    // The zero-margin host grid lets the label and combo made by List sit inside the two-column
    // span 3 to 4 of the page grid.
    auto *scaleHost = new QWidget(page);
    auto *scaleGrid = new QGridLayout(scaleHost);
    scaleGrid->setContentsMargins(0, 0, 0, 0);
    // A new scale can shorten the printable length, so the limit is applied again right after the
    // index and scale value are stored.
    mScale = List(scaleGrid, 0, QStringLiteral("Scale"), QStringLiteral("scale"), scales, [this, &s](int index) {
        s.scaleIndex = index;
        s.scale = int32_t(kIsoluxScales[index]);
        ApplyLengthLimit();
    });
    grid->addWidget(scaleHost, 4, 3, 1, 2);
    mBold = Check(QStringLiteral("BoldCheck"), QStringLiteral("Isolines bold ?"), page,
                  [this](bool on) { Shared(SharedSetting::BoldIsolines, on); });
    grid->addWidget(mBold, 5, 3, 1, 2);
    auto *lines = Named(new QGroupBox(QStringLiteral("isolines"), page), QStringLiteral("IsoGroup"));
    // Any change of mode discards the stored lines. "user defined" then preselects every value of
    // kIsoLineValues, and auto leaves the list empty. Gated by mReady so that filling the dialog
    // does not reset stored lines.
    mIsoMode = Choice(lines, {QStringLiteral("auto"), QStringLiteral("user defined")}, [this, &s](int mode) {
        if (!mReady)
            return;
        s.isoLineMode = uint8_t(mode);
        s.isoLines.clear();
        if (mode == 1)
            s.isoLines.assign(std::begin(kIsoLineValues), std::end(kIsoLineValues));
        FillIsoLines();
    });
    grid->addWidget(lines, 6, 3);
    mIsoLines = Named(new QListWidget(page), QStringLiteral("IsoList"));
    // Each check or uncheck in the list updates mSetup.isolux.isoLines through IsoLineChecked.
    connect(mIsoLines, &QListWidget::itemChanged, this, &DiagramSettingsDialog::IsoLineChecked);
    // The list spans rows 6 to 8 in column 4, beside the mode group.
    grid->addWidget(mIsoLines, 6, 4, 3, 1);
    grid->setRowStretch(9, 1);
    return page;
}

void DiagramSettingsDialog::FillIsolux()
{
    IsoluxSettings &s = mSetup.isolux;
    // A stored scale index outside kIsoluxScales is shown as the nearest end of the list.
    mScale->setCurrentIndex(std::clamp(s.scaleIndex, 0, int(std::size(kIsoluxScales)) - 1));
    mScale->setEnabled(s.toScale);
    // The negated comparison also catches NaN as well as too short lengths; both become the
    // minimum, with the width recomputed at 0.75.
    if (!(s.length >= mLength->minimum())) {
        s.length = mLength->minimum();
        s.width = 0.75 * s.length;
    }
    // The length is rounded to whole metres for the spin box. The spin box's own range may clamp
    // what is shown.
    mLength->setValue(int(std::lround(s.length)));
    mWidth->setText(QString::number(s.width));
    Show(mHeight, s.mountingHeight);
    FillAiming(mIsoAiming, s.maintenanceFactor, s.tilt, s.swivel, s.orientation, s.useFileTilt);
    if (QAbstractButton *button = mOrigin->button(s.origin))
        button->setChecked(true);
    mScaled->setChecked(s.toScale);
    mBold->setChecked(s.boldLines);
    if (QAbstractButton *button = mIsoMode->button(s.isoLineMode))
        button->setChecked(true);
    // Same default as choosing the mode by hand: user-defined mode without stored lines starts
    // with all values checked.
    if (s.isoLineMode == 1 && s.isoLines.empty())
        s.isoLines.assign(std::begin(kIsoLineValues), std::end(kIsoLineValues));
    FillIsoLines();
}

// The isolux length printed to scale is limited to what the page offers. At opening the stored
// length stays, so that "OK" without a change changes nothing.
void DiagramSettingsDialog::ApplyLengthLimit()
{
    IsoluxSettings &s = mSetup.isolux;
    // The limit comes from the scale and the available print length in cm, and it is never below 2
    // m.
    const int limit = std::max(2, ScaledLengthLimit(s.scale, AvailablePrintLengthCm()));
    // Only after opening is a too long length cut back, with the width following at 0.75. For
    // example, a limit of 30 m cuts a 40 m length to 30 m and the width to 22.5 m.
    if (mReady && s.length > limit) {
        s.length = limit;
        s.width = 0.75 * limit;
    }
    // The blocker keeps the length handler from running while maximum and value are set here.
    const QSignalBlocker blocker(mLength);
    // The maximum is the larger of the limit and the stored length. At opening, a stored 40 m with
    // a 30 m limit therefore gives a maximum of 40, and 40 stays visible.
    mLength->setMaximum(std::max(limit, int(std::lround(s.length))));
    mLength->setValue(int(std::lround(s.length)));
    mWidth->setText(QString::number(s.width));
}

void DiagramSettingsDialog::FillIsoLines()
{
    const IsoluxSettings &s = mSetup.isolux;
    // The list shows only in user-defined mode, but it is rebuilt in every mode.
    mIsoLines->setVisible(s.isoLineMode == 1);
    // Blocking keeps the items built here from reaching IsoLineChecked as user checks.
    const QSignalBlocker blocker(mIsoLines);
    mIsoLines->clear();
    for (const double value : kIsoLineValues) {
        // The label has a field width of 4 and one decimal, for example " 5.0 lx". The exact value
        // rides in UserRole, so the check handler never parses the label.
        auto *item = new QListWidgetItem(QStringLiteral("%1 lx").arg(value, 4, 'f', 1), mIsoLines);
        item->setData(Qt::UserRole, value);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(HasLine(s.isoLines, value) ? Qt::Checked : Qt::Unchecked);
    }
}

// Lines are kept in the order they were checked, not sorted. Adding checks for a duplicate first,
// and removing uses the same 1e-6 tolerance as HasLine.
void DiagramSettingsDialog::IsoLineChecked(QListWidgetItem *item)
{
    if (!mReady)
        return;
    std::vector<double> &lines = mSetup.isolux.isoLines;
    const double value = item->data(Qt::UserRole).toDouble();
    if (item->checkState() == Qt::Checked) {
        if (!HasLine(lines, value))
            lines.push_back(value);
    } else {
        std::erase_if(lines, [value](double l) { return std::fabs(l - value) < 1e-6; });
    }
}

// Floor curve page (BBK1).

QWidget *DiagramSettingsDialog::FloorPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("FloorPage"));
    auto *grid = new QGridLayout(page);
    FloorCurveSettings &b = mSetup.floorCurves;
    auto *yScale = Named(new QGroupBox(QStringLiteral("scale of y-axis"), page), QStringLiteral("YScaleGroup"));
    // Button id 0 is linear and id 1 is logarithmic.
    mYScale = Choice(yScale, {QStringLiteral("linear"), QStringLiteral("logaritmic")},
                     [&b](int mode) { b.yAxisMode = uint8_t(mode); });
    grid->addWidget(yScale, 0, 0, 1, 3);
    // The heights take rows 1 to 4 (combo and three fields), so the curve count follows at row 5.
    HeightRows(grid, 1, QStringLiteral("Floor"), QStringLiteral("mounting heights"), mFloorHeights, mFloorH,
               b.heightChoice, b.mountingHeights);
    // List index 0 to 2 is stored as a curve count of 1 to 3.
    mCurveCount = List(grid, 5, QStringLiteral("Curves"), QStringLiteral("no of curves"),
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                       [&b](int index) { b.heightCount = uint8_t(index + 1); });
    QStringList ranges;
    // The seven range labels and the stored XMin/XMax come from the same FloorCurveRange call, so
    // the text always matches the computed axis.
    for (int i = 0; i < 7; ++i) {
        double from = 0, to = 0;
        FloorCurveRange(i, from, to);
        ranges << QStringLiteral("%1 ... %2 m").arg(from).arg(to);
    }
    mXRange = List(grid, 6, QStringLiteral("XRange"), QStringLiteral("range for x-axis"), ranges, [&b](int index) {
        b.rangeIndex = index;
        FloorCurveRange(index, b.XMin, b.XMax);
    });
    mFloorAiming =
        Aiming(grid, 7, QStringLiteral("Floor"),
               {"light loss factor", "tilt angle", "swivel angle", "orientation", "use tilt from EULUM-DAT"});
    grid->setRowStretch(12, 1);
    return page;
}

void DiagramSettingsDialog::FillFloor()
{
    const FloorCurveSettings &b = mSetup.floorCurves;
    if (QAbstractButton *button = mYScale->button(b.yAxisMode))
        button->setChecked(true);
    FillHeights(mFloorHeights, mFloorH, b.heightChoice, b.mountingHeights);
    // A stored count of 0 or above 3 is shown as the nearest valid entry.
    mCurveCount->setCurrentIndex(std::clamp(int(b.heightCount) - 1, 0, 2));
    mXRange->setCurrentIndex(std::clamp(b.rangeIndex, 0, 6));
    FillAiming(mFloorAiming, b.maintenanceFactor, b.tilt, b.swivel, b.orientation, b.useFileTilt);
}

}  // namespace brisel
