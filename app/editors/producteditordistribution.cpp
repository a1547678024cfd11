// The product editor's distribution pages: the measured distribution, the working one with its
// grid, turn, symmetry and light output ratio, the intensity table and the luminance table.
#include "app/common/commandguard.h"
#include "app/common/diagramview.h"
#include "app/common/polarthumbnail.h"
#include "app/common/tablecorner.h"
#include "app/editors/measureddatapage.h"
#include "app/editors/producteditor.h"
#include "app/valuedialogs/lorfactordialog.h"
#include "catalogue/products/productrecord.h"
#include "catalogue/settings/setupdata.h"
#include "output/diagrams/intensitydiagrams.h"
#include "output/surface/drawingsurface.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/transform/rotate.h"
#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"
#include "translation/windows1252.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brisel {

namespace {

// Fixed-point text with the given number of decimals, e.g. Number(12.345, 1) gives "12.3".
QString Number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Text(std::string_view bytes)
{
    // The record's class code is Windows-1252 bytes; this decodes them for the label.
    return DecodeWindows1252(bytes);
}

// The ratings of a distribution: light output ratio, downward share, classification, the
// intensity straight down and the CIE flux code.
QString RatingsText(const PhotometricRecord &r)
{
    // An invalid record gives an empty text, which clears the label it is put into.
    if (!r.Valid)
        return {};
    QStringList code;
    for (const uint8_t n : r.CieFluxCode)
        code << QString::number(n);
    // Looks the caption up among the Gen_TXT messages by key, passing the English text along with
    // the key.
    const auto caption = [](const char *key, const char *english) {
        return GetMessage(QStringLiteral("Gen_TXT"), QLatin1String(key), QString::fromUtf8(english));
    };
    // DownwardFraction is a share from 0 to 1 and is shown as a percentage, e.g. 0.853 gives "85.3
    // %"; Lookup(0, 0) is the intensity at C 0 and gamma 0.
    return caption("EtaMsg", "light output ratio") + QStringLiteral(" : ") + Number(r.LOR, 1)
           + QStringLiteral(" %\nphi_lo : ") + Number(r.DownwardFraction * 100.0, 1) + QStringLiteral(" %\n")
           + caption("DINCLSMSG", "classification DIN") + QStringLiteral(" : ") + Text(r.ClassCode.View())
           + u'\n' + caption("I0MSG", "intensity at 0\u00b0") + QStringLiteral(" : ") + Number(r.Lookup(0, 0), 1)
           + QStringLiteral(" cd/klm\n") + caption("CIEMSG", "CIE flux code") + QStringLiteral(" : ") + code.join(u' ');
}

double ParseNumber(QString text)
{
    return text.trimmed().replace(u',', u'.').toDouble();
}

}  // namespace

QWidget *ProductEditor::BuildMeasuredPage()
{
    auto *page = new QWidget(this);
    auto *row = new QHBoxLayout(page);
    auto *texts = new QVBoxLayout;
    mMeasuredPage = new MeasuredDataPage(page);
    auto *rating = new QGroupBox(QStringLiteral("rating"), page);
    rating->setObjectName(QStringLiteral("RatingBox"));
    mMeasuredRatings = new QLabel(rating);
    // Plain text, so the rating values are never read as rich text.
    mMeasuredRatings->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(rating))->addWidget(mMeasuredRatings);
    texts->addWidget(mMeasuredPage, 1);
    texts->addWidget(rating);
    row->addLayout(texts, 1);
    mMeasuredDiagram = NewPolarThumbnail(
        *mMeasured, mSetup.polar, [] { return true; }, page);
    mMeasuredDiagram->setMinimumSize(200, 200);
    row->addWidget(mMeasuredDiagram, 1);
    return page;
}

