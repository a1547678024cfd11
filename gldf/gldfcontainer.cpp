#include "gldf/gldfcontainer.h"

#include "gldf/gldfcheck.h"
#include "gldf/gldfproduct.h"
#include "gldf/productxml.h"

namespace brisel {

std::vector<ZipEntry> GldfEntries(const GldfProduct &product)
{
    std::vector<ZipEntry> entries{{"product.xml", ProductXml(product)}};
    for (const GldfFile &file : product.files)
        entries.push_back({file.contentType.substr(0, file.contentType.find('/')) + "/" + file.name, file.bytes});
    return entries;
}

bool WriteGldf(const GldfProduct &product, std::string &zip, std::string &error)
{
    if (!WriteZip(GldfEntries(product), zip, error))
        return false;
    const GldfReport check = CheckGldf(zip);
    for (const auto *lines : {&check.faults, &check.warnings}) {
        if (!lines->empty()) {
            error = "the container would be faulty: " + lines->front();
            return false;
        }
    }
    return true;
}

}  // namespace brisel
