#include "photometry/messagesink.h"

namespace brisel {

NullMessageSink &NullMessageSink::Instance()
{
    static NullMessageSink sink;
    return sink;
}

}  // namespace brisel
