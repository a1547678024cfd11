#include "app/valuedialogs/productnamedialog.h"

#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brisel {

ProductNameDialog::ProductNameDialog(const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLineEdForm"));
    setWindowTitle(QStringLiteral("edit product name"));
    auto *label = new QLabel(QStringLiteral("product name"), this);
    label->setObjectName(QStringLiteral("NameLabel"));
    mText = new QLineEdit(this);
    mText->setObjectName(QStringLiteral("NameEdit"));
    mText->setMaxLength(100);
    mText->setText(text);
    label->setBuddy(mText);
    mLength = new QLabel(this);
    connect(mText, &QLineEdit::textChanged, this, &ProductNameDialog::ShowLength);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(mText);
    layout->addWidget(mLength);
    layout->addLayout(OkAbortButtons(this));
    InstallFormTranslation(this);
    ShowLength();
}

QString ProductNameDialog::Text() const
{
    return mText->text();
}

QString ProductNameDialog::LengthText() const
{
    return mLength->text();
}

void ProductNameDialog::ShowLength()
{
    mLength->setText(QString::number(mText->text().size()) + QStringLiteral(" chars"));
}

bool EditProductName(QString &text, QWidget *parent)
{
    ProductNameDialog form(text, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    text = form.Text();
    return true;
}

}  // namespace brisel
