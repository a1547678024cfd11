/*
 * Asks for a catalogue server password in a masked text input dialog, returning the text on OK and
 * no value on cancel.
 */
#include "app/dialogs/logindialog.h"

#include <QInputDialog>
#include <QLineEdit>

namespace brisel {

std::optional<QString> AskCataloguePassword(QWidget *parent, const QString &location, bool refused)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CataloguePassword"));
    dialog.setWindowTitle(QStringLiteral("Brisel"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    // A refused earlier attempt puts its own line before the prompt; otherwise the prompt is only
    // the location line.
    dialog.setLabelText((refused ? QStringLiteral("The server refused the password.\n") : QString())
                        + QStringLiteral("Password for ") + location + QLatin1Char(':'));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

}  // namespace brisel
