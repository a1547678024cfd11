// The MQV measurement protocol (format code 11, read only; written as internal binary): a text
// of keyword lines with German key names recording one measurement.
#pragma once

#include "photometry/record/formatregistry.h"

namespace brisel {

// Fills a cleared record from the protocol held in input. The user's file is only read. Every
// refusal is reported with the protocol's own message, after the file's name; the missing
// symmetry and an unknown arm position are reported and reading goes on.
bool ReadMqv(PhotometricRecord &record, const ReaderInput &input);

}  // namespace brisel
