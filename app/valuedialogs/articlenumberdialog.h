// ArticleNumberDialog ("edit article number"): the article number of a product copy, preset with the
// source's.
#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

namespace brisel {

class ArticleNumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit ArticleNumberDialog(const QString &article, QWidget *parent = nullptr);
    QString Article() const;

private:
    QLineEdit *mArticle;
};

// The number entered; nothing when the dialog was cancelled.
std::optional<QString> EditArticleNumber(const QString &article, QWidget *parent = nullptr);

}  // namespace brisel
