#include "app/dialogs/aboutdialog.h"

#include "translation/ui/formtranslation.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace brisel {

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutForm"));
    setWindowTitle(QStringLiteral("Info"));
    auto *name = new QLabel(QStringLiteral("Brisel"), this);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    // Without a name, so that the form-text file never records (and later freezes) the version.
    auto *version = new QLabel(VersionText(), this);
    version->setTextFormat(Qt::PlainText);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(buttons);
    InstallFormTranslation(this);
}

QString AboutDialog::VersionText()
{
    const QString version = QStringLiteral(BRISEL_VERSION);
    const bool beta = version.startsWith(QLatin1String("0."));
    return QStringLiteral("Version : ") + version + (beta ? QStringLiteral(" beta") : QString());
}

}  // namespace brisel
