#include "app/valuedialogs/articlenumberdialog.h"

#include "translation/ui/formtranslation.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisel {

ArticleNumberDialog::ArticleNumberDialog(const QString &article, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEdArtForm"));
    setWindowTitle(QStringLiteral("edit article number"));
    auto *label = new QLabel(QStringLiteral("article number"), this);
    label->setObjectName(QStringLiteral("ArtLabel"));
    mArticle = new QLineEdit(article, this);
    mArticle->setObjectName(QStringLiteral("ArtEdit"));
    mArticle->setMaxLength(50);
    mArticle->selectAll();
    label->setBuddy(mArticle);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QPushButton *abort = buttons->addButton(QStringLiteral("abort"), QDialogButtonBox::RejectRole);
    abort->setObjectName(QStringLiteral("AbortBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(mArticle);
    layout->addWidget(buttons);
    InstallFormTranslation(this);
}

QString ArticleNumberDialog::Article() const
{
    return mArticle->text();
}

std::optional<QString> EditArticleNumber(const QString &article, QWidget *parent)
{
    ArticleNumberDialog form(article, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.Article();
}

}  // namespace brisel
