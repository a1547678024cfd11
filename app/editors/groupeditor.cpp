#include "app/editors/groupeditor.h"

#include "app/common/commandguard.h"
#include "translation/ui/formtranslation.h"
#include "translation/ui/messagedialog.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace brisel {

namespace {

const QString kCode = QStringLiteral("GRP_NUM");

}  // namespace

GroupEditor::GroupEditor(Catalogue &dm, int language, QWidget *parent)
    : ReferenceTableEditor(dm, ReferenceKind::Group, "TGrpEdForm", "edit / select group",
                     {{"group name", language == 0 ? QStringLiteral("GRP_NAME07") : QStringLiteral("GRP_NAME09")}},
                     {{"NumEdit", "group index (tessan)", kCode, 11, true},
                      {"Name09Edit", "group name english", QStringLiteral("GRP_NAME09"), 100},
                      {"Name07Edit", "group name german", QStringLiteral("GRP_NAME07"), 100},
                      {"Name12Edit", "group name french", QStringLiteral("GRP_NAME12"), 100},
                      {"Name16Edit", "group name italian", QStringLiteral("GRP_NAME16"), 100}},
                     {First, Prior, Next, Last, Insert, Delete, Refresh}, parent)
{
    InstallFormTranslation(this);
}

bool GroupEditor::CodeTaken()
{
    const CatalogueRow *row = Current();
    return row && GroupCodeTakenBy(mDm, row->value(kCode).toInt(), row->value(QStringLiteral("ID_GRP")).toInt()) >= 1;
}

void GroupEditor::ShowCodeTaken()
{
    // The message box takes the focus from the code field, which must not report again.
    const QScopedValueRollback<bool> showing(mShowingCodeTaken, true);
    Field(kCode)->setFocus();
    InfoMessage(QStringLiteral("Group code already is assigned"));
}

bool GroupEditor::MaySave()
{
    if (!Current() || Current()->value(QStringLiteral("GRP_NAME09")).toString().trimmed().isEmpty())
        return false;
    if (CodeTaken()) {
        DiscardPending();
        ShowCodeTaken();
        return false;
    }
    return true;
}

void GroupEditor::FieldLeft(const EntryField &field)
{
    if (mShowingCodeTaken)
        return;
    if (field.column == kCode && CodeTaken()) {
        ShowCodeTaken();
        return;
    }
    ReferenceTableEditor::FieldLeft(field);
}

void GroupEditor::accept()
{
    bool taken = false;
    if (!RunGuarded([&] { taken = CodeTaken(); }))
        return;
    if (taken) {
        ShowCodeTaken();
        return;
    }
    ReferenceTableEditor::accept();
}

QString GroupEditor::UsedText(const QString &user) const
{
    return QStringLiteral("group is used for article ") + user + QStringLiteral(" !\r\ncannot delete !");
}

int SelectGroup(Catalogue &dm, int key, int language, QWidget *parent)
{
    GroupEditor form(dm, language, parent);
    return RunTableEditor(form, key);
}

}  // namespace brisel
