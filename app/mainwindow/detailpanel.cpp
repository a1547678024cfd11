#include "app/mainwindow/detailpanel.h"

#include "app/common/diagramview.h"
#include "app/common/picturearea.h"
#include "app/common/polarthumbnail.h"
#include "app/mainwindow/checkfindingsdialog.h"
#include "output/diagrams/intensitydiagrams.h"
#include "output/sheets/ratinglines.h"
#include "output/surface/drawingsurface.h"
#include "photometry/checks/lampefficacy.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "translation/programmessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace brisel {

namespace {

QString OneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

// The line in the warning colour with its reason as the tool tip, or as the panel draws it.
void MarkImplausible(QLabel *line, const QString &reason)
{
    QPalette colours = line->parentWidget()->palette();
    if (!reason.isEmpty())
        colours.setColor(QPalette::WindowText, DetailPanel::WarningColour());
    line->setPalette(colours);
    line->setToolTip(reason);
}

}  // namespace

QString FiguresLine(const ProductFigures &figures)
{
    return GetMessage(QStringLiteral("Gen_TXT"), QStringLiteral("PANELFIGMSG"),
                      QStringLiteral("LOR : %1%  DN %2%  UP %3%  LFEC F%4"))
        .arg(OneDecimal(figures.lor), OneDecimal(figures.downward), OneDecimal(100.0 - figures.downward),
             QString::number(figures.lfecClass));
}

QString EfficacyLine(const ProductFigures &figures)
{
    // Whole lm/W, as the panel always showed it; the class is that of the unrounded efficacy.
    return GetMessage(QStringLiteral("Gen_TXT"), QStringLiteral("PANELLEFMSG"), QStringLiteral("LEF : %1  class  %2"))
        .arg(QString::number(RoundEven(figures.efficacy)), QString(figures.efficacyClass));
}

QString RatingsLine(const ProductFigures &figures)
{
    return RatingLines(figures.ratings).join(QStringLiteral("  "));
}

QString ImplausibleFigures(const ProductFigures &figures)
{
    // As the line shows it: 100.0 % is possible.
    if (!figures.valid || RoundEven(10.0 * figures.lor) <= 1000)
        return {};
    return GetMessage(QStringLiteral("Gen_TXT"), QStringLiteral("LORHIGHMSG"),
                      QStringLiteral("a light output ratio above 100 % cannot be: the lamp flux or the intensities are wrong"));
}

QString ImplausibleEfficacy(const ProductFigures &figures)
{
    if (!figures.valid)
        return {};
    if (figures.efficacy > kMaximumLuminousEfficacy)
        return GetMessage(QStringLiteral("Gen_TXT"), QStringLiteral("LEFHIGHMSG"),
                          QStringLiteral("above %1 lm/W, more than any light can give"))
            .arg(kMaximumLuminousEfficacy);
    if (figures.efficacy > 0 && figures.efficacy < kLowestLampEfficacy)
        return GetMessage(QStringLiteral("Gen_TXT"), QStringLiteral("LEFLOWMSG"),
                          QStringLiteral("below %1 lm/W, less than any lamp gives: are the values radiometric (W, not lm)?"))
            .arg(kLowestLampEfficacy);
    return {};
}

QColor DetailPanel::WarningColour()
{
    return QColor(0xB0, 0x30, 0x00);
}

DetailPanel::DetailPanel(PhotometricRecord &record, PolarSettings &polar, QWidget *parent)
    : QWidget(parent), mRecord(record), mPolar(polar)
{
    mCurve = NewPolarThumbnail(mRecord, mPolar, [this] { return mFigures.valid; }, this);
    mCurve->setMinimumHeight(180);
    // Texts from the catalogue are never read as markup.
    mFiguresLine = new QLabel(this);
    mFiguresLine->setTextFormat(Qt::PlainText);
    mEfficacyLine = new QLabel(this);
    mEfficacyLine->setTextFormat(Qt::PlainText);
    mRatingsLine = new QLabel(this);
    mRatingsLine->setTextFormat(Qt::PlainText);
    mChecksBadge = new QToolButton(this);
    mChecksBadge->setObjectName(QStringLiteral("ChecksBadge"));
    connect(mChecksBadge, &QToolButton::clicked, this, [this] { CheckFindingsDialog(mFigures.checks, this).exec(); });
    mChecksBadge->hide();
    mPicture = new PictureArea(this);
    mSketch = new PictureArea(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(mCurve, 3);
    layout->addWidget(mFiguresLine);
    auto *efficacyRow = new QHBoxLayout;
    efficacyRow->addWidget(mEfficacyLine, 1);
    efficacyRow->addWidget(mChecksBadge);
    layout->addLayout(efficacyRow);
    layout->addWidget(mRatingsLine);
    layout->addWidget(mPicture, 2);
    layout->addWidget(mSketch, 2);

    // The figures stay on one line: the panel is at least as wide as the longest line can be.
    ProductFigures widest;
    widest.lor = widest.downward = 100.0;
    widest.lfecClass = 10;
    widest.efficacy = 999;
    widest.efficacyClass = u'G';
    widest.ratings.bug = {5, 5, 5};
    widest.ratings.energy.energyClass = 'G';
    widest.ratings.energy.etaTm = 999;
    widest.ratings.nema = NemaBeam{130, 130, 7, 7};
    const QMargins margins = layout->contentsMargins();
    int text = 0;
    for (const QString &line : {FiguresLine(widest), EfficacyLine(widest) + QStringLiteral(" \u26A0 99"), RatingsLine(widest)})
        text = std::max(text, mFiguresLine->fontMetrics().horizontalAdvance(line));
    setMinimumWidth(std::max(MinimumWidth, text + margins.left() + margins.right() + 2 * mFiguresLine->margin() + 2));
}

void DetailPanel::ShowProduct(const ProductFigures &figures, const QString &picture, const QString &sketch)
{
    mFigures = figures;
    mFiguresLine->setText(figures.valid ? FiguresLine(figures) : QString());
    mEfficacyLine->setText(figures.valid ? EfficacyLine(figures) : QString());
    mRatingsLine->setText(figures.valid ? RatingsLine(figures) : QString());
    MarkImplausible(mFiguresLine, ImplausibleFigures(figures));
    MarkImplausible(mEfficacyLine, ImplausibleEfficacy(figures));
    // A warning sign and the count; a click lists the findings as the checks word them.
    mChecksBadge->setToolTip(GetMessage(QStringLiteral("CHK_TXT"), QStringLiteral("NOTEMsg"), QStringLiteral("data checks")));
    mChecksBadge->setText(QString(QChar(0x26A0)) + QLatin1Char(' ') + QString::number(figures.checks.size()));
    mChecksBadge->setVisible(!figures.checks.isEmpty());
    mPicture->SetFile(picture);
    mSketch->SetFile(sketch);
    mCurve->update();
}

void DetailPanel::Clear()
{
    ShowProduct(ProductFigures{}, {}, {});
}

QString DetailPanel::FiguresText() const
{
    return mFiguresLine->text();
}

QString DetailPanel::EfficacyText() const
{
    return mEfficacyLine->text();
}

QString DetailPanel::RatingsText() const
{
    return mRatingsLine->text();
}

}  // namespace brisel
