// A GLDF container opened for reading: its files and its parsed product.xml. product.xml is read
// without the network, without document types or entities and within a size limit; libxml2
// limits the nesting depth.
#pragma once

#include "gldf/zipcontainer.h"

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brisel {

struct XmlDocFree {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};

struct GldfDocument {
    std::vector<ZipEntry> entries;  // every file of the zip, product.xml included
    std::unique_ptr<xmlDoc, XmlDocFree> doc;

    // The entry of that name; else the only entry in its folder with its extension whose name
    // begins with its stem (containers in use name "ldc/Äöü.ldt" for "ldc/Äöü°§.ldt").
    const ZipEntry *Entry(std::string_view name) const;
};

constexpr size_t kMaxProductXmlBytes = size_t(16) << 20;

// Opens the container; false with the reason when it is no zip, has no product.xml or
// product.xml is not well-formed.
bool OpenGldf(std::string_view zip, GldfDocument &document, std::string &error);

// Helpers over the tree: the first child element of that name, all of them, the text, an attribute.
xmlNode *XmlChild(const xmlNode *parent, std::string_view name);
std::vector<xmlNode *> XmlChildren(const xmlNode *parent, std::string_view name);
std::string XmlText(const xmlNode *node);
std::string XmlAttribute(const xmlNode *node, const char *name);
std::string_view XmlName(const xmlNode *node);
// The element at a path of child names below node ("Header/Manufacturer"), or nullptr.
xmlNode *XmlPath(const xmlNode *node, std::string_view path);

}  // namespace brisel
