#include "cli/clisupport.h"

#include <cstdio>
#include <filesystem>

#include "photometry/lum32.h"

namespace brisel::cli {

namespace {

void Print(std::string_view text)
{
    std::fprintf(stderr, "brisel-cli: %.*s\n", int(text.size()), text.data());
}

}  // namespace

void StderrMessageSink::Error(const std::string &text)
{
    Print(text);
}

void StderrMessageSink::Information(const std::string &text)
{
    Print(text);
}

StderrMessageSink &StderrMessageSink::Instance()
{
    static StderrMessageSink sink;
    return sink;
}

bool LoadRecord(TLUM32 &record, const std::string &file)
{
    record.SetMessageSink(&StderrMessageSink::Instance());
    if (record.LoadFromFile(file))
        return true;
    // FileName stays empty when the bytes could not be read; that message is out already.
    Print(file + (record.FileName.empty() ? ": not read" : ": not read (no reader accepts it)"));
    return false;
}

bool KeepsExistingFile(const std::string &path, bool force)
{
    std::error_code ec;
    if (force || !std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return false;
    Print("File " + path + " already exists! (--force overwrites it)");
    return true;
}

}  // namespace brisel::cli
