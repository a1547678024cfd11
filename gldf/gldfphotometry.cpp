#include "gldf/gldfphotometry.h"

#include "gldf/gldfcheck.h"
#include "gldf/gldfcontent.h"
#include "gldf/gldfdocument.h"
#include "gldf/gldffile.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"

namespace brisel {

bool LoadGldfPhotometry(const std::string &path, PhotometricRecord &record, std::string &error)
{
    std::string zip;
    GldfDocument document;
    if (!ReadGldfFile(path, zip, error) || !OpenGldf(zip, document, error))
        return false;
    if (const std::vector<std::string> faults = GldfFaults(document); !faults.empty()) {
        error = faults.front();
        return false;
    }
    const GldfContent content = ReadGldfContent(document);
    const GldfPhotometry *photometry = nullptr;
    for (const GldfVariant &variant : content.variants)
        if (!photometry && variant.photometry && !variant.photometry->path.empty())
            photometry = &*variant.photometry;
    for (const GldfPhotometry &other : content.photometries)
        if (!photometry && !other.path.empty())
            photometry = &other;
    const ZipEntry *entry = photometry ? document.Entry(photometry->path) : nullptr;
    if (!entry) {
        error = "no photometry file in the container";
        return false;
    }
    if (!record.LoadFromStream(entry->bytes, photometry->contentType == "ldc/eulumdat" ? lfEulumdat : lfUnknown)) {
        error = photometry->path + " cannot be read";
        return false;
    }
    record.SetFileName(path);
    return true;
}

}  // namespace brisel
