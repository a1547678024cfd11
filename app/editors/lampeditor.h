// LampEditor ("select / edit lamp type"): the lamp types. Leaving a field saves the row;
// the list sorts by a clicked column title (the same title again turns the direction). The lamp
// group is chosen only after "change"; moving to another row locks it again. Whatever closes
// the window, a pending row is saved.
#pragma once

#include "app/editors/referencetableeditor.h"

class QComboBox;

namespace brisel {

class LampEditor : public ReferenceTableEditor {
    Q_OBJECT
public:
    explicit LampEditor(Catalogue &dm, QWidget *parent = nullptr);

    QComboBox *LampGroup() const { return mGroup; }
    void done(int result) override;

protected:
    QList<CatalogueRow> ReadRows() override;
    QString UsedText(const QString &user) const override;
    QString DeleteQuestion() const override;
    void CurrentChanged() override;

private:
    QComboBox *mGroup;
};

// The key of the current lamp on "OK", -1 otherwise.
int SelectLamp(Catalogue &dm, int key, QWidget *parent = nullptr);

}  // namespace brisel
