// ImageEditor ("select / edit image") and SketchEditor ("select / edit sketch"): the pictures and
// sketches of the catalogue, a preview of the current one, and the button that detaches it
// from the products. Insert adds files (pictureimport.h): a file of the same name in the folder
// is replaced only when the user says so; "No" keeps both, the new one under a free name.
#pragma once

#include "app/editors/referencetableeditor.h"
#include "catalogue/imports/pictureimport.h"

namespace brisel {

class PictureArea;

class PictureEditor : public ReferenceTableEditor {
    Q_OBJECT
public:
    // done() result of the remove-link button.
    static constexpr int RemoveLink = 2;

    PictureEditor(Catalogue &dm, PictureTable table, const QString &folder, QWidget *parent = nullptr);
    PictureArea *Preview() const { return mPreview; }

protected:
    // The picture-file dialog; the files chosen.
    virtual QStringList ChooseFiles();
    void InsertRow() override;
    QString UsedText(const QString &user) const override;
    QString DeleteQuestion() const override;
    void CurrentChanged() override;

private:
    PictureTable mTable;
    QString mFolder;
    PictureArea *mPreview;
};

class ImageEditor : public PictureEditor {
    Q_OBJECT
public:
    ImageEditor(Catalogue &dm, const QString &folder, QWidget *parent = nullptr);
};

class SketchEditor : public PictureEditor {
    Q_OBJECT
public:
    SketchEditor(Catalogue &dm, const QString &folder, QWidget *parent = nullptr);
};

// Runs the editor on the key: 0 after the remove-link button, the current row's key on "OK",
// -1 otherwise.
int RunPictureEditor(PictureEditor &form, int key);
int SelectImage(Catalogue &dm, int key, const QString &folder, QWidget *parent = nullptr);
int SelectSketch(Catalogue &dm, int key, const QString &folder, QWidget *parent = nullptr);

}  // namespace brisel