QWidget *ProductEditor::BuildChangedPage()
{
    auto *page = new QWidget(this);
    auto *row = new QHBoxLayout(page);
    auto *form = new QFormLayout;
    const char *const grid[6][2] = {{"CStartEdit", "C-Start-angle /°"},    {"CStepEdit", "C-Step-Angle/ °"},
                                    {"CEndEdit", "C-End-Angle / °"},       {"GStartEdit", "gamma-Start-Angle / °"},
                                    {"GStepEdit", "gamma-Step-Angle / °"}, {"GEndEdit", "gamma-End-Angle / °"}};
    // C start and C end are disabled, so of the first three fields only the C step is ever left
    // after editing, which is why all three name CStep.
    const GridField fields[6] = {GridField::CStep,      GridField::CStep,     GridField::CStep,
                                 GridField::GammaStart, GridField::GammaStep, GridField::GammaEnd};
    const auto angle = [page](const char *name, double minimum) {
        auto *edit = new QDoubleSpinBox(page);
        edit->setObjectName(QLatin1String(name));
        edit->setDecimals(1);
        // Grid fields range from 0 to 360; the turn fields below use -360 to 360.
        edit->setRange(minimum, 360);
        return edit;
    };
    for (int i = 0; i < 6; ++i) {
        mGridFields[i] = angle(grid[i][0], 0);
        AddRow(form, grid[i][0], grid[i][1], mGridFields[i]);
        const GridField field = fields[i];
        // Ignores the editingFinished signals that programmatic updates cause and those that come
        // from moving the focus back after an error.
        connect(mGridFields[i], &QDoubleSpinBox::editingFinished, this, [this, field] {
            if (!mLoading && !mReportingGridError)
                GridFieldLeft(field);
        });
    }
    mGridFields[0]->setEnabled(false);  // new grids start at C 0
    mGridFields[2]->setEnabled(false);  // follows from the C step
    mOrientation = angle("OrientEdit", -360);
    mOrientation->setToolTip(QStringLiteral("rotate the distribution about the vertical axis"));
    AddRow(form, "OrientEdit", "orientation", mOrientation);
    mTilt = angle("TiltEdit", -360);
    mTilt->setToolTip(QStringLiteral("tilt distribution in C0 / C180"));
    AddRow(form, "TiltEdit", "tilt angle", mTilt);
    mInclination = angle("InclEdit", -360);
    mInclination->setToolTip(QStringLiteral("tilt distribution in plane C90 / C270"));
    AddRow(form, "InclEdit", "inclination angle", mInclination);
    mSymmetry = new QComboBox(page);
    mSymmetry->setObjectName(QStringLiteral("SymmetryCombo"));
    mSymmetry->addItems(MeasuredDataPage::SymmetryNames());
    AddRow(form, "SymmetryCombo", "symmetrize", mSymmetry);
    // activated fires only for a user's choice; SymmetryChosen also ignores the current symmetry.
    connect(mSymmetry, &QComboBox::activated, this, &ProductEditor::SymmetryChosen);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, page, buttons](const char *name, const char *text, void (ProductEditor::*command)()) {
        auto *push = new QPushButton(QString::fromUtf8(text), page);
        push->setObjectName(QLatin1String(name));
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, command);
        buttons->addWidget(push);
    };
    button("ApplyBtn", "apply", &ProductEditor::ApplyGridFields);
    button("RestoreBtn", "restore from original", &ProductEditor::RestoreFromOriginal);
    button("LorBtn", "change LOR", &ProductEditor::ChangeLor);
    form->addRow(buttons);
    auto *ratings = new QGroupBox(QStringLiteral("ratings"), page);
    ratings->setObjectName(QStringLiteral("RatingsBox"));
    mRatings = new QLabel(ratings);
    mRatings->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(ratings))->addWidget(mRatings);
    form->addRow(ratings);
    row->addLayout(form, 1);
    mWorkingDiagram = NewPolarThumbnail(
        *mWorking, mSetup.polar, [] { return true; }, page);
    mWorkingDiagram->setMinimumSize(200, 200);
    row->addWidget(mWorkingDiagram, 1);
    return page;
}

QWidget *ProductEditor::BuildTablePage(QTableWidget *&table, const char *name, int columnWidth, const char *corner)
{
    auto *page = new QWidget(this);
    // The table is created through the reference, which is how mIntensity and mLuminance are set.
    table = new QTableWidget(page);
    table->setObjectName(QLatin1String(name));
    table->horizontalHeader()->setDefaultSectionSize(columnWidth);
    SetCornerText(table, QLatin1String(corner));
    (new QHBoxLayout(page))->addWidget(table, 1);
    return page;
}

