#include "gldf/gldfdocument.h"

#include <libxml/parser.h>

namespace brisel {

const ZipEntry *GldfDocument::Entry(std::string_view name) const
{
    for (const ZipEntry &entry : entries)
        if (entry.name == name)
            return &entry;
    // Writers in use name "Äöü.ldt" in product.xml for the entry "Äöü°§.ldt": the one entry of
    // the folder with the same extension whose name begins with the named stem stands for it.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot < name.rfind('/') + 1)
        return nullptr;
    const std::string_view stem = name.substr(0, dot), extension = name.substr(dot);
    const ZipEntry *found = nullptr;
    for (const ZipEntry &entry : entries) {
        const std::string_view other = entry.name;
        if (other.starts_with(stem) && other.ends_with(extension) && other.size() > name.size()
            && other.substr(stem.size()).find('/') == std::string_view::npos) {
            if (found)
                return nullptr;
            found = &entry;
        }
    }
    return found;
}

bool OpenGldf(std::string_view zip, GldfDocument &document, std::string &error)
{
    if (!ReadZip(zip, document.entries, error))
        return false;
    const ZipEntry *xml = document.Entry("product.xml");
    if (!xml) {
        error = "no product.xml at the top of the container";
        return false;
    }
    if (xml->bytes.size() > kMaxProductXmlBytes) {
        error = "product.xml has " + std::to_string(xml->bytes.size()) + " bytes, more than "
                + std::to_string(kMaxProductXmlBytes);
        return false;
    }
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> context(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!context) {
        error = "out of memory";
        return false;
    }
    // No entity is substituted and nothing is loaded: a document type is refused below.
    document.doc.reset(xmlCtxtReadMemory(context.get(), xml->bytes.data(), int(xml->bytes.size()), "product.xml",
                                         nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document.doc) {
        const xmlError *last = &context->lastError;
        std::string message = last->message ? last->message : "unreadable";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        error = "product.xml is not well-formed XML (line " + std::to_string(last->line) + ": " + message + ")";
        return false;
    }
    if (document.doc->intSubset || document.doc->extSubset) {
        document.doc.reset();
        error = "product.xml declares a document type; GLDF has none";
        return false;
    }
    return true;
}

std::string_view XmlName(const xmlNode *node)
{
    return node && node->name ? std::string_view(reinterpret_cast<const char *>(node->name)) : std::string_view();
}

xmlNode *XmlChild(const xmlNode *parent, std::string_view name)
{
    for (xmlNode *child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && XmlName(child) == name)
            return child;
    return nullptr;
}

std::vector<xmlNode *> XmlChildren(const xmlNode *parent, std::string_view name)
{
    std::vector<xmlNode *> found;
    for (xmlNode *child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && XmlName(child) == name)
            found.push_back(child);
    return found;
}

std::string XmlText(const xmlNode *node)
{
    if (!node)
        return {};
    xmlChar *content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char *>(content) : "";
    xmlFree(content);
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string XmlAttribute(const xmlNode *node, const char *name)
{
    xmlChar *value = node ? xmlGetProp(node, reinterpret_cast<const xmlChar *>(name)) : nullptr;
    std::string text = value ? reinterpret_cast<const char *>(value) : "";
    xmlFree(value);
    return text;
}

xmlNode *XmlPath(const xmlNode *node, std::string_view path)
{
    xmlNode *at = const_cast<xmlNode *>(node);
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = XmlChild(at, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

}  // namespace brisel
