#include "app/dialogs/combinationdialog.h"

#include "app/common/commandguard.h"
#include "app/common/diagramview.h"
#include "app/common/polarthumbnail.h"
#include "app/editors/distributionpicker.h"
#include "catalogue/products/combinationproduct.h"
#include "photometry/transform/combination.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/transform/rotate.h"
#include "translation/ui/formtranslation.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brisel {

namespace {

constexpr int kThumbnailSize = 137;

QString Percent(float lor)
{
    return QString::number(lor, 'f', 1);
}

QLabel *Label(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

CombinationDialog::CombinationDialog(Catalogue &dm, PolarSettings &polar, QWidget *parent)
    : QDialog(parent), mDm(dm), mPolar(polar), mResult(std::make_unique<PhotometricRecord>())
{
    setObjectName(QStringLiteral("TlumCombForm"));
    setWindowTitle(QStringLiteral("combine distributions"));
    for (SourceSide &side : mSides)
        side.record = std::make_unique<PhotometricRecord>();

    auto *articleLabel = Label("ArticleLabel", QStringLiteral("Article number"), this);
    mArticle = new QLineEdit(this);
    mArticle->setObjectName(QStringLiteral("ArticleEdit"));
    mArticle->setMaxLength(80);
    articleLabel->setBuddy(mArticle);

    auto *target = new QGroupBox(QStringLiteral("destination coordinate system"), this);
    target->setObjectName(QStringLiteral("DestinationGroup"));
    auto *targetGrid = new QGridLayout(target);
    auto *symmetry = new QComboBox(target);
    symmetry->setObjectName(QStringLiteral("SymmetryCombo"));
    symmetry->addItems({QStringLiteral("asymmetric"), QStringLiteral("rotation symmetric"),
                        QStringLiteral("symmetry plane is C0 / C180"), QStringLiteral("symmetry plane is C90 / C270"),
                        QStringLiteral("symmetry planes are C0 and C90")});
    symmetry->setEnabled(false);
    targetGrid->addWidget(Label("SymmetryLabel", QStringLiteral(" symmetry "), target), 0, 0);
    targetGrid->addWidget(symmetry, 0, 1);
    // Named, so that their captions are translated.
    const struct {
        const char *name, *caption;
        int value;
    } angles[] = {{"CStartLabel", "C-Start-Angle / \u00b0", 0},     {"CStepLabel", "C-Step-Angle / \u00b0", 15},
                  {"CEndLabel", "C-End-Angle / \u00b0", 345},       {"GStartLabel", "gamma-Start-Angle / \u00b0", 0},
                  {"GStepLabel", "gamma-Step-Angle / \u00b0", 5},   {"GEndLabel", "gamma-End-Angle / \u00b0", 180}};
    int row = 1;
    for (const auto &[name, caption, value] : angles) {
        targetGrid->addWidget(Label(name, QString::fromUtf8(caption), target), row, 0);
        targetGrid->addWidget(new QLabel(QString::number(value), target), row++, 1);
    }

    auto *resultBox = new QWidget(this);
    auto *resultLayout = new QVBoxLayout(resultBox);
    mResultThumbnail = NewPolarThumbnail(*mResult, mPolar, [] { return true; }, resultBox);
    mResultThumbnail->setFixedSize(kThumbnailSize, kThumbnailSize);
    mResultLor = Label("ResultLorValue", QString(), resultBox);
    resultLayout->addWidget(mResultThumbnail);
    resultLayout->addWidget(Label("ResultLorLabel", QStringLiteral("light output ratio"), resultBox));
    resultLayout->addWidget(mResultLor);
    resultLayout->addStretch(1);

    auto *recalc = new QPushButton(QStringLiteral("recalc"), this);
    recalc->setObjectName(QStringLiteral("RecalcBtn"));
    connect(recalc, &QPushButton::clicked, this, &CombinationDialog::Recalculate);
    mOk = new QPushButton(QStringLiteral("OK"), this);
    mOk->setObjectName(QStringLiteral("OKBtn"));
    mOk->setEnabled(false);
    connect(mOk, &QPushButton::clicked, this, &QDialog::accept);
    auto *abort = new QPushButton(QStringLiteral("abort"), this);
    abort->setObjectName(QStringLiteral("AbortBtn"));
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {recalc, mOk, abort})
        buttons->addWidget(button);

    auto *sides = new QHBoxLayout;
    sides->addWidget(BuildSide(Upper, QStringLiteral("distribution for upper hemisphere")));
    sides->addWidget(BuildSide(Lower, QStringLiteral("distribution for lower hemisphere")));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(target);
    bottom->addWidget(resultBox);
    auto *layout = new QVBoxLayout(this);
    auto *article = new QHBoxLayout;
    article->addWidget(articleLabel);
    article->addWidget(mArticle, 1);
    layout->addLayout(article);
    layout->addLayout(sides);
    layout->addLayout(bottom);
    layout->addLayout(buttons);
    InstallFormTranslation(this);
}

CombinationDialog::~CombinationDialog() = default;

QWidget *CombinationDialog::BuildSide(Side side, const QString &caption)
{
    const QString prefix = side == Upper ? QStringLiteral("Upper") : QStringLiteral("Lower");
    SourceSide &s = mSides[side];
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(prefix + QStringLiteral("Group"));
    auto *grid = new QGridLayout(box);
    s.name = new QLineEdit(box);
    s.name->setObjectName(prefix + QStringLiteral("Edit"));
    s.name->setReadOnly(true);
    s.name->setMaxLength(42);
    auto *choose = new QPushButton(QStringLiteral("..."), box);
    choose->setObjectName(prefix + QStringLiteral("Btn"));
    choose->setFixedWidth(28);
    connect(choose, &QPushButton::clicked, this, [this, side] { ChooseSource(side); });
    s.thumbnail = NewPolarThumbnail(*s.record, mPolar, [] { return true; }, box);
    s.thumbnail->setFixedSize(kThumbnailSize, kThumbnailSize);
    auto *swap = new QPushButton(QStringLiteral("swap 180\u00b0 "), box);
    swap->setObjectName(prefix + QStringLiteral("SwapBtn"));
    connect(swap, &QPushButton::clicked, this, [this, side] { Swap(side); });
    s.lor = Label("", QString(), box);
    s.lor->setObjectName(prefix + QStringLiteral("LorValue"));
    s.flux = new QSpinBox(box);
    s.flux->setObjectName(prefix + QStringLiteral("FluxEdit"));
    s.flux->setRange(0, 9999999);
    s.flux->setKeyboardTracking(false);
    connect(s.flux, &QSpinBox::valueChanged, this, [this, side](int value) {
        mSides[side].record->LampSets[0].TotalFlux = float(value);
    });
    connect(s.flux, &QSpinBox::editingFinished, this, &CombinationDialog::Recalculate);

    grid->addWidget(s.name, 0, 0, 1, 2);
    grid->addWidget(choose, 0, 2);
    grid->addWidget(s.thumbnail, 1, 0, 1, 3);
    grid->addWidget(swap, 2, 0, 1, 3);
    QLabel *lorLabel = Label("", QStringLiteral("light output ratio"), box);
    lorLabel->setObjectName(prefix + QStringLiteral("LorLabel"));
    grid->addWidget(lorLabel, 3, 0);
    grid->addWidget(s.lor, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), box), 3, 2);
    QLabel *fluxLabel = Label("", QStringLiteral("total lamp flux / lm"), box);
    fluxLabel->setObjectName(prefix + QStringLiteral("FluxLabel"));
    grid->addWidget(fluxLabel, 4, 0);
    grid->addWidget(s.flux, 4, 1, 1, 2);
    return box;
}

