// What a GLDF container offers a reader: the product, and each variant with the photometry its
// emitters lead to (variant → emitter → photometry → file) and the light source's figures.
#pragma once

#include "gldf/gldfproduct.h"

#include <optional>
#include <string>
#include <vector>

namespace brisel {

struct GldfDocument;

struct GldfPhotometry {
    std::string id;
    std::string fileId;
    std::string contentType;  // "ldc/eulumdat", "ldc/ies"
    std::string path;         // the file in the container ("ldc/NAME"); empty for a URL
    std::string url;
};

struct GldfImage {
    std::string path;       // "image/NAME" in the container; empty for a URL
    std::string imageType;  // "Product Picture", "Technical Sketch", ...
};

struct GldfVariant {
    std::string id;
    std::string productNumber;
    GldfText name;
    GldfText description;
    std::optional<GldfPhotometry> photometry;  // that of its first emitter with one
    std::optional<double> ratedLuminousFlux;   // lm
    std::optional<double> ratedInputPower;     // W
    GldfText lightSourceName;
};

struct GldfContent {
    std::string manufacturer;
    std::string defaultLanguage;
    std::string productId;
    std::string productNumber;
    GldfText name;
    GldfText description;
    std::vector<GldfImage> pictures;  // in their order
    std::vector<GldfPhotometry> photometries;
    std::vector<GldfVariant> variants;
};

// The content of a container that passed the checks.
GldfContent ReadGldfContent(const GldfDocument &document);

// The text in that language, else in the default language, else the first one.
std::string GldfTextIn(const GldfText &text, const std::string &language, const std::string &defaultLanguage);

}  // namespace brisel
