// ProductTextEditor ("edit product texts"): the product descriptions in four languages, edited in
// the list's cells.
#pragma once

#include "app/editors/referencetableeditor.h"

namespace brisel {

class ProductTextEditor : public ReferenceTableEditor {
    Q_OBJECT
public:
    explicit ProductTextEditor(Catalogue &dm, QWidget *parent = nullptr);

protected:
    QString UsedText(const QString &user) const override;
};

// The key of the current description on "OK", -1 otherwise.
int SelectText(Catalogue &dm, int key, QWidget *parent = nullptr);

}  // namespace brisel
