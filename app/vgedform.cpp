#include "app/vgedform.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

TVGEdForm::TVGEdForm(TDMLUM &dm, QWidget *parent)
    : TTableEditForm(dm, ReferenceKind::Ballast, "TVGEdForm", "select ballast",
                     {{"name of ballast", QStringLiteral("VG_NAME")}}, {}, {First, Prior, Next, Last, Insert, Refresh},
                     parent)
{
    // Insert and refresh are shown and do nothing.
    disconnect(NavigatorAction(Refresh), nullptr, this, nullptr);
    InstallFormTranslation(this);
}

QString TVGEdForm::UsedText(const QString &user) const
{
    return user;  // ballasts are not deleted here
}

int SelectBallast(TDMLUM &dm, int key, QWidget *parent)
{
    TVGEdForm form(dm, parent);
    return RunTableEditor(form, key);
}

}  // namespace brisel
