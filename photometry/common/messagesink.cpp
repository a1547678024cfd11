/*
 * Builds message text. RenderMessage translates the message and each argument marked as a term,
 * then FillMessageText puts the arguments into the numbered placeholders. NullMessageSink's single
 * shared instance drops everything it is given.
 */
#include "photometry/common/messagesink.h"

#include <algorithm>

namespace brisel {

std::string FillMessageText(std::string_view text, const std::vector<std::string> &arguments)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A trailing '%' gets n = arguments.size(), so the test below fails and the '%' is copied.
        // A character below '1' wraps to a huge size_t, so "%0" also stays as written.
        const size_t n = i + 1 < text.size() ? size_t(text[i + 1] - '1') : arguments.size();
        if (text[i] == '%' && n < arguments.size() && n < 9) {
            out += arguments[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string RenderMessage(const MessageParts &message, const MessageTranslation &translate)
{
    const auto words = [&](const std::string &key, const std::string &english) {
        return translate ? translate(key, english) : english;
    };
    std::vector<std::string> values;
    for (const MessageArgument &argument : message.Arguments) {
        std::string key = argument.Text;
        // A term's key uses '-' for each space: "street lamp" is looked up as "street-lamp".
        std::replace(key.begin(), key.end(), ' ', '-');
        values.push_back(argument.Term ? words(key, argument.Text) : argument.Text);
    }
    return FillMessageText(words(message.Key, message.Text), values);
}

NullMessageSink &NullMessageSink::Instance()
{
    static NullMessageSink sink;
    return sink;
}

}  // namespace brisel
