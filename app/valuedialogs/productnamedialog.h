// ProductNameDialog ("edit product name"): a product name of at most 100 characters, with its length
// shown below the field.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace brisel {

class ProductNameDialog : public QDialog {
    Q_OBJECT
public:
    ProductNameDialog(const QString &text, QWidget *parent = nullptr);
    QString Text() const;
    // "<length> chars"; a count, not a text to translate.
    QString LengthText() const;

private:
    void ShowLength();

    QLineEdit *mText;
    QLabel *mLength;
};

// True and the new text on "OK"; false, text unchanged, otherwise.
bool EditProductName(QString &text, QWidget *parent = nullptr);

}  // namespace brisel
