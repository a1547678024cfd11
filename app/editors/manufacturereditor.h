// ManufacturerEditor ("edit manufacturer"): the manufacturers. A row is saved only with a name.
#pragma once

#include "app/editors/referencetableeditor.h"

namespace brisel {

class ManufacturerEditor : public ReferenceTableEditor {
    Q_OBJECT
public:
    explicit ManufacturerEditor(Catalogue &dm, QWidget *parent = nullptr);

protected:
    bool MaySave() override;
    QString UsedText(const QString &user) const override;
};

// The key of the current manufacturer on "OK", -1 otherwise.
int SelectManufacturer(Catalogue &dm, int key, QWidget *parent = nullptr);

}  // namespace brisel
