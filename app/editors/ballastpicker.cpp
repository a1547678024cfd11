#include "app/editors/ballastpicker.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

BallastPicker::BallastPicker(Catalogue &dm, QWidget *parent)
    : ReferenceTableEditor(dm, ReferenceKind::Ballast, "TVGEdForm", "select ballast",
                     {{"name of ballast", QStringLiteral("VG_NAME")}}, {}, {First, Prior, Next, Last, Insert, Refresh},
                     parent)
{
    // Insert and refresh are shown and do nothing.
    disconnect(NavigatorAction(Refresh), nullptr, this, nullptr);
    InstallFormTranslation(this);
}

QString BallastPicker::UsedText(const QString &user) const
{
    return user;  // ballasts are not deleted here
}

int SelectBallast(Catalogue &dm, int key, QWidget *parent)
{
    BallastPicker form(dm, parent);
    return RunTableEditor(form, key);
}

}  // namespace brisel
