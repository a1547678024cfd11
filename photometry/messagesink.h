// Where readers, writers and calculations report what the user must know. They never open a
// window: the desktop program shows a message box, brisel-cli prints to stderr, tests collect.
#pragma once

#include <string>
#include <vector>

namespace brisel {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Error(const std::string &text) = 0;
    virtual void Information(const std::string &text) = 0;
};

// Drops every message; the default of a record that nobody listens to.
class NullMessageSink final : public MessageSink {
public:
    void Error(const std::string &) override {}
    void Information(const std::string &) override {}
    static NullMessageSink &Instance();
};

// Keeps the messages in order, errors and information alike.
class CollectingMessageSink final : public MessageSink {
public:
    struct Message {
        bool error;
        std::string text;
    };
    void Error(const std::string &text) override { Messages.push_back({true, text}); }
    void Information(const std::string &text) override { Messages.push_back({false, text}); }
    std::vector<Message> Messages;
};

}  // namespace brisel
