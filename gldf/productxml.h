// product.xml of a GLDF container (format 1.0.0-rc.3) from a product: one photometry, one
// emitter and one variant, the files in the order given.
#pragma once

#include <string>

namespace brisel {

struct GldfProduct;

// The document, UTF-8 encoded.
std::string ProductXml(const GldfProduct &product);

}  // namespace brisel
