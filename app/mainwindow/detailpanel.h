// The detail panel of the product list: a polar thumbnail of the current product's
// distribution, its picture and sketch, two lines of key figures and a line of its ratings.
#pragma once

#include "catalogue/products/productfigures.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace brisel {

class PictureArea;
class DiagramView;
class PhotometricRecord;
struct PolarSettings;

class DetailPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 260;  // wider when the figures line needs it

    // The thumbnail draws this record with these settings; both outlive the panel.
    DetailPanel(PhotometricRecord &record, PolarSettings &polar, QWidget *parent = nullptr);

    // Shows the figures and files of a product whose distribution is now in the record.
    void ShowProduct(const ProductFigures &figures, const QString &picture, const QString &sketch);
    // Empties the thumbnail, the figures and both pictures.
    void Clear();

    QString FiguresText() const;
    // The lines of figures; one that no luminaire can give (a light output ratio above 100 %, an
    // efficacy outside what any lamp gives) is drawn in the warning colour and says why in its
    // tool tip.
    QLabel *FiguresLabel() const { return mFiguresLine; }
    QLabel *EfficacyLabel() const { return mEfficacyLine; }
    // The badge with the number of findings of the data checks; a click lists them in a
    // dialog. Hidden when there are none.
    QToolButton *ChecksBadge() const { return mChecksBadge; }
    QString EfficacyText() const;
    QString RatingsText() const;
    bool ShowsCurve() const { return mFigures.valid; }
    DiagramView *DistributionArea() const { return mCurve; }
    PictureArea *Picture() const { return mPicture; }
    PictureArea *Sketch() const { return mSketch; }

    // The colour of figures that cannot be right.
    static QColor WarningColour();

private:
    PhotometricRecord &mRecord;
    PolarSettings &mPolar;
    ProductFigures mFigures;
    DiagramView *mCurve;
    QLabel *mFiguresLine;
    QLabel *mEfficacyLine;
    QLabel *mRatingsLine;
    QToolButton *mChecksBadge;
    PictureArea *mPicture;
    PictureArea *mSketch;
};

// "LOR : 71.3%  DN 100.0%  UP 0.0%  LFEC F0" and "LEF : 62  class  B".
QString FiguresLine(const ProductFigures &figures);
QString EfficacyLine(const ProductFigures &figures);
// "BUG B2-U0-G1  energy class E (ηTM 120 lm/W)", the lines of RatingLines on one.
QString RatingsLine(const ProductFigures &figures);
// Why the line's figures cannot be right; empty when they can.
QString ImplausibleFigures(const ProductFigures &figures);
QString ImplausibleEfficacy(const ProductFigures &figures);

}  // namespace brisel
