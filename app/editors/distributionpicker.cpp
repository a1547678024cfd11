/*
 * Picks an intensity distribution from the catalogue and previews the current one as a polar
 * thumbnail drawn from mRecord. A change of current row restarts a single-shot timer. Its timeout,
 * or a mouse or key release on the list, calls UpdatePreview, which reloads mRecord only when the
 * current key differs from the one shown. Header clicks pass their column to SortBy, and ReadRows
 * reads the rows sorted by mSortColumn when one is set.
 */
#include "app/editors/distributionpicker.h"

#include "app/common/commandguard.h"
#include "app/common/diagramview.h"
#include "app/common/polarthumbnail.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"

#include <QEvent>
#include <QBoxLayout>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableWidget>

namespace brisel {

DistributionPicker::DistributionPicker(Catalogue &dm, PolarSettings &polar, QWidget *parent)
    : ReferenceTableEditor(dm, ReferenceKind::Distribution, "TLVKEdForm", "select intensity distribution",
                     {{"filename", QStringLiteral("LVK_FILE")},
                      {"name of luminaire", QStringLiteral("LVK_NAME")},
                      {"lum. number", QStringLiteral("LVK_NUM")},
                      {"lamp type", QStringLiteral("BEST")}},
                     {}, {First, Prior, Next, Last, Insert, Delete, Refresh}, parent),
      mRecord(std::make_unique<PhotometricRecord>())
{
    mPreview = NewPolarThumbnail(
        *mRecord, polar, [] { return true; }, this);
    mPreview->setObjectName(QStringLiteral("Preview"));
    mPreview->setFixedSize(201, 201);
    mBody->addWidget(mPreview, 0, Qt::AlignHCenter);
    // Mouse events arrive at the viewport and key events at the list itself, so both are filtered.
    List()->viewport()->installEventFilter(this);
    List()->installEventFilter(this);
    List()->horizontalHeader()->setSortIndicatorShown(true);
    connect(List()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { SortBy(DistributionSortColumns()[section]); });
    mTimer.setSingleShot(true);
    mTimer.setInterval(PreviewDelayMs);
    connect(&mTimer, &QTimer::timeout, this, &DistributionPicker::UpdatePreview);
    resize(640, 560);
}

DistributionPicker::~DistributionPicker() = default;

QList<CatalogueRow> DistributionPicker::ReadRows()
{
    // Without a sort column the base editor's order is used.
    if (mSortColumn.isEmpty())
        return ReferenceTableEditor::ReadRows();
    List()->horizontalHeader()->setSortIndicator(int(DistributionSortColumns().indexOf(mSortColumn)),
                                                 mDescending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return DistributionRowsSorted(mDm, mSortColumn, mDescending);
}

QStringList DistributionPicker::ChooseFiles()
{
    return QFileDialog::getOpenFileNames(this, {}, {},
                                         QStringLiteral("EULUM-DAT files (*.LDT *.ldt);;all files (*)"));
}

void DistributionPicker::InsertRow()
{
    const QStringList files = ChooseFiles();
    if (files.isEmpty())
        return;
    // Starts at the current key, so when no file imports (every key 0 or below) the current row
    // stays selected after the reload.
    int last = CurrentKey();
    {
        WaitCursor wait;
        for (const QString &file : files) {
            const int key = mDm.ImportDistributionFile(file);
            if (key > 0)
                last = key;
        }
    }
    Reload(last);
}

QString DistributionPicker::UsedText(const QString &user) const
{
    return QStringLiteral("entry is used in article ") + user + QStringLiteral(" !\r\ncannot delete !");
}

QString DistributionPicker::DeleteQuestion() const
{
    return QStringLiteral("delete entry ?");
}

void DistributionPicker::CurrentChanged()
{
    // Restarted on each change, so moving quickly through rows loads one record after
    // PreviewDelayMs.
    mTimer.start();
}

bool DistributionPicker::eventFilter(QObject *watched, QEvent *event)
{
    // Releases update at once; UpdatePreview does nothing more when the key is unchanged.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
        UpdatePreview();
    return ReferenceTableEditor::eventFilter(watched, event);
}

void DistributionPicker::UpdatePreview()
{
    mTimer.stop();
    const int key = CurrentKey();
    if (key != mShownKey) {
        RunGuarded([&] {
            // Set before loading, so a key that fails to load is not tried again until another key
            // is shown.
            mShownKey = key;
            // A failed load clears the record; flux and maximum are computed only for a valid one.
            if (!mDm.LoadDistribution(*mRecord, key))
                mRecord->Clear();
            if (mRecord->Valid) {
                ComputeFlux(*mRecord);
                mRecord->FindMaximum();
            }
        });
        mPreview->update();
    }
}

int SelectDistribution(Catalogue &dm, int key, PolarSettings &polar, QWidget *parent)
{
    DistributionPicker form(dm, polar, parent);
    return RunTableEditor(form, key);
}

}  // namespace brisel
