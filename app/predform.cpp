#include "app/predform.h"

#include "catalogue/catalogueerror.h"
#include "catalogue/productcommands.h"
#include "translation/languageselection.h"
#include "translation/ui/dialogtool.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace brisel {

TprEdForm::TprEdForm(TDMLUM &dm, QWidget *parent) : QWidget(parent), mDm(dm)
{
    mArticle = new QLineEdit(this);
    mArticle->setObjectName(QStringLiteral("QVNOEdit"));
    mArticle->setMaxLength(50);
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("NameEdit"));
    mName->setMaxLength(80);
    mPower = new QSpinBox(this);
    mPower->setObjectName(QStringLiteral("PowerEdit"));
    mPower->setRange(0, 99999);

    auto *form = new QFormLayout(this);
    const auto row = [this, form](const char *name, const char *caption, QWidget *field) {
        auto *label = new QLabel(QLatin1String(caption), this);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row("QVNOLabel", "article number", mArticle);
    row("NameLabel", "product name", mName);
    row("PowerLabel", "system power / W", mPower);

    for (QLineEdit *edit : {mArticle, mName})
        connect(edit, &QLineEdit::textEdited, this, [this] { mModified = true; });
    connect(mPower, &QSpinBox::valueChanged, this, [this] { mModified = true; });
    TranslateForm(Languages().FormTextFile(), this);
}

bool TprEdForm::Load(int key)
{
    mRow = ReadProduct(mDm, key);
    const QSignalBlocker block(mPower);
    mArticle->setText(mRow.value(QStringLiteral("PR_QVNO")).toString());
    mName->setText(mRow.value(QStringLiteral("PR_NAME")).toString());
    mPower->setValue(mRow.value(QStringLiteral("PR_SYSPOWER")).toInt());
    mModified = false;
    return !mRow.isEmpty();
}

int TprEdForm::Key() const
{
    return mRow.value(QStringLiteral("ID_PROD")).toInt();
}

QString TprEdForm::Article() const
{
    return mRow.value(QStringLiteral("PR_QVNO")).toString();
}

void TprEdForm::StoreInput()
{
    if (mRow.isEmpty())
        return;
    // The revision loaded: a product saved or deleted by someone else meanwhile is not overwritten.
    CatalogueRow changes{{QStringLiteral("ID_PROD"), Key()},
                         {QStringLiteral("PR_VERSION"), mRow.value(QStringLiteral("PR_VERSION"))},
                         {QStringLiteral("PR_QVNO"), mArticle->text()},
                         {QStringLiteral("PR_NAME"), mName->text()},
                         {QStringLiteral("PR_SYSPOWER"), mPower->value()}};
    try {
        mDm.SaveRow(CatalogueTable::Product, changes);
    } catch (const EditConflict &conflict) {
        Load(ResolveConflict(conflict, changes));
        return;
    }
    Load(Key());
}

// Reload drops the edit and shows the product as now stored; the other choice (also Esc) keeps
// the edit as a copy of the product, so that nothing typed is lost. Returns the product to show.
int TprEdForm::ResolveConflict(const EditConflict &conflict, CatalogueRow changes)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("product changed"), conflict.message(), QMessageBox::NoButton,
                    this);
    box.setObjectName(QStringLiteral("EditConflictBox"));
    QPushButton *reload = box.addButton(QStringLiteral("reload"), QMessageBox::DestructiveRole);
    reload->setObjectName(QStringLiteral("ReloadBtn"));
    QPushButton *copy = box.addButton(QStringLiteral("keep my edit as a copy"), QMessageBox::AcceptRole);
    copy->setObjectName(QStringLiteral("KeepCopyBtn"));
    box.setDefaultButton(copy);
    box.setEscapeButton(copy);
    box.exec();
    if (box.clickedButton() == reload)
        return Key();
    const int key = CopyProduct(mDm, Key(), ProductCopyKind::Copy, mArticle->text());
    changes.remove(QStringLiteral("PR_VERSION"));
    changes[QStringLiteral("ID_PROD")] = key;
    changes[QStringLiteral("PR_DELE")] = 0;
    mDm.SaveRow(CatalogueTable::Product, changes);
    return key;
}

}  // namespace brisel
