// Helpers shared by the commands of brisel-cli: messages on stderr, loading a photometric
// file with a clear line when it cannot be read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "photometry/record/lightsource.h"
#include "photometry/common/messagesink.h"

namespace brisel {
class PhotometricRecord;
}

namespace brisel::cli {

// Prints every message on stderr, prefixed with "brisel-cli: "; a message in parts in the
// language that cli/messagelanguage.h installed (else in English).
class StderrMessageSink final : public MessageSink {
public:
    void Error(const std::string &text) override;
    void Information(const std::string &text) override;
    void Error(const MessageParts &message) override;
    static StderrMessageSink &Instance();
};

// Loads file into record with messages on stderr (why it cannot be read, or what the readers
// found); one more line names the file, and the result is false. The file's bytes as read go to
// bytes where given.
bool LoadRecord(PhotometricRecord &record, const std::string &file, std::string *bytes = nullptr);

// What the texts of a record and the bytes of the file it was read from state of its light
// source (colour temperature, Ra, R9; photometry/formats/lightsourcetext.h).
LightSourceData FileLightSource(const PhotometricRecord &record, std::string_view bytes);

// True, with a message, when path exists and force is not given: commands keep existing files
// unless --force.
bool KeepsExistingFile(const std::string &path, bool force);

// Writes bytes as the file whole (atomically). False, with a message, when the file exists and
// force is not given, or when it cannot be written.
bool WriteWholeFile(const std::string &path, std::string_view bytes, bool force);

// Runs the body of a command on a catalogue; a catalogue error is reported on stderr and fails
// the call (exit code 1).
int ReportingCatalogueErrors(const std::function<int()> &body);

}  // namespace brisel::cli
