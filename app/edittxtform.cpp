#include "app/edittxtform.h"

#include "translation/ui/formtranslation.h"

#include <QPushButton>

namespace brisel {

TeditTxtForm::TeditTxtForm(TDMLUM &dm, QWidget *parent)
    : TTableEditForm(dm, ReferenceKind::Text, "TeditTxtForm", "edit product texts",
                     {{"Beschreibung deutsch", QStringLiteral("TXT_LUM07")},
                      {"Beschreibung englisch", QStringLiteral("TXT_LUM09")},
                      {"Beschreibung französisch", QStringLiteral("TXT_LUM12")},
                      {"Beschreibung italienisch", QStringLiteral("TXT_LUM16")}},
                     {}, {First, Prior, Next, Last, Insert, Delete, Save, Cancel}, parent)
{
    EditInList(85);
    findChild<QPushButton *>(QStringLiteral("AbortBtn"))->setText(QStringLiteral("Abbruch"));
    resize(800, 480);
    InstallFormTranslation(this);
}

QString TeditTxtForm::UsedText(const QString &user) const
{
    return QStringLiteral("Der Text wird mindestens von Artikel ") + user
           + QStringLiteral(" verwendet\rund kann nicht gelöscht werden!");
}

int SelectText(TDMLUM &dm, int key, QWidget *parent)
{
    TeditTxtForm form(dm, parent);
    return RunTableEditor(form, key);
}

}  // namespace brisel
