#include "app/editors/manufacturereditor.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

ManufacturerEditor::ManufacturerEditor(Catalogue &dm, QWidget *parent)
    : ReferenceTableEditor(dm, ReferenceKind::Manufacturer, "TManuedForm", "edit manufacturer",
                     {{"name of manufacturer", QStringLiteral("MANU_NAME")}},
                     {{"ManuEdit", "manufacturer name", QStringLiteral("MANU_NAME"), 255}},
                     {First, Prior, Next, Last, Insert, Delete, Refresh}, parent)
{
    InstallFormTranslation(this);
}

bool ManufacturerEditor::MaySave()
{
    return Current() && !Current()->value(QStringLiteral("MANU_NAME")).toString().trimmed().isEmpty();
}

QString ManufacturerEditor::UsedText(const QString &user) const
{
    return UsedMessage(user, "MANUUSE1", "manufacturer is used at least by article %1 !", "MANUUSE2", "cannot delete !");
}

int SelectManufacturer(Catalogue &dm, int key, QWidget *parent)
{
    ManufacturerEditor form(dm, parent);
    return RunTableEditor(form, key);
}

}  // namespace brisel
