#include "app/predform.h"

#include "catalogue/productcommands.h"
#include "translation/languageselection.h"
#include "translation/ui/dialogtool.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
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
    CatalogueRow changes{{QStringLiteral("ID_PROD"), Key()},
                         {QStringLiteral("PR_QVNO"), mArticle->text()},
                         {QStringLiteral("PR_NAME"), mName->text()},
                         {QStringLiteral("PR_SYSPOWER"), mPower->value()}};
    mDm.SaveRow(CatalogueTable::Product, changes);
    Load(Key());
}

}  // namespace brisel
