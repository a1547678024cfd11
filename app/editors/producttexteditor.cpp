/*
 * Sets up a ReferenceTableEditor over the text references with four language-description columns
 * and no entry fields, so the descriptions are edited directly in the list's multi-line cells;
 * SelectText runs it as a modal picker.
 */
#include "app/editors/producttexteditor.h"

#include "translation/ui/formtranslation.h"

#include <QPushButton>

namespace brisel {

ProductTextEditor::ProductTextEditor(Catalogue &dm, QWidget *parent)
    : ReferenceTableEditor(dm, ReferenceKind::Text, "TeditTxtForm", "edit product texts",
                     {{"description german", QStringLiteral("TXT_LUM07")},
                      {"description english", QStringLiteral("TXT_LUM09")},
                      {"description french", QStringLiteral("TXT_LUM12")},
                      {"description italian", QStringLiteral("TXT_LUM16")}},
                     {}, {First, Prior, Next, Last, Insert, Delete, Save, Cancel}, parent)
{
    // Rows are 85 pixels high so several wrapped lines of a description show in each cell.
    EditInList(85);
    findChild<QPushButton *>(QStringLiteral("AbortBtn"))->setText(QStringLiteral("abort"));
    resize(800, 480);
    InstallFormTranslation(this);
}

QString ProductTextEditor::UsedText(const QString &user) const
{
    return UsedMessage(user, "TXTUSE1", "text is used at least by article %1 !", "TXTUSE2", "cannot delete !");
}

int SelectText(Catalogue &dm, int key, QWidget *parent)
{
    ProductTextEditor form(dm, parent);
    return RunTableEditor(form, key);
}

}  // namespace brisel