int CombinationDialog::ChooseDistribution(int key)
{
    return SelectDistribution(mDm, key, mPolar, this);
}

void CombinationDialog::ChooseSource(Side side)
{
    SourceSide &s = mSides[side];
    const int key = ChooseDistribution(s.key);
    if (key <= 0)
        return;
    RunGuarded([&] {
        WaitCursor wait;
        QString text;
        if (!LoadCombinationSource(mDm, key, *s.record, text)) {
            s.record->Clear();
            text.clear();
        }
        s.key = key;
        s.text = text;
        ShowSide(side);
        Recalculate();
    });
}

void CombinationDialog::ShowSide(Side side)
{
    SourceSide &s = mSides[side];
    s.name->setText(s.text);
    s.lor->setText(s.record->Valid ? Percent(s.record->LOR) : QString());
    // The flux the combination counts with.
    const QSignalBlocker blocker(s.flux);
    s.flux->setValue(s.record->Valid ? int(RoundEven(CombinationLampFlux(*s.record))) : 0);
    if (s.record->Valid)
        s.record->LampSets[0].TotalFlux = float(s.flux->value());
    s.thumbnail->update();
}

void CombinationDialog::Swap(Side side)
{
    if (!mSides[side].record->Valid)
        return;
    Rotate(*mSides[side].record, 0, 180, 0);
    ShowSide(side);
    Recalculate();
}

void CombinationDialog::Recalculate()
{
    WaitCursor wait;
    const bool both = CombineDistributions(*mSides[Lower].record, *mSides[Upper].record, *mResult);
    mResultLor->setText(both ? Percent(mResult->LOR) + QStringLiteral(" %") : QString());
    mResultThumbnail->update();
    mOk->setEnabled(both);
}

void CombinationDialog::accept()
{
    if (!mResult->Valid)
        return;
    if (RunGuarded([&] {
            mProductKey = StoreCombination(mDm, *mResult, mArticle->text(), mSides[Lower].text, mSides[Upper].text);
        }))
        QDialog::accept();
}

int RunCombinationDialog(Catalogue &dm, PolarSettings &polar, QWidget *parent)
{
    CombinationDialog form(dm, polar, parent);
    return form.exec() == QDialog::Accepted ? form.ProductKey() : -1;
}

}  // namespace brisel
