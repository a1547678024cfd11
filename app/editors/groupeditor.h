// GroupEditor ("edit / select group"): the product groups. A row is saved only with an English
// name and with a code (GRP_NUM) no other group has: a taken code keeps the focus in the code
// field, and "OK" keeps the window open, until the code is free.
#pragma once

#include "app/editors/referencetableeditor.h"

namespace brisel {

class GroupEditor : public ReferenceTableEditor {
    Q_OBJECT
public:
    // language: the program language; 0 lists the German names, any other the English ones.
    GroupEditor(Catalogue &dm, int language, QWidget *parent = nullptr);
    void accept() override;

protected:
    bool MaySave() override;
    QString UsedText(const QString &user) const override;
    void FieldLeft(const EntryField &field) override;

private:
    bool CodeTaken();
    void ShowCodeTaken();

    bool mShowingCodeTaken = false;
};

// The key of the current group on "OK", -1 otherwise.
int SelectGroup(Catalogue &dm, int key, int language, QWidget *parent = nullptr);

}  // namespace brisel
