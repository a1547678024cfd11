#include "gldf/gldfcheck.h"

#include "gldf/gldfdocument.h"
#include "photometry/common/numtext.h"

#include <algorithm>
#include <map>
#include <set>

namespace brisel {

namespace {

// Elements the format requires, as paths below Root.
constexpr const char *kRequired[] = {
    "Header",
    "Header/Manufacturer",
    "Header/FormatVersion",
    "Header/CreatedWithApplication",
    "Header/GldfCreationTimeCode",
    "Header/UniqueGldfId",
    "GeneralDefinitions",
    "ProductDefinitions",
    "ProductDefinitions/ProductMetaData",
    "ProductDefinitions/ProductMetaData/UniqueProductId",
    "ProductDefinitions/ProductMetaData/ProductNumber",
    "ProductDefinitions/ProductMetaData/Name",
    "ProductDefinitions/Variants/Variant",
};

// Reference attributes and the elements whose ids they name (the schema's key references).
struct Reference {
    const char *attribute;
    std::set<std::string_view> targets;
};
const std::vector<Reference> &References()
{
    static const std::vector<Reference> references = {
        {"fileId", {"File"}},
        {"photometryId", {"Photometry"}},
        {"fixedLightSourceId", {"FixedLightSource"}},
        {"changeableLightSourceId", {"ChangeableLightSource"}},
        {"emitterId", {"Emitter"}},
        {"geometryId", {"SimpleGeometry", "ModelGeometry"}},
        {"controlGearId", {"ControlGear"}},
        {"equipmentId", {"Equipment"}},
        {"spectrumId", {"Spectrum"}},
        {"sensorId", {"Sensor"}},
    };
    return references;
}

// Ratios the format gives as 0..1.
constexpr std::string_view kRatios[] = {"LightOutputRatio", "DownwardFluxFraction", "DownwardLightOutputRatio",
                                        "UpwardLightOutputRatio"};

// The content types of files; the part before '/' is the file's folder.
constexpr std::string_view kContentTypes[] = {
    "ldc/eulumdat", "ldc/ies",     "ldc/iesxml", "image/png",     "image/svg",     "image/jpg",
    "geo/l3d",      "geo/r3d",     "geo/m3d",    "document/pdf",  "symbol/dxf",    "symbol/svg",
    "sensor/sensxml", "sensor/sensldt", "spectrum/text", "other"};

// Files of the container that product.xml need not name.
constexpr std::string_view kUnnamedFiles[] = {"product.xml", "meta-information.xml"};

template <typename Visit>
void EachElement(xmlNode *node, const Visit &visit)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        visit(node);
        EachElement(node->children, visit);
    }
}

bool UnsafeName(std::string_view name)
{
    return name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos
           || name.find(':') != std::string_view::npos || name == ".." || name.substr(0, 3) == "../"
           || name.find("/../") != std::string_view::npos
           || (name.size() >= 3 && name.substr(name.size() - 3) == "/..");
}

std::string BaseName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void CheckFiles(const GldfDocument &document, xmlNode *root, std::vector<std::string> &faults)
{
    std::set<std::string> named;
    for (xmlNode *file : XmlChildren(XmlPath(root, "GeneralDefinitions/Files"), "File")) {
        const std::string contentType = XmlAttribute(file, "contentType");
        if (std::find(std::begin(kContentTypes), std::end(kContentTypes), contentType) == std::end(kContentTypes))
            faults.push_back("<File id=\"" + XmlAttribute(file, "id") + "\"> has the content type \"" + contentType
                             + "\", which GLDF does not know");
        const std::string type = XmlAttribute(file, "type");
        if (type != "localFileName" && type != "url")
            faults.push_back("<File id=\"" + XmlAttribute(file, "id") + "\"> has the type \"" + type
                             + "\", neither localFileName nor url");
        if (type != "localFileName")
            continue;
        const std::string name = XmlText(file);
        const std::string path = contentType.substr(0, contentType.find('/')) + "/" + name;
        named.insert(path);
        if (const ZipEntry *entry = document.Entry(path)) {
            named.insert(entry->name);
            continue;
        }
        std::string elsewhere;
        for (const ZipEntry &entry : document.entries)
            if (BaseName(entry.name) == name)
                elsewhere = entry.name;
        if (!elsewhere.empty())
            faults.push_back("file " + elsewhere + " of <File id=\"" + XmlAttribute(file, "id")
                             + "\"> lies in the wrong folder: its content type " + contentType + " puts it in " + path);
        else
            faults.push_back("file " + path + " of <File id=\"" + XmlAttribute(file, "id") + "\"> is missing");
    }
    std::set<std::string> seen;
    for (const ZipEntry &entry : document.entries) {
        if (UnsafeName(entry.name))
            faults.push_back("entry \"" + entry.name + "\" has a path that leads out of the container");
        if (!seen.insert(entry.name).second)
            faults.push_back("entry " + entry.name + " is in the container twice");
        // A named file in another folder is reported above as lying in the wrong folder.
        bool known = false;
        for (std::string_view unnamed : kUnnamedFiles)
            known = known || entry.name == unnamed;
        for (const std::string &path : named)
            known = known || BaseName(path) == BaseName(entry.name);
        if (!known)
            faults.push_back("orphaned file " + entry.name + ": product.xml names it nowhere");
    }
}

