/*
 * Builds and runs the diagram settings dialog, which edits the caller's SetupData directly and
 * keeps a full copy taken at construction for "abort". The constructor builds the common page and
 * all diagram pages into a stacked widget. It then fills the common page and the kind's own page
 * while mReady is still false, so number fields, lists and shared settings write nothing during
 * filling. Number fields register their writer in mWrites, which Show also calls to store a
 * clamped value. Shared settings go through WriteShared into every section holding them.
 */
#include "app/dialogs/diagramsettingsdialog.h"

#include "app/common/browsefolder.h"
#include "app/common/formwidgets.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/settings/sharedsettings.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/sheets/pagegeometry.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>
#include <cmath>

namespace brisel {

namespace {

// Points at the framed flag of the section shown on the page. It is null for the UGR page and for
// None, so FillCommon hides the frame check and its handler writes nothing.
bool *FramedOf(SetupData &setup, DiagramSettingsPage page)
{
    switch (page) {
    case DiagramSettingsPage::Polar: return &setup.polar.framed;
    case DiagramSettingsPage::Isolux: return &setup.isolux.framed;
    case DiagramSettingsPage::Table: return &setup.intensityTable.framed;
    case DiagramSettingsPage::FloorCurve: return &setup.floorCurves.framed;
    case DiagramSettingsPage::PlanningAid: return &setup.planningAid.framed;
    case DiagramSettingsPage::Cone: return &setup.cone.framed;
    case DiagramSettingsPage::Road: return &setup.roadCalculation.framed;
    case DiagramSettingsPage::Ugr:  // the table is always framed
    case DiagramSettingsPage::None: break;
    }
    return nullptr;
}

}  // namespace

// mCopy is made in the initializer list, before any control exists, so it holds the settings
// exactly as they were at opening. mPage comes from the kind's row; if it were None, kindPage
// would stay null.
DiagramSettingsDialog::DiagramSettingsDialog(SetupData &setup, DiagramKind kind, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mSetup(setup),
      mCopy(std::make_unique<SetupData>(setup)), mKind(kind), mPage(DiagramKindRowOf(kind).settingsPage)
{
    setObjectName(QStringLiteral("TgraphdlgForm"));
    setWindowTitle(QStringLiteral("settings"));
    auto *pages = Named(new QStackedWidget(this), QStringLiteral("Notebook"));
    pages->addWidget(CommonPage());
    QWidget *kindPage = nullptr;
    // All eight diagram pages are built for any kind, but only the one matching mPage is ever made
    // current.
    const std::pair<DiagramSettingsPage, QWidget *> built[] = {{DiagramSettingsPage::Polar, PolarPage()},
                                                                {DiagramSettingsPage::Isolux, IsoluxPage()},
                                                                {DiagramSettingsPage::Table, TablePage()},
                                                                {DiagramSettingsPage::FloorCurve, FloorPage()},
                                                                {DiagramSettingsPage::PlanningAid, PlanningPage()},
                                                                {DiagramSettingsPage::Cone, ConePage()},
                                                                {DiagramSettingsPage::Road, RoadPage()},
                                                                {DiagramSettingsPage::Ugr, UgrPage()}};
    for (const auto &[page, widget] : built) {
        pages->addWidget(widget);
        if (page == mPage)
            kindPage = widget;
        else  // never shown: the dialog is sized for the common page and the kind's page
            widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    // There are only two tabs. Tab 0 shows the common page at stack index 0 and tab 1 shows the
    // kind's page, so the other built pages stay unreachable.
    auto *tabs = Named(new QTabBar(this), QStringLiteral("GraphTabs"));
    tabs->addTab(QStringLiteral("common"));
    tabs->addTab(QStringLiteral("diagram"));
    tabs->setCurrentIndex(1);
    pages->setCurrentWidget(kindPage);
    connect(tabs, &QTabBar::currentChanged, pages, [pages, kindPage](int tab) {
        if (tab == 0)
            pages->setCurrentIndex(0);
        else
            pages->setCurrentWidget(kindPage);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(tabs);
    QHBoxLayout *buttons = OkAbortButtons(this);
    layout->addLayout(buttons);
    // Neither Enter nor Escape is bound to a button.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    InstallFormTranslation(this);

    // Filling runs before mReady is set. Number and list writes and Shared calls are suppressed,
    // but check box and choice handlers still run as they would on a user's change.
    FillCommon();
    switch (mPage) {
    case DiagramSettingsPage::Polar: FillPolar(); break;
    case DiagramSettingsPage::Isolux: FillIsolux(); break;
    case DiagramSettingsPage::Table: FillTable(); break;
    case DiagramSettingsPage::FloorCurve: FillFloor(); break;
    case DiagramSettingsPage::PlanningAid: FillPlanning(); break;
    case DiagramSettingsPage::Cone: FillCone(); break;
    case DiagramSettingsPage::Road: FillRoad(); break;
    case DiagramSettingsPage::Ugr: FillUgr(); break;
    case DiagramSettingsPage::None: break;
    }
    mReady = true;
    // Sized after filling, so controls hidden by the fill step do not count. The ignored size
    // policy keeps the unused pages out of the hint.
    resize(sizeHint());
}

DiagramSettingsDialog::~DiagramSettingsDialog() = default;

void DiagramSettingsDialog::reject()
{
    // Assigning the copy undoes every in-place change, including shared values written into other
    // sections.
    mSetup = *mCopy;
    QDialog::reject();
}

void DiagramSettingsDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape, Enter and Return are consumed here, so QDialog neither rejects on Escape nor presses
    // a default button on Enter.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

std::optional<QColor> DiagramSettingsDialog::ChooseColor(const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, this);
    // QColorDialog returns an invalid colour on cancel. That becomes nullopt, so ColourButton
    // leaves the setting and the swatch alone.
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

// The default printer's landscape page; without a printer the default page setup (A4).
double DiagramSettingsDialog::AvailablePrintLengthCm() const
{
    PageGeometry preview({0, 0, 100, 100}, {96, 96});
    preview.SetOrientation(QPageLayout::Landscape);
    // The height is the page's bottom edge plus the printable top offset, less 13 mm and less the
    // left border times 10 plus 3 mm. It is then scaled by 1.2, rounded to whole twips and
    // converted through millimetres to centimetres.
    const double height = preview.PhysicalPageTwips().bottom + preview.PrintableRectTwips().top - MmToTwips(13)
                          - MmToTwips(10 * mSetup.print.leftBorder + 3);
    return TwipsToMm(std::nearbyint(1.2 * height)) / 10;
}

int DiagramSettingsDialog::ScaledLengthLimit(int scale, double availableCm)
{
    // Example: scale 100 on 25.3 cm gives trunc(25.3) = 25, which is odd, so the limit is 24.
    // Scale 50 on 30 cm gives 15 and then 14.
    const int n = int(std::trunc(scale * availableCm / 100));
    return n % 2 != 0 ? n - 1 : n;
}

// Builders

QDoubleSpinBox *DiagramSettingsDialog::Number(QGridLayout *grid, int row, const QString &name, const QString &caption,
                                      const QString &unit, double min, double max, int decimals,
                                      std::function<void(double)> write)
{
    QWidget *page = grid->parentWidget();
    grid->addWidget(Label(name + QStringLiteral("Label"), caption, page), row, 0);
    auto *field = Named(new QDoubleSpinBox(page), name + QStringLiteral("Edit"));
    // The field has no arrow buttons. Typed text that does not parse or lies outside the range
    // reverts to the previous value instead of being clamped.
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setDecimals(decimals);
    field->setRange(min, max);
    field->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    grid->addWidget(field, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(Label(name + QStringLiteral("Unit"), unit, page), row, 2);
    // The writer is kept per field so that Show can call it outside the valueChanged path.
    mWrites[field] = std::move(write);
    // valueChanged also fires for setValue during filling; the mReady check keeps those calls from
    // writing.
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, field](double value) {
        if (mReady)
            mWrites.at(field)(value);
    });
    return field;
}

// A stored value outside the field's range (from an older or hand-edited settings file) is
// replaced by the nearest value the field allows, so that it never reaches a calculation: a
// change written as a user's would be, also while the dialog is filled.
void DiagramSettingsDialog::Show(QDoubleSpinBox *field, double value)
{
    field->setValue(value);
    // Example: a stored maintenance factor of 0 with range 0.01 to 1 is shown as 0.01. The writer
    // then stores 0.01, also into every section sharing it, because Shared sees mReady as true.
    if (!(value >= field->minimum() && value <= field->maximum())) {
        // mReady is forced true for this one write and then restored, so the rest of the filling
        // stays silent.
        const bool ready = std::exchange(mReady, true);
        mWrites.at(field)(field->value());
        mReady = ready;
    }
}

QButtonGroup *DiagramSettingsDialog::Choice(QGroupBox *box, const QStringList &items, std::function<void(int)> react)
{
    // Button ids run from 0 in the order of items, so the id passed on is the item index.
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // idToggled also fires for the button losing its check. Only the newly checked one reaches
    // react, and react runs during filling too.
    connect(group, &QButtonGroup::idToggled, this, [react = std::move(react)](int id, bool on) {
        if (on)
            react(id);
    });
    return group;
}

QComboBox *DiagramSettingsDialog::List(QGridLayout *grid, int row, const QString &name, const QString &caption,
                               const QStringList &items, std::function<void(int)> write)
{
    QWidget *page = grid->parentWidget();
    grid->addWidget(Label(name + QStringLiteral("Label"), caption, page), row, 0);
    auto *list = Named(new QComboBox(page), name + QStringLiteral("Combo"));
    list->addItems(items);
    grid->addWidget(list, row, 1, 1, 2);
    // The index is -1 when the list is cleared or empty. Neither that nor any change during
    // filling is written.
    connect(list, &QComboBox::currentIndexChanged, this, [this, write = std::move(write)](int index) {
        if (mReady && index >= 0)
            write(index);
    });
    return list;
}

QCheckBox *DiagramSettingsDialog::Check(const QString &name, const QString &caption, QWidget *parent,
                                std::function<void(bool)> react)
{
    auto *check = Named(new QCheckBox(caption, parent), name);
    // There is no mReady gate here: setChecked during filling runs react, so a handler that must
    // not write while filling checks mReady itself.
    connect(check, &QCheckBox::toggled, this, std::move(react));
    return check;
}

QFrame *DiagramSettingsDialog::ColourButton(QGridLayout *grid, int row, const QString &name, std::function<uint32_t()> read,
                                    std::function<void(uint32_t)> write)
{
    QWidget *parent = grid->parentWidget();
    QFrame *swatch = ColourSwatch(name + QStringLiteral("Swatch"), parent);
    QPushButton *choose = BrowseButton(name + QStringLiteral("Btn"), parent);
    choose->setAutoDefault(false);
    grid->addWidget(swatch, row, 1);
    grid->addWidget(choose, row, 2);
    // read is called at click time, so the colour dialog opens on the current setting. The chosen
    // colour is stored as BGR, and the swatch is repainted only when a colour was chosen.
    connect(choose, &QPushButton::clicked, this, [this, swatch, read = std::move(read), write = std::move(write)] {
        if (const auto colour = ChooseColor(ColourOf(read()))) {
            write(BgrOf(*colour));
            SetSwatchColour(swatch, *colour);
        }
    });
    return swatch;
}

QFrame *DiagramSettingsDialog::ColourRow(QGridLayout *grid, int row, const QString &name, const QString &caption,
                                 uint32_t &setting)
{
    grid->addWidget(Label(name + QStringLiteral("Label"), caption, grid->parentWidget()), row, 0);
    // Both lambdas hold a reference to setting, so it must stay valid for the dialog's lifetime;
    // members of mSetup do.
    return ColourButton(
        grid, row, name, [&setting] { return setting; }, [&setting](uint32_t bgr) { setting = bgr; });
}

// Filling the dialog writes nothing: only a user's change reaches the sections sharing it.
void DiagramSettingsDialog::Shared(SharedSetting setting, double value)
{
    if (mReady)
        WriteShared(mSetup, setting, value);
}

// Common page: frame, curve mode and curve colours.

QWidget *DiagramSettingsDialog::CommonPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("CommonPage"));
    auto *grid = new QGridLayout(page);
    // Writes whether or not the dialog is ready. During filling it only fires if the state
    // changes, and then stores the value just read.
    mFramed = Check(QStringLiteral("FrameCheck"), QStringLiteral("show box around diagram ?"), page, [this](bool on) {
        if (bool *framed = FramedOf(mSetup, mPage))
            *framed = on;
    });
    grid->addWidget(mFramed, 0, 0, 1, 2);
    mCurveBox = Named(new QGroupBox(QStringLiteral("curves"), page), QStringLiteral("CurveGroup"));
    // Mode 0 is colour and 1 is line styles. Nothing is written for a page without curves or while
    // filling.
    mCurveMode = Choice(mCurveBox, {QStringLiteral("color"), QStringLiteral("line styles")}, [this](int mode) {
        if (uint8_t *style = CurveStyle(); style && mReady)
            *style = uint8_t(mode);
    });
    grid->addWidget(mCurveBox, 1, 0);
    mColourBox = Named(new QGroupBox(QStringLiteral("colors for curves"), page), QStringLiteral("ColorGroup"));
    auto *colours = new QGridLayout(mColourBox);
    // There are four colour rows. CurveColour decides at click time which section each colour
    // lives in.
    for (int curve = 0; curve < 4; ++curve) {
        colours->addWidget(new QLabel(QString::number(curve + 1), mColourBox), curve, 0);
        mCurveSwatches[curve] = ColourButton(
            colours, curve, QStringLiteral("Color%1").arg(curve + 1), [this, curve] { return CurveColour(curve); },
            [this, curve](uint32_t bgr) { CurveColour(curve) = bgr; });
    }
    grid->addWidget(mColourBox, 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

// The curve mode of the kind's section; null for a kind without curves.
uint8_t *DiagramSettingsDialog::CurveStyle()
{
    switch (mPage) {
    case DiagramSettingsPage::Polar: return &mSetup.polar.curveStyle;
    case DiagramSettingsPage::FloorCurve: return &mSetup.floorCurves.curveStyle;
    case DiagramSettingsPage::PlanningAid: return &mSetup.planningAid.curveStyle;
    default: return nullptr;
    }
}

// Curve colour `curve` of the kind's section; the polar section holds the fourth for all.
uint32_t &DiagramSettingsDialog::CurveColour(int curve)
{
    // Example: on the floor curve page, curves 0 to 2 map to floorCurves.curveColours and curve 3
    // maps to polar.curveColours[3]. On the polar page all four come from the polar section.
    if (curve < 3 && mPage == DiagramSettingsPage::FloorCurve)
        return mSetup.floorCurves.curveColours[curve];
    if (curve < 3 && mPage == DiagramSettingsPage::PlanningAid)
        return mSetup.planningAid.curveColours[curve];
    return mSetup.polar.curveColours[curve];
}

void DiagramSettingsDialog::FillCommon()
{
    const bool *framed = FramedOf(mSetup, mPage);
    // The frame check is hidden on a page without a framed flag, which here is only the UGR page.
    mFramed->setVisible(framed != nullptr);
    if (framed)
        mFramed->setChecked(*framed);
    // Only the polar diagrams, the floor curves and the planning aid draw curves.
    const uint8_t *mode = CurveStyle();
    mCurveBox->setVisible(mode != nullptr);
    mColourBox->setVisible(mode != nullptr);
    // Pages without a curve mode skip the swatches and the mode, and both groups stay hidden.
    if (!mode)
        return;
    for (int curve = 0; curve < 4; ++curve)
        SetSwatchColour(mCurveSwatches[curve], ColourOf(CurveColour(curve)));
    // A stored mode above 1 is shown as line styles. It is rewritten only if the user picks a
    // mode, because the choice handler is gated by mReady.
    if (QAbstractButton *button = mCurveMode->button(*mode > 1 ? 1 : *mode))
        button->setChecked(true);
}

// Aiming rows: the shared factor and angles, and the check that takes the tilt from the file.

DiagramSettingsDialog::AimingRows DiagramSettingsDialog::Aiming(QGridLayout *grid, int row, const QString &prefix,
                                                const AimingCaptions &captions)
{
    AimingRows rows;
    const QString degrees = QString::fromUtf8("°");
    // Ranges: factor 0.01 to 1 with two decimals, tilt -180 to 180°, swivel and orientation -360
    // to 360°, with orientation in whole degrees. Each field writes a shared setting.
    rows.Factor = Number(grid, row, prefix + QStringLiteral("Factor"), QString::fromUtf8(captions.Factor), {}, 0.01, 1,
                         2, [this](double v) { Shared(SharedSetting::MaintenanceFactor, v); });
    rows.Tilt = Number(grid, row + 1, prefix + QStringLiteral("Tilt"), QString::fromUtf8(captions.Tilt), degrees, -180,
                       180, 1, [this](double v) { Shared(SharedSetting::Tilt, v); });
    rows.Swivel = Number(grid, row + 2, prefix + QStringLiteral("Swivel"), QString::fromUtf8(captions.Swivel), degrees,
                         -360, 360, 1, [this](double v) { Shared(SharedSetting::Swivel, v); });
    rows.Orientation = Number(grid, row + 3, prefix + QStringLiteral("Orient"), QString::fromUtf8(captions.Orientation),
                              degrees, -360, 360, 0, [this](double v) { Shared(SharedSetting::Orientation, v); });
    // The handler returns while filling. After a user's toggle it stores the shared flag as 1 or 0
    // and enables or disables the tilt field on every page whose aiming rows exist, since the tilt
    // is shared. Rows that were never built have a null Tilt and are skipped.
    rows.FileTilt = Check(prefix + QStringLiteral("FileTiltCheck"), QString::fromUtf8(captions.FileTilt),
                          grid->parentWidget(), [this](bool on) {
                              if (!mReady)
                                  return;
                              Shared(SharedSetting::FileTilt, on);
                              for (const AimingRows *page : {&mIsoAiming, &mFloorAiming, &mPlanAiming, &mRoadAiming})
                                  if (page->Tilt)
                                      page->Tilt->setEnabled(!on);
                          });
    // The rows occupy row to row + 4: four number rows, then this check spanning three columns.
    grid->addWidget(rows.FileTilt, row + 4, 0, 1, 3);
    return rows;
}

void DiagramSettingsDialog::FillAiming(const AimingRows &rows, double factor, double tilt, double swivel, double orientation,
                               bool fileTilt)
{
    Show(rows.Factor, factor);
    Show(rows.Tilt, tilt);
    Show(rows.Swivel, swivel);
    Show(rows.Orientation, orientation);
    rows.FileTilt->setChecked(fileTilt);
    // Set directly because the file-tilt handler does nothing while the dialog is being filled.
    rows.Tilt->setEnabled(!fileTilt);
}

bool EditDiagramSettings(SetupData &setup, DiagramKind kind, QWidget *parent)
{
    // A kind without a settings page opens nothing and reports false, as "abort" would. This also
    // keeps the constructor from running with mPage None.
    if (DiagramKindRowOf(kind).settingsPage == DiagramSettingsPage::None)
        return false;
    DiagramSettingsDialog dialog(setup, kind, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace brisel
