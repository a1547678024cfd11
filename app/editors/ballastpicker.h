// BallastPicker ("select ballast"): picks a ballast; the ballast table is kept elsewhere.
#pragma once

#include "app/editors/referencetableeditor.h"

namespace brisel {

class BallastPicker : public ReferenceTableEditor {
    Q_OBJECT
public:
    explicit BallastPicker(Catalogue &dm, QWidget *parent = nullptr);

protected:
    void InsertRow() override {}
    QString UsedText(const QString &user) const override;
};

// The key of the current ballast on "OK", -1 otherwise.
int SelectBallast(Catalogue &dm, int key, QWidget *parent = nullptr);

}  // namespace brisel