// The table with a small polar diagram of the current column's C-plane beside it, drawn 50 twips
// inside its area.
QWidget *ProductEditor::BuildIntensityPage()
{
    QWidget *page = BuildTablePage(mIntensity, "IntensityGrid", 100, "gamma");
    mPlaneDiagram = new DiagramView(page);
    mPlaneDiagram->setObjectName(QStringLiteral("PlaneDiagram"));
    mPlaneDiagram->SetMargin(0);
    mPlaneDiagram->SetPageFollowsClient();
    mPlaneDiagram->setFixedSize(200, 200);
    mPlaneDiagram->SetPaintHandler([this](DeviceContext &dc, const Rect &area) {
        const int column = mIntensity->currentColumn();
        Rect frame{area.left + 50, area.top + 50, area.right - 50, area.bottom - 50};
        // With no valid distribution or no current column, only the empty frame is drawn.
        if (!mWorking->Valid || column < 0 || column >= mWorking->Mc) {
            DrawingSurface(dc, false).FrameRect(frame.left, frame.top, frame.right, frame.bottom);
            return;
        }
        // The record counts its C-planes from 1 and the table's columns from 0, hence column + 1.
        DrawPolarThumbnailEditor(*mWorking, dc, area, false, false, mSetup.polar, frame,
                                 mWorking->CAngle(column + 1));
    });
    page->layout()->addWidget(mPlaneDiagram);
    page->layout()->setAlignment(mPlaneDiagram, Qt::AlignTop);
    // Moving to another column redraws the plane diagram for that column's C-plane.
    connect(mIntensity, &QTableWidget::currentCellChanged, this, [this] {
        if (mWorking->Valid)
            mWorking->FindMaximum();
        mPlaneDiagram->update();
    });
    return page;
}

void ProductEditor::LoadDistributions()
{
    mDistributionChanged = false;
    mTurnBase.reset();
    const int measured = mRow.value(QStringLiteral("ID_LVKORI")).toInt();
    const int changed = mRow.value(QStringLiteral("ID_LVK")).toInt();
    // A turn is stored only with a changed distribution; without one the turn fields show zero.
    mApplied = changed > 0 ? ReadTurn(mDm, changed) : EditTurn{};
    ShowTurn(mApplied);
    // A measured distribution that fails to load is cleared, so it reads as not valid.
    if (!mDm.LoadDistribution(*mMeasured, measured))
        mMeasured->Clear();
    // Without a changed distribution the measured one is worked on; its first change is stored
    // as the product's own copy.
    if (changed <= 0 || !mDm.LoadDistribution(*mWorking, changed))
        *mWorking = *mMeasured;
    EvaluateEdited(*mMeasured);
    if (mWorking->Valid)
        ApplyProductToRecord(mDm, mRow, *mWorking);
    EvaluateEdited(*mWorking);
    ShowMeasured();
    ShowWorking();
    // The intensity table is rebuilt only when its page is showing; otherwise PageChosen builds it
    // when the page is opened.
    if (mPages->currentIndex() == IntensityPage)
        ShowIntensityTable();
}

void ProductEditor::ShowMeasured()
{
    const PhotometricRecord &r = *mMeasured;
    // The names are taken from the symmetry box, so the measured page shows them with the same
    // captions.
    QStringList symmetryNames;
    for (int i = 0; i < mSymmetry->count(); ++i)
        symmetryNames << mSymmetry->itemText(i);
    mMeasuredPage->Show(r, symmetryNames);
    mMeasuredRatings->clear();
    if (r.Valid) {
        // The upward share and the two LOR parts, e.g. DownwardFraction 0.8 and LOR 70 give phi_up
        // 20.0 %, ULOR 14.0 % and DLOR 56.0 %.
        const double up = 1.0 - r.DownwardFraction;
        mMeasuredRatings->setText(RatingsText(r) + QStringLiteral("\nphi_up : ") + Number(up * 100.0, 1)
                                  + QStringLiteral(" %\nULOR : ") + Number(up * r.LOR, 1) + QStringLiteral(" %\nDLOR : ")
                                  + Number(r.DownwardFraction * r.LOR, 1) + QStringLiteral(" %"));
    }
    mMeasuredDiagram->update();
}

