/*
 * Routes every message of brisel-cli to stderr through one shared sink, each line prefixed with
 * "brisel-cli: ", and builds the commands' common file steps on it. LoadRecord attaches the sink
 * before loading, so the readers' own messages come before the closing line that names the file.
 * WriteWholeFile refuses an existing file before it writes anything, and ReportingCatalogueErrors
 * turns a thrown CatalogueError into one message and kExitFailed.
 */
#include "cli/clisupport.h"

#include "catalogue/engine/catalogueerror.h"
#include "photometry/common/atomicfile.h"
#include "cli/cliparser.h"
#include "output/diagrams/diagramtext.h"

#include <cstdio>
#include <filesystem>

#include "photometry/formats/lightsourcetext.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

namespace {

void Print(std::string_view text)
{
    // The %.*s precision prints exactly text.size() characters, so a string_view without a
    // terminating zero is printed correctly.
    std::fprintf(stderr, "brisel-cli: %.*s\n", int(text.size()), text.data());
}

}  // namespace

void StderrMessageSink::Error(const std::string &text)
{
    Print(text);
}

void StderrMessageSink::Error(const MessageParts &message)
{
    Print(RenderMessage(message, [](const std::string &key, const std::string &english) {
        return DiagramMessage(kReaderMessages, key.c_str(), QString::fromStdString(english)).toStdString();
    }));
}

void StderrMessageSink::Information(const std::string &text)
{
    Print(text);
}

StderrMessageSink &StderrMessageSink::Instance()
{
    // Constructed on first use; every caller shares this one object.
    static StderrMessageSink sink;
    return sink;
}

bool LoadRecord(PhotometricRecord &record, const std::string &file, std::string *bytes)
{
    record.SetMessageSink(&StderrMessageSink::Instance());
    if (record.LoadFromFile(file, lfUnknown, bytes))
        return true;
    // FileName stays empty when the bytes could not be read; that message is out already.
    if (record.FileName.empty())
        Print(file + ": not read");
    else
        StderrMessageSink::Instance().Error(MessageParts{"NOREADER", "%1: not read (no reader accepts it)", {{file}}});
    return false;
}

LightSourceData FileLightSource(const PhotometricRecord &record, std::string_view bytes)
{
    const StatedLightSource stated = StatedInFile(record, bytes);
    LightSourceData light;
    light.cctKelvin = stated.cctKelvin;
    light.ra = stated.ra;
    light.r9 = stated.r9;
    return light;
}

bool KeepsExistingFile(const std::string &path, bool force)
{
    std::error_code ec;
    // symlink_status does not follow links, so a dangling symlink at path counts as existing.
    // Passing ec makes a failed status call report no file instead of throwing.
    if (force || !std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return false;
    Print("File " + path + " already exists! (--force overwrites it)");
    return true;
}

bool WriteWholeFile(const std::string &path, std::string_view bytes, bool force)
{
    if (KeepsExistingFile(path, force))
        return false;
    std::string error;
    if (WriteFileAtomically(path, bytes, error))
        return true;
    StderrMessageSink::Instance().Error("cannot write " + error);
    return false;
}

int ReportingCatalogueErrors(const std::function<int()> &body)
{
    try {
        return body();
    } catch (const CatalogueError &error) {
        StderrMessageSink::Instance().Error(error.message().toStdString());
        return kExitFailed;
    }
}

}  // namespace brisel::cli
