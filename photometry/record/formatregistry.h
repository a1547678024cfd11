// The readers and writers of every format code. LoadFromFile and SaveToFile dispatch here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brisel {

class PhotometricRecord;

struct ReaderInput {
    std::string_view Bytes;  // the whole file
    // Modification date as a day count; none for data without a file, which takes the present
    // date where a reader needs one (looked up only then: it costs more than a small file).
    std::optional<double> FileDate;
    // The file's extension or the caller named this reader's format: a refusal says what the
    // reader expected. Otherwise data that is plainly of another format is refused silently,
    // so that trying every reader in turn raises no false alarm.
    bool Claimed = false;
};

// A reader fills a cleared record (FileName already set) and returns true on success. The
// caller has set Format to the code it tried; readers that report their own code (EULUMDAT,
// IES) overwrite it. A failing reader reports through record.Messages().
using ReaderFn = bool (*)(PhotometricRecord &record, const ReaderInput &input);
// A writer appends the file's bytes to out; false when the record cannot be written.
using WriterFn = bool (*)(PhotometricRecord &record, std::string &out);

// Reader for a format code or hint (nullptr when the code has none).
ReaderFn ReaderFor(int code);
// Writer for a format code (nullptr when the code has none).
WriterFn WriterFor(int code);

// A kind of file the readers take, by its extensions (lower case, without the dot, separated by
// spaces), for the open dialogs.
struct ReadableFileType {
    const char *Name;
    const char *Extensions;
};
std::span<const ReadableFileType> ReadableFileTypes();

// Reader order when neither hint nor extension decides.
constexpr int kFullReaderOrder[] = {15, 9, 2, 5, 4, 1, 0};

}  // namespace brisel
