// The product editor's view of a measured distribution: three read-only sub-pages with its
// coordinate system, its measurement lamps (name, flux, lamp and ballast number, power text, at
// most five, and the sum of the five fluxes) and the electrical values of the measurement.
// Nothing here is editable: the measured distribution is kept as it was measured.
#pragma once

#include <QTabWidget>

#include <functional>
#include <vector>

class QFormLayout;
class QLineEdit;
class QTableWidget;

namespace brisel {

class PhotometricRecord;

class MeasuredDataPage : public QTabWidget {
    Q_OBJECT
public:
    explicit MeasuredDataPage(QWidget *parent = nullptr);

    // Shows the record's values, its symmetry by the names given (those the window shows, in
    // the program language); an invalid record empties every field.
    void Show(const PhotometricRecord &record, const QStringList &symmetryNames);
    QTableWidget *Lamps() const { return mLamps; }

    // The English names of the symmetry codes 0-4, shared with the changed-distribution page.
    static const QStringList &SymmetryNames();

private:
    using Value = std::function<QString(const PhotometricRecord &)>;
    void AddField(QFormLayout *form, const char *name, const char *label, Value value);

    struct Field {
        QLineEdit *edit;
        Value value;
    };
    std::vector<Field> mFields;
    QStringList mSymmetryNames;
    QTableWidget *mLamps;
};

}  // namespace brisel
