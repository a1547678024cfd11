// The photometry of a GLDF container as a record, for showing the container like any
// photometric file.
#pragma once

#include <string>

namespace brisel {

class PhotometricRecord;

// The extension of GLDF containers (lower case, without the dot).
constexpr char kGldfExtension[] = "gldf";

// Reads the photometry file of the container's first variant that has one (else its first
// photometry file) into the record; false with the reason when the container is faulty, holds
// no photometry file or the readers refuse it (their messages go to the record's sink).
bool LoadGldfPhotometry(const std::string &path, PhotometricRecord &record, std::string &error);

}  // namespace brisel
