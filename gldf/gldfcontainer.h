// Writing a GLDF container: product.xml at the top and each file in the folder its content type
// names ("ldc/eulumdat" → ldc/NAME), checked before it is handed out.
#pragma once

#include "gldf/zipcontainer.h"

#include <string>
#include <vector>

namespace brisel {

struct GldfProduct;

// product.xml and the files, in the order of the product's files.
std::vector<ZipEntry> GldfEntries(const GldfProduct &product);

// The container's bytes; false with the reason when it cannot be written or would not pass
// the checks (a fault or a text without the default language).
bool WriteGldf(const GldfProduct &product, std::string &zip, std::string &error);

}  // namespace brisel
