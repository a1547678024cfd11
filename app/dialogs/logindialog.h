// The password of a catalogue server, asked for when the server wants one. It is shown as dots
// and kept only in the open connection: never written to the settings or shown in a message.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace brisel {

// No value when the user cancels.
std::optional<QString> AskCataloguePassword(QWidget *parent, const QString &location, bool refused);

}  // namespace brisel
