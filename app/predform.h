// TprEdForm: the product editor on the main window's edit page. It edits one product row and
// reports unsaved changes; the main window asks "save changes ?" before the edit is left.
// It covers the product's article number, name and system power.
#pragma once

#include "catalogue/dmlum.h"

#include <QWidget>

class QLineEdit;
class QSpinBox;

namespace brisel {

class EditConflict;

class TprEdForm : public QWidget {
    Q_OBJECT
public:
    TprEdForm(TDMLUM &dm, QWidget *parent = nullptr);

    // Reads the product into the fields; false when it does not exist. Clears the modified flag.
    bool Load(int key);
    int Key() const;
    QString Article() const;

    bool IsModified() const { return mModified; }
    void ClearModified() { mModified = false; }
    // Stores the fields into the product and saves it by the product save rules. When someone
    // else saved or deleted the product since it was loaded, the user chooses: reload it, or
    // keep the edit as a copy of it (the editor then shows the copy).
    void StoreInput();

private:
    int ResolveConflict(const EditConflict &conflict, CatalogueRow changes);

    TDMLUM &mDm;
    CatalogueRow mRow;
    bool mModified = false;
    QLineEdit *mArticle;
    QLineEdit *mName;
    QSpinBox *mPower;
};

}  // namespace brisel
