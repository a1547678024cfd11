#include "gldf/gldfcontent.h"

#include "gldf/gldfdocument.h"
#include "photometry/common/numtext.h"

#include <map>

namespace brisel {

namespace {

GldfText Locales(const xmlNode *node)
{
    GldfText text;
    for (xmlNode *locale : XmlChildren(node, "Locale"))
        text.push_back({XmlAttribute(locale, "language"), XmlText(locale)});
    return text;
}

std::optional<double> Number(const xmlNode *node)
{
    return node ? ParseDouble(XmlText(node)) : std::nullopt;
}

// The element with that id among the children named `name` of parent.
xmlNode *WithId(const xmlNode *parent, std::string_view name, const std::string &id)
{
    for (xmlNode *child : XmlChildren(parent, name))
        if (XmlAttribute(child, "id") == id)
            return child;
    return nullptr;
}

// The EmitterReference elements below node, at any depth (a geometry reference holds them too).
void EmitterReferences(const xmlNode *node, std::vector<xmlNode *> &found)
{
    for (xmlNode *child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (XmlName(child) == "EmitterReference")
            found.push_back(child);
        else
            EmitterReferences(child, found);
    }
}

}  // namespace

std::string GldfTextIn(const GldfText &text, const std::string &language, const std::string &defaultLanguage)
{
    for (const std::string &wanted : {language, defaultLanguage})
        for (const auto &[code, value] : text)
            if (code == wanted && !value.empty())
                return value;
    return text.empty() ? std::string() : text.front().second;
}

GldfContent ReadGldfContent(const GldfDocument &document)
{
    GldfContent content;
    xmlNode *root = xmlDocGetRootElement(document.doc.get());
    content.manufacturer = XmlText(XmlPath(root, "Header/Manufacturer"));
    content.defaultLanguage = XmlText(XmlPath(root, "Header/DefaultLanguage"));
    xmlNode *meta = XmlPath(root, "ProductDefinitions/ProductMetaData");
    content.productId = XmlText(XmlChild(meta, "UniqueProductId"));
    content.productNumber = GldfTextIn(Locales(XmlChild(meta, "ProductNumber")), content.defaultLanguage, content.defaultLanguage);
    content.name = Locales(XmlChild(meta, "Name"));
    content.description = Locales(XmlChild(meta, "Description"));

    xmlNode *general = XmlChild(root, "GeneralDefinitions");
    xmlNode *files = XmlChild(general, "Files");
    const auto filePath = [&files](const std::string &fileId, std::string *contentType, std::string *url) {
        xmlNode *file = WithId(files, "File", fileId);
        const std::string type = XmlAttribute(file, "contentType");
        if (contentType)
            *contentType = type;
        if (XmlAttribute(file, "type") != "localFileName") {
            if (url)
                *url = XmlText(file);
            return std::string();
        }
        return type.substr(0, type.find('/')) + "/" + XmlText(file);
    };
    for (xmlNode *image : XmlChildren(XmlChild(meta, "Pictures"), "Image"))
        content.pictures.push_back({filePath(XmlAttribute(image, "fileId"), nullptr, nullptr), XmlAttribute(image, "imageType")});

    std::map<std::string, GldfPhotometry> photometries;
    for (xmlNode *node : XmlChildren(XmlChild(general, "Photometries"), "Photometry")) {
        GldfPhotometry photometry;
        photometry.id = XmlAttribute(node, "id");
        photometry.fileId = XmlAttribute(XmlChild(node, "PhotometryFileReference"), "fileId");
        photometry.path = filePath(photometry.fileId, &photometry.contentType, &photometry.url);
        photometries[photometry.id] = photometry;
        content.photometries.push_back(photometry);
    }
    xmlNode *emitters = XmlChild(general, "Emitters");
    xmlNode *sources = XmlChild(general, "LightSources");
    for (xmlNode *node : XmlChildren(XmlPath(root, "ProductDefinitions/Variants"), "Variant")) {
        GldfVariant variant;
        variant.id = XmlAttribute(node, "id");
        const GldfText number = Locales(XmlChild(node, "ProductNumber"));
        variant.productNumber = number.empty() ? content.productNumber
                                               : GldfTextIn(number, content.defaultLanguage, content.defaultLanguage);
        variant.name = Locales(XmlChild(node, "Name"));
        variant.description = Locales(XmlChild(node, "Description"));
        std::vector<xmlNode *> references;
        EmitterReferences(XmlChild(node, "Geometry"), references);
        for (xmlNode *reference : references) {
            xmlNode *emitter = WithId(emitters, "Emitter", XmlAttribute(reference, "emitterId"));
            for (xmlNode *kind = emitter ? emitter->children : nullptr; kind && !variant.photometry; kind = kind->next) {
                if (kind->type != XML_ELEMENT_NODE)
                    continue;
                const auto found = photometries.find(XmlAttribute(XmlChild(kind, "PhotometryReference"), "photometryId"));
                if (found == photometries.end())
                    continue;
                variant.photometry = found->second;
                variant.ratedLuminousFlux = Number(XmlChild(kind, "RatedLuminousFlux"));
                xmlNode *source =
                    WithId(sources, "FixedLightSource", XmlAttribute(XmlChild(kind, "LightSourceReference"), "fixedLightSourceId"));
                variant.ratedInputPower = Number(XmlChild(source, "RatedInputPower"));
                variant.lightSourceName = Locales(XmlChild(source, "Name"));
            }
        }
        content.variants.push_back(std::move(variant));
    }
    return content;
}

}  // namespace brisel