void ProductEditor::ShowWorking()
{
    const bool loading = mLoading;
    mLoading = true;
    // An invalid record keeps the previous mGrid, and the fields show those values disabled.
    if (mWorking->Valid)
        mGrid = GridOf(*mWorking);
    // C start always shows 0; C end comes from the grid.
    const float values[6] = {0, mGrid.cStep, mGrid.cEnd, mGrid.gammaStart, mGrid.gammaStep, mGrid.gammaEnd};
    for (int i = 0; i < 6; ++i) {
        mGridFields[i]->setValue(values[i]);
        mGridFields[i]->setEnabled(mWorking->Valid && i != 0 && i != 2);
    }
    mSymmetry->setCurrentIndex(mWorking->Valid ? mWorking->Isym : 0);
    mRatings->setText(RatingsText(*mWorking));
    mWorkingDiagram->update();
    mLoading = loading;
}

// After every change of the working distribution.
void ProductEditor::WorkingChanged()
{
    // Uses Edited(), so dimensions typed but not yet stored already affect the evaluation.
    ApplyProductToRecord(mDm, Edited(), *mWorking);
    // The tilt the working distribution has, as its files and data sheets state it.
    mWorking->MeasurementTilt = (mMeasured->Valid ? mMeasured->MeasurementTilt : 0.0f) + mApplied.tilt;
    EvaluateEdited(*mWorking);
    // From now on PendingEdit sends the working distribution with mApplied as its turn.
    mDistributionChanged = true;
    ShowWorking();
    if (mPages->currentIndex() == IntensityPage)
        ShowIntensityTable();
    SetModified(true);
}

void ProductEditor::GridFieldLeft(GridField field)
{
    EditGrid grid = mGrid;
    grid.cStep = float(mGridFields[1]->value());
    grid.gammaStart = float(mGridFields[3]->value());
    grid.gammaStep = float(mGridFields[4]->value());
    grid.gammaEnd = float(mGridFields[5]->value());
    // Compared to a tenth of a degree, matching the fields' one decimal: a step of 5.0 and one of
    // 5.04 both round to 50 and count as unchanged, so nothing is recomputed.
    const bool same = std::lround(grid.cStep * 10) == std::lround(mGrid.cStep * 10)
                      && std::lround(grid.gammaStart * 10) == std::lround(mGrid.gammaStart * 10)
                      && std::lround(grid.gammaStep * 10) == std::lround(mGrid.gammaStep * 10)
                      && std::lround(grid.gammaEnd * 10) == std::lround(mGrid.gammaEnd * 10);
    if (same)
        return;
    // Only the field that was left is checked here; ApplyGridFields checks the others again.
    const int error = CheckGridField(grid, field, mSymmetry->currentIndex());
    if (error != 0) {
        ReportGridError(error);
        return;
    }
    mGrid = grid;
    ApplyGridFields();
}

void ProductEditor::ReportGridError(int error)
{
    // Field of each error code: C step, gamma start, gamma step, gamma end.
    constexpr int kFieldOfError[] = {1, 3, 4, 5};
    // Error codes 1 to 4 pick C step, gamma start, gamma step and gamma end; any other code is
    // clamped into that range, e.g. 7 selects the gamma end field.
    QDoubleSpinBox *field = mGridFields[kFieldOfError[std::clamp(error, 1, 4) - 1]];
    // The box and the focus moving back make other fields lose the focus; they are not checked.
    mReportingGridError = true;
    ErrorMessage(QString::fromUtf8(GridErrorText(error)));
    field->setFocus();
    field->selectAll();
    mReportingGridError = false;
}

void ProductEditor::KeepTurn()
{
    // Without a base, the next different turn is taken from the distribution as it is now. The
    // fields drop any turn that was typed but not applied.
    mTurnBase.reset();
    ShowTurn(mApplied);
}

