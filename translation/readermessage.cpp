/*
 * Renders a reader refusal, looking each key up in the kReaderMessages section with its English
 * text as the default.
 */
#include "translation/readermessage.h"

#include "translation/programmessages.h"

namespace brisel {

QString ReaderMessage(const MessageParts &message)
{
    return QString::fromStdString(RenderMessage(message, [](const std::string &key, const std::string &english) {
        return GetMessage(QLatin1String(kReaderMessages), QString::fromStdString(key), QString::fromStdString(english))
            .toStdString();
    }));
}

}  // namespace brisel
