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

// The translatable texts without a text in the header's default language. The format asks for
// it, but containers in use lack it; a reader takes another language then.
std::vector<std::string> GldfLanguageGaps(const GldfDocument &document);

struct GldfReport {
    std::vector<std::string> faults;    // the container is faulty
    std::vector<std::string> warnings;  // the language gaps
};

// The report on container bytes, opening them first (a container that cannot be opened has
// one fault).
GldfReport CheckGldf(std::string_view zip);

}  // namespace brisel