EditTurn ProductEditor::ShownTurn() const
{
    return {float(mOrientation->value()), float(mTilt->value()), float(mInclination->value())};
}

void ProductEditor::ShowTurn(const EditTurn &turn)
{
    const bool loading = mLoading;
    mLoading = true;
    mOrientation->setValue(turn.orientation);
    mTilt->setValue(turn.tilt);
    mInclination->setValue(turn.inclination);
    mLoading = loading;
}

void ProductEditor::ApplyGridFields()
{
    if (!mWorking->Valid)
        return;
    EditGrid grid = mGrid;
    grid.cStep = float(mGridFields[1]->value());
    grid.gammaStart = float(mGridFields[3]->value());
    grid.gammaStep = float(mGridFields[4]->value());
    grid.gammaEnd = float(mGridFields[5]->value());
    const int isym = mSymmetry->currentIndex();
    // Checked against the symmetry now selected; the first error stops the apply before anything
    // changes.
    for (const GridField field : {GridField::CStep, GridField::GammaStart, GridField::GammaStep}) {
        if (const int error = CheckGridField(grid, field, isym)) {
            ReportGridError(error);
            return;
        }
    }
    // The fields give the turn of the result: a new turn is made from the distribution before
    // any turn; the turn already applied leaves the working distribution as it is.
    const EditTurn wanted = ShownTurn();
    // The base is made once, by turning a copy of the working distribution back by the applied
    // turn. Example: with 90 applied and 180 typed, the result is the base turned by 180 and not
    // by 270.
    if (!mTurnBase && !SameTurn(wanted, mApplied)) {
        mTurnBase = std::make_unique<PhotometricRecord>(*mWorking);
        TurnBack(*mTurnBase, mApplied);
    }
    // Without a base the wanted turn equals the applied one, so only the grid and symmetry are
    // applied, with a zero turn.
    const EditTurn turn = mTurnBase ? wanted : EditTurn{};
    PhotometricRecord result = mTurnBase ? *mTurnBase : *mWorking;
    ApplyGrid(result, grid, isym, turn.orientation, turn.tilt, turn.inclination);
    *mWorking = std::move(result);
    mApplied = wanted;
    // Back at the zero turn, the working distribution is the unturned one, so the base is no
    // longer needed.
    if (SameTurn(wanted, EditTurn{}))
        mTurnBase.reset();
    RunGuarded([this] { WorkingChanged(); });
}

void ProductEditor::RestoreFromOriginal()
{
    if (!mMeasured->Valid)
        return;
    // The turn is reset before KeepTurn so that the fields show zero.
    mApplied = {};
    KeepTurn();
    RestoreFrom(*mMeasured, *mWorking);
    RunGuarded([this] { WorkingChanged(); });
}

void ProductEditor::ChangeLor()
{
    if (!mWorking->Valid)
        return;
    // The dialog starts from the current LOR; no value means it was cancelled.
    const std::optional<double> factor = EditLorFactor(mWorking->LOR, this);
    if (!factor)
        return;
    KeepTurn();
    ScaleIntensities(*mWorking, float(*factor));
    RunGuarded([this] { WorkingChanged(); });
}

void ProductEditor::SymmetryChosen(int isym)
{
    // Ignores the index set by ShowWorking, invalid distributions, and choosing the symmetry the
    // distribution already has.
    if (mLoading || !mWorking->Valid || isym == mWorking->Isym)
        return;
    KeepTurn();
    ChangeEditSymmetry(*mWorking, isym);
    RunGuarded([this] { WorkingChanged(); });
}

