// One luminaire as a GLDF container holds it: what product.xml says and the files it names.
// Everything optional is left out of product.xml when it is empty.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brisel {

// A translatable text: (language, text) pairs, the default language first.
using GldfText = std::vector<std::pair<std::string, std::string>>;

struct GldfFile {
    std::string id;
    std::string contentType;  // "ldc/eulumdat", "image/jpg": its first part is the folder
    std::string name;         // the file name in that folder
    std::string bytes;
};

struct GldfAxes {
    double c0 = 0, c90 = 0;  // C0-C180, C90-C270 (X, Y of UGR)
};

struct GldfFigures {
    std::optional<double> lightOutputRatio;  // 0..1
    std::optional<double> luminousEfficacy;  // lm/W
    std::optional<double> downwardFluxFraction;  // 0..1
    std::optional<GldfAxes> tenthPeakDivergence;  // degrees
    std::optional<GldfAxes> halfPeakDivergence;   // degrees
    std::optional<std::string> cieFluxCode;
    std::optional<GldfAxes> ugr;  // 4H x 8H, 70/50/20, crosswise and endwise
};

struct GldfLightSource {
    GldfText name;
    double ratedInputPower = 0;  // W
    std::optional<int> colourRendering;
    std::optional<int> colourTemperature;  // K
    double ratedLuminousFlux = 0;          // lm of the emitter
    // At full load
    std::optional<double> flickerPstLM;
    std::optional<double> stroboscopicSVM;
    // Rated life: the hours, and the flux then maintained (L of LxBy as a ratio 0..1); written
    // only together
    std::optional<int> lifetimeHours;
    std::optional<double> lumenMaintenance;
};

struct GldfPicture {
    std::string fileId;
    std::string imageType;  // "Product Picture", "Technical Sketch"
};

// The maker's address as one Address of Header/Contact; the format asks for an e-mail address in
// each, so a contact without one is not written.
struct GldfContact {
    std::string email;
    std::string phone;
    std::string website;             // written as a Hyperlink when given
    std::vector<std::string> lines;  // the address lines as given, written as AdditionalInfo
};

struct GldfProduct {
    // Header
    std::string manufacturer;
    std::string application;   // "Brisel 0.1"
    std::string creationTime;  // xs:dateTime, UTC
    std::string gldfId;
    std::string defaultLanguage;
    std::optional<GldfContact> contact;
    // ProductMetaData
    std::string productId;
    std::string productNumber;
    GldfText name;
    GldfText description;
    std::vector<GldfPicture> pictures;
    std::optional<int> length, width, height;  // mm
    // The photometry, its light source (a fixed one when watts and flux are known) and the variant
    std::vector<GldfFile> files;
    std::string photometryFileId;
    GldfFigures figures;
    std::optional<GldfLightSource> lightSource;
};

}  // namespace brisel
