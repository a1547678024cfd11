// A message sink that shows what it is told in the program's message boxes. Inside a running
// event loop the box is shown once the current event is done, so that a report made while a
// window paints never opens a modal box inside the paint.
#pragma once

#include "photometry/common/messagesink.h"

namespace brisel {

class MessageBoxSink final : public MessageSink {
public:
    void Error(const std::string &text) override;
    void Information(const std::string &text) override;
    void Error(const MessageParts &message) override;  // in the program's language

    static MessageBoxSink &Instance();
};

}  // namespace brisel