void ProductEditor::ShowIntensityTable()
{
    const bool loading = mLoading;
    // Setting the items emits cellChanged; the flag makes IntensityEdited ignore those signals.
    mLoading = true;
    const PhotometricRecord &r = *mWorking;
    mIntensity->clear();
    mIntensity->setRowCount(r.Valid ? r.Ng : 0);
    mIntensity->setColumnCount(r.Valid ? r.Mc : 0);
    if (r.Valid) {
        QStringList planes, gammas;
        for (int i = 1; i <= r.Mc; ++i)
            planes << QStringLiteral("C ") + Number(r.CAngle(i), 2) + QStringLiteral(" °");
        for (int j = 1; j <= r.Ng; ++j)
            gammas << Number(r.GammaAngle(j), 2) + QStringLiteral(" °");
        mIntensity->setHorizontalHeaderLabels(planes);
        mIntensity->setVerticalHeaderLabels(gammas);
        for (int j = 1; j <= r.Ng; ++j)
            for (int i = 1; i <= r.Mc; ++i)
                mIntensity->setItem(j - 1, i - 1, new QTableWidgetItem(Number(r.Value(i, j), 1)));
    }
    mLoading = loading;
}

void ProductEditor::IntensityEdited(int row, int column)
{
    if (mLoading || !mWorking->Valid)
        return;
    // Text that does not parse is stored as an intensity of 0.
    const double value = ParseNumber(mIntensity->item(row, column)->text());
    KeepTurn();
    // An edited value is applied straight to the working distribution, which keeps its applied
    // turn.
    SetIntensity(*mWorking, column + 1, row + 1, float(value));
    RunGuarded([this] { WorkingChanged(); });
}

bool ProductEditor::ShowLuminanceTable()
{
    PhotometricRecord &r = *mWorking;
    if (!r.Valid)
        return false;
    // Product data, such as the luminous area, is taken from the fields before the area test.
    ApplyProductToRecord(mDm, Edited(), r);
    if (!(r.FirstGamma < 85 && r.LastGamma >= 45 && HasLuminousArea(r)))
        return false;
    int first = 0, last = 0;
    // first is the first gamma of at least 45 and last is the first gamma above 85, or else the
    // last row. With gammas 0, 5, …, 90 that gives rows 45 to 90, ten rows.
    for (int j = 1; j <= r.Ng; ++j) {
        if (first == 0 && r.GammaAngle(j) >= 45)
            first = j;
        if (r.GammaAngle(j) > 85 || j == r.Ng) {
            last = j;
            break;
        }
    }
    if (first == 0)
        return false;
    // Intensities are in cd/klm, so they are scaled by the first lamp set's flux in kilolumens.
    const double kiloLumen = r.LampSets[0].TotalFlux / 1000.0;
    mLuminance->clear();
    mLuminance->setRowCount(last - first + 1);
    mLuminance->setColumnCount(r.Mc);
    QStringList planes, gammas;
    for (int i = 1; i <= r.Mc; ++i)
        planes << QStringLiteral("C ") + Number(r.CAngle(i), 1);
    for (int j = first; j <= last; ++j)
        gammas << Number(r.GammaAngle(j), 1);
    mLuminance->setHorizontalHeaderLabels(planes);
    mLuminance->setVerticalHeaderLabels(gammas);
    mLuminance->setToolTip(QStringLiteral("luminance  [cd/m²]"));
    for (int j = first; j <= last; ++j) {
        for (int i = 1; i <= r.Mc; ++i) {
            const double area = ProjectedArea(r, r.GammaAngle(j), r.CAngle(i));
            // e.g. 200 cd/klm at 3000 lm is 600 cd; over a projected area of 0.05 that shows
            // 12000. A zero area shows 100000.
            const double luminance = area > 0 ? r.Value(i, j) * kiloLumen / area : 100000.0;
            mLuminance->setItem(j - first, i - 1, new QTableWidgetItem(Number(luminance, 0)));
        }
    }
    return true;
}

void ProductEditor::PageChosen(int page)
{
    if (page == IntensityPage)
        ShowIntensityTable();
    // When the table cannot be built, the message is shown and the previous tab is restored with
    // signals blocked, so PageChosen does not run again and mShownPage stays as it was.
    if (page == LuminancePage && !ShowLuminanceTable()) {
        InfoMessage(GetMessage(QStringLiteral("GLS"), QStringLiteral("NOGLAREMSG"), QStringLiteral("glare rating not possible")));
        const QSignalBlocker block(mPages);
        mPages->setCurrentIndex(mShownPage);
        return;
    }
    mShownPage = page;
}

}  // namespace brisel