void CheckIds(xmlNode *root, std::vector<std::string> &faults)
{
    std::map<std::string, std::string_view> ids;  // id -> element
    EachElement(root, [&](xmlNode *node) {
        if (!xmlHasProp(node, reinterpret_cast<const xmlChar *>("id")))
            return;
        const std::string id = XmlAttribute(node, "id");
        if (!ids.emplace(id, XmlName(node)).second)
            faults.push_back("the id \"" + id + "\" is given twice");
    });
    EachElement(root, [&](xmlNode *node) {
        for (const Reference &reference : References()) {
            if (!xmlHasProp(node, reinterpret_cast<const xmlChar *>(reference.attribute)))
                continue;
            const std::string id = XmlAttribute(node, reference.attribute);
            const auto target = ids.find(id);
            if (target == ids.end() || !reference.targets.count(target->second))
                faults.push_back("<" + std::string(XmlName(node)) + " " + reference.attribute + "=\"" + id
                                 + "\"> points nowhere: no " + std::string(*reference.targets.begin())
                                 + " has that id");
        }
    });
}

void CheckRatios(xmlNode *root, std::vector<std::string> &faults)
{
    EachElement(root, [&](xmlNode *node) {
        const std::string_view name = XmlName(node);
        for (std::string_view ratio : kRatios) {
            if (name != ratio)
                continue;
            const std::string text = XmlText(node);
            const std::optional<double> value = ParseDouble(text);
            if (!value || *value < 0 || *value > 1)
                faults.push_back("<" + std::string(name) + "> is " + text + ", not a ratio of 0 to 1");
        }
    });
}

}  // namespace

std::vector<std::string> GldfFaults(const GldfDocument &document)
{
    std::vector<std::string> faults;
    xmlNode *root = xmlDocGetRootElement(document.doc.get());
    if (XmlName(root) != "Root") {
        faults.push_back("the root element is <" + std::string(XmlName(root)) + ">, not <Root>");
        return faults;
    }
    for (const char *path : kRequired)
        if (!XmlPath(root, path))
            faults.push_back(std::string("required element ") + path + " is missing");
    CheckIds(root, faults);
    CheckFiles(document, root, faults);
    CheckRatios(root, faults);
    return faults;
}

std::vector<std::string> GldfLanguageGaps(const GldfDocument &document)
{
    std::vector<std::string> gaps;
    xmlNode *root = xmlDocGetRootElement(document.doc.get());
    const std::string language = XmlText(XmlPath(root, "Header/DefaultLanguage"));
    if (language.empty())
        return gaps;
    EachElement(root, [&](xmlNode *node) {
        const std::vector<xmlNode *> locales = XmlChildren(node, "Locale");
        bool found = locales.empty();
        for (xmlNode *locale : locales)
            found = found || XmlAttribute(locale, "language") == language;
        if (!found)
            gaps.push_back("<" + std::string(XmlName(node)) + "> of <" + std::string(XmlName(node->parent))
                           + "> has no text in the default language " + language);
    });
    return gaps;
}

GldfReport CheckGldf(std::string_view zip)
{
    GldfDocument document;
    std::string error;
    if (!OpenGldf(zip, document, error))
        return {{error}, {}};
    return {GldfFaults(document), GldfLanguageGaps(document)};
}

}  // namespace brisel
