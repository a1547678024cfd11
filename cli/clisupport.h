// Helpers shared by the commands of brisel-cli: messages on stderr, loading a photometric
// file with a clear line when it cannot be read.
#pragma once

#include <string>
#include <string_view>

#include "photometry/messagesink.h"

namespace brisel {
class TLUM32;
}

namespace brisel::cli {

// Prints every message on stderr, prefixed with "brisel-cli: ".
class StderrMessageSink final : public MessageSink {
public:
    void Error(const std::string &text) override;
    void Information(const std::string &text) override;
    static StderrMessageSink &Instance();
};

// Loads file into record with messages on stderr (why it cannot be read, or what the readers
// found); one more line names the file, and the result is false.
bool LoadRecord(TLUM32 &record, const std::string &file);

// True, with a message, when path exists and force is not given: commands keep existing files
// unless --force.
bool KeepsExistingFile(const std::string &path, bool force);

}  // namespace brisel::cli
