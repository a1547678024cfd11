// DistributionPicker ("select intensity distribution"): the stored distributions with a polar preview
// of the current one. The preview follows 400 ms after the last movement in the list (at once
// on mouse-up and key-up in it). Insert imports photometric files; a file no reader takes is
// skipped and the others are still imported.
#pragma once

#include "app/editors/referencetableeditor.h"

#include <QTimer>
#include <memory>

namespace brisel {

class DiagramView;
class PhotometricRecord;
struct PolarSettings;

class DistributionPicker : public ReferenceTableEditor {
    Q_OBJECT
public:
    static constexpr int PreviewDelayMs = 400;

    DistributionPicker(Catalogue &dm, PolarSettings &polar, QWidget *parent = nullptr);
    ~DistributionPicker() override;

    // The preview timer's step: loads the current distribution when it is another one.
    void UpdatePreview();
    int PreviewKey() const { return mShownKey; }
    const PhotometricRecord &PreviewRecord() const { return *mRecord; }
    QTimer &PreviewTimer() { return mTimer; }

protected:
    virtual QStringList ChooseFiles();
    QList<CatalogueRow> ReadRows() override;
    void InsertRow() override;
    QString UsedText(const QString &user) const override;
    QString DeleteQuestion() const override;
    void CurrentChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<PhotometricRecord> mRecord;
    DiagramView *mPreview;
    QTimer mTimer;
    int mShownKey = 0;
};

// The key of the current distribution on "OK", -1 otherwise.
int SelectDistribution(Catalogue &dm, int key, PolarSettings &polar, QWidget *parent = nullptr);

}  // namespace brisel
