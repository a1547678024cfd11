// TVGEdForm ("select ballast"): picks a ballast; the ballast table is kept elsewhere.
#pragma once

#include "app/tableeditform.h"

namespace brisel {

class TVGEdForm : public TTableEditForm {
    Q_OBJECT
public:
    explicit TVGEdForm(TDMLUM &dm, QWidget *parent = nullptr);

protected:
    void InsertRow() override {}
    QString UsedText(const QString &user) const override;
};

// The key of the current ballast on "OK", -1 otherwise.
int SelectBallast(TDMLUM &dm, int key, QWidget *parent = nullptr);

}  // namespace brisel
