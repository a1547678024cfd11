// The loop of the commands that report on every file they are given (info, calc ugr, calc uf).
#pragma once

#include <functional>
#include <string>
#include <string_view>

class QJsonObject;

namespace brisel {
class PhotometricRecord;
}

namespace brisel::cli {

class CliCall;

// Reports on one loaded file, whose bytes as read are given: into json when it is given
// (--json), else as text on stdout. False when the file could not be reported in full; the
// report has said why on stderr.
using FileReport =
    std::function<bool(const std::string &file, PhotometricRecord &record, std::string_view bytes, QJsonObject *json)>;

// Loads each operand file and reports on it; a file that cannot be loaded or reported is named on
// stderr, the others go on, and the exit code is kExitFailed. With --json the objects are printed
// together at the end, each with its "file": one file gives its object, several an array. A
// command that takes --interpolation gets each record with the interpolation it asks for, named
// in the object as "interpolation".
int ReportEachFile(const CliCall &call, const FileReport &report);

}  // namespace brisel::cli
