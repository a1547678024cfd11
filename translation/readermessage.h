// The readers' refusals in the program's language, from the message table.
#pragma once

#include <QString>

#include "photometry/common/messagesink.h"

namespace brisel {

QString ReaderMessage(const MessageParts &message);

}  // namespace brisel
