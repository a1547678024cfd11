#include "app/editors/pictureeditor.h"

#include "app/common/commandguard.h"
#include "app/common/picturearea.h"
#include "catalogue/products/folderfile.h"
#include "translation/ui/formtranslation.h"
#include "translation/ui/messagedialog.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

namespace brisel {

namespace {

bool IsImage(PictureTable table)
{
    return table == PictureTable::Image;
}

}  // namespace

PictureEditor::PictureEditor(Catalogue &dm, PictureTable table, const QString &folder, QWidget *parent)
    : ReferenceTableEditor(dm, IsImage(table) ? ReferenceKind::Image : ReferenceKind::Sketch,
                     IsImage(table) ? "TImgEdForm" : "TSKTEdForm",
                     IsImage(table) ? "select / edit image" : "select / edit sketch",
                     {{IsImage(table) ? "picture file " : "sketch file ",
                       IsImage(table) ? QStringLiteral("IMG_NAME") : QStringLiteral("SKT_NAME")}},
                     {}, {First, Prior, Next, Last, Insert, Delete}, parent),
      mTable(table), mFolder(folder)
{
    mPreview = new PictureArea(this);
    mPreview->setObjectName(QStringLiteral("Preview"));
    mPreview->setFixedSize(369, 201);
    mBody->addWidget(mPreview, 0, Qt::AlignHCenter);
    auto *remove =
        new QPushButton(IsImage(table) ? QStringLiteral("remove image link") : QStringLiteral("remove CAD link"), this);
    remove->setObjectName(QStringLiteral("RemoveLinkBtn"));
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, [this] { done(RemoveLink); });
    mBody->addWidget(remove, 0, Qt::AlignLeft);
}

// The window's texts are its class's: translated once the class is complete.
ImageEditor::ImageEditor(Catalogue &dm, const QString &folder, QWidget *parent)
    : PictureEditor(dm, PictureTable::Image, folder, parent)
{
    InstallFormTranslation(this);
}

SketchEditor::SketchEditor(Catalogue &dm, const QString &folder, QWidget *parent)
    : PictureEditor(dm, PictureTable::Sketch, folder, parent)
{
    InstallFormTranslation(this);
}

QStringList PictureEditor::ChooseFiles()
{
    return QFileDialog::getOpenFileNames(this, {}, mFolder,
                                         QStringLiteral("pictures (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG"
                                                        " *.wmf *.WMF);;all files (*)"));
}

void PictureEditor::InsertRow()
{
    const QStringList files = ChooseFiles();
    PictureImportResult result;
    if (!files.isEmpty()) {
        WaitCursor wait;
        result = ImportPictureFiles(mDm, mTable, mFolder, files, [](const QString &file, const QString &existing) {
            const QString free = FreePictureName(QFileInfo(existing).absolutePath(), QFileInfo(existing).fileName());
            switch (ConfirmMessage(existing + QStringLiteral(" exists already.\r\nReplace it with ") + file
                                   + QStringLiteral(" ?\r\n(No keeps both, the new file as ") + free
                                   + QStringLiteral(")"))) {
            case MsgButton::Yes: return NameClash::Replace;
            case MsgButton::No: return NameClash::KeepBoth;
            default: return NameClash::Skip;
            }
        });
    }
    Reload(result.lastName.isEmpty() ? CurrentKey() : FindPictureByName(mDm, mTable, result.lastName));
    if (!result.failures.isEmpty())
        ErrorMessage(result.failures.join(u'\n'));
}

QString PictureEditor::UsedText(const QString &user) const
{
    return (IsImage(mTable) ? QStringLiteral("image is used at least by product ")
                            : QStringLiteral("Sketch is used at least by product "))
           + user + QStringLiteral("!\r\nCannot delete");
}

QString PictureEditor::DeleteQuestion() const
{
    return IsImage(mTable) ? QStringLiteral("Delete selected image from database ?")
                           : QStringLiteral("Delete selected sketch from database ?");
}

void PictureEditor::CurrentChanged()
{
    const CatalogueRow *row = Current();
    const QString file =
        row ? FolderFile(
            mFolder, row->value(IsImage(mTable) ? QStringLiteral("IMG_NAME") : QStringLiteral("SKT_NAME")).toString())
            : QString();
    mPreview->SetFile(QFileInfo::exists(file) ? file : QString());
}

int RunPictureEditor(PictureEditor &form, int key)
{
    form.Open(key);
    const int result = form.exec();
    if (result == PictureEditor::RemoveLink)
        return 0;
    return result == QDialog::Accepted ? form.CurrentKey() : -1;
}

int SelectImage(Catalogue &dm, int key, const QString &folder, QWidget *parent)
{
    ImageEditor form(dm, folder, parent);
    return RunPictureEditor(form, key);
}

int SelectSketch(Catalogue &dm, int key, const QString &folder, QWidget *parent)
{
    SketchEditor form(dm, folder, parent);
    return RunPictureEditor(form, key);
}

}  // namespace brisel
