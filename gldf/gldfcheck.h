// The checks of a GLDF container: what the format's schema and container rules require that a
// reader of it relies on. Each fault is one line saying what is wrong and where.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisel {

struct GldfDocument;

// The faults of an opened container; none when it is sound.
std::vector<std::string> GldfFaults(const GldfDocument &document);

// The faults of container bytes, opening it first (a container that cannot be opened has one).
std::vector<std::string> GldfFaults(std::string_view zip);

}  // namespace brisel
