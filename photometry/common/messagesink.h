// Where readers, writers and calculations report what the user must know. They never open a
// window: the desktop program shows a message box, brisel-cli prints to stderr, tests collect.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brisel {

// A value of a message as it stands, or a term (a kind of lamp, the name of a header value)
// that a translation of the message replaces by its own word.
struct MessageArgument {
    std::string Text;
    bool Term = false;
};

// A message in parts, for translations: Key names it in the message table (the readers' refusals
// in section kReaderMessages), Text is the English text with %1, %2, ... where the arguments stand.
struct MessageParts {
    const char *Key = "";
    const char *Text = "";
    std::vector<MessageArgument> Arguments;
};

inline constexpr const char *kReaderMessages = "READERMSG";

// text with %1 ... %9 replaced by arguments[0] ... [8].
std::string FillMessageText(std::string_view text, const std::vector<std::string> &arguments);

// Looks up a text by its key, the English text when the table has none.
using MessageTranslation = std::function<std::string(const std::string &key, const std::string &english)>;

// The message in the words of translate; a term's key is its English text with '-' for ' '.
// Without translate, the English text.
std::string RenderMessage(const MessageParts &message, const MessageTranslation &translate = {});

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Error(const std::string &text) = 0;
    virtual void Information(const std::string &text) = 0;
    // A message that a sink can give in the program's language; in English by default.
    virtual void Error(const MessageParts &message) { Error(RenderMessage(message)); }
};

// Drops every message; the default of a record that nobody listens to.
class NullMessageSink final : public MessageSink {
public:
    using MessageSink::Error;
    void Error(const std::string &) override {}
    void Information(const std::string &) override {}
    static NullMessageSink &Instance();
};

// Keeps the messages in order, errors and information alike, with the parts of those given so.
class CollectingMessageSink final : public MessageSink {
public:
    struct Message {
        bool error;
        std::string text;
        MessageParts parts;  // Key empty when the message came as text
    };
    void Error(const std::string &text) override { Messages.push_back({true, text, {}}); }
    void Information(const std::string &text) override { Messages.push_back({false, text, {}}); }
    void Error(const MessageParts &message) override { Messages.push_back({true, RenderMessage(message), message}); }
    std::vector<Message> Messages;
};

}  // namespace brisel
