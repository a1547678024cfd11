#include "gldf/productxml.h"

#include "gldf/gldfproduct.h"

#include <libxml/xmlwriter.h>

#include <charconv>
#include <memory>

namespace brisel {

namespace {

// A number as xs:double writes it, to four decimals without trailing zeros.
std::string Number(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    std::string number(text, result.ptr);
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

const xmlChar *X(const char *text)
{
    return reinterpret_cast<const xmlChar *>(text);
}

class Writer {
public:
    explicit Writer(xmlTextWriterPtr writer) : w(writer) {}

    void Open(const char *element) { xmlTextWriterStartElement(w, X(element)); }
    void Close() { xmlTextWriterEndElement(w); }
    void Attribute(const char *name, const std::string &value) { xmlTextWriterWriteAttribute(w, X(name), X(value.c_str())); }
    void Text(const char *element, const std::string &value)
    {
        xmlTextWriterWriteElement(w, X(element), X(value.c_str()));
    }
    void String(const std::string &value) { xmlTextWriterWriteString(w, X(value.c_str())); }
    void Value(const char *element, double value) { Text(element, Number(value)); }
    void Empty(const char *element, const char *attribute, const std::string &value)
    {
        Open(element);
        Attribute(attribute, value);
        Close();
    }
    void Locales(const char *element, const GldfText &text)
    {
        Open(element);
        for (const auto &[language, value] : text) {
            Open("Locale");
            Attribute("language", language);
            String(value);
            Close();
        }
        Close();
    }
    // <list><element attribute="address">address</element></list>: an e-mail or web address.
    void Address(const char *list, const char *element, const char *attribute, const std::string &address)
    {
        Open(list);
        Open(element);
        Attribute(attribute, address);
        String(address);
        Close();
        Close();
    }
    void Axes(const char *element, const char *first, const char *second, const GldfAxes &axes)
    {
        Open(element);
        Value(first, axes.c0);
        Value(second, axes.c90);
        Close();
    }

private:
    xmlTextWriterPtr w;
};

void WriteHeader(Writer &x, const GldfProduct &product)
{
    x.Open("Header");
    x.Text("Manufacturer", product.manufacturer);
    x.Open("FormatVersion");
    x.Attribute("major", "1");
    x.Attribute("minor", "0");
    x.Attribute("pre-release", "3");
    x.Close();
    x.Text("CreatedWithApplication", product.application);
    x.Text("GldfCreationTimeCode", product.creationTime);
    x.Text("UniqueGldfId", product.gldfId);
    x.Text("DefaultLanguage", product.defaultLanguage);
    if (const std::optional<GldfContact> &contact = product.contact; contact && !contact->email.empty()) {
        x.Open("Contact");
        x.Open("Address");
        if (!contact->phone.empty())
            x.Text("Phone", contact->phone);
        x.Address("EMailAddresses", "EMail", "mailto", contact->email);
        if (!contact->website.empty())
            x.Address("Websites", "Hyperlink", "href", contact->website);
        std::string lines;
        for (const std::string &line : contact->lines)
            lines += (lines.empty() ? "" : "\n") + line;
        if (!lines.empty())
            x.Text("AdditionalInfo", lines);
        x.Close();
        x.Close();
    }
    x.Close();
}

void WriteFigures(Writer &x, const GldfFigures &figures)
{
    x.Open("DescriptivePhotometry");
    if (figures.lightOutputRatio)
        x.Value("LightOutputRatio", *figures.lightOutputRatio);
    if (figures.luminousEfficacy)
        x.Value("LuminousEfficacy", *figures.luminousEfficacy);
    if (figures.downwardFluxFraction)
        x.Value("DownwardFluxFraction", *figures.downwardFluxFraction);
    if (figures.tenthPeakDivergence)
        x.Axes("TenthPeakDivergence", "C0-C180", "C90-C270", *figures.tenthPeakDivergence);
    if (figures.halfPeakDivergence)
        x.Axes("HalfPeakDivergence", "C0-C180", "C90-C270", *figures.halfPeakDivergence);
    if (figures.cieFluxCode)
        x.Text("CIE-FluxCode", *figures.cieFluxCode);
    if (figures.ugr)
        x.Axes("UGR-4H8H-70-50-20-LQ", "X", "Y", *figures.ugr);
    x.Close();
}

void WriteGeneralDefinitions(Writer &x, const GldfProduct &product)
{
    x.Open("GeneralDefinitions");
    x.Open("Files");
    for (const GldfFile &file : product.files) {
        x.Open("File");
        x.Attribute("id", file.id);
        x.Attribute("contentType", file.contentType);
        x.Attribute("type", "localFileName");
        x.String(file.name);
        x.Close();
    }
    x.Close();
    x.Open("Photometries");
    x.Open("Photometry");
    x.Attribute("id", "photometry");
    x.Empty("PhotometryFileReference", "fileId", product.photometryFileId);
    WriteFigures(x, product.figures);
    x.Close();
    x.Close();
    if (product.lightSource) {
        const GldfLightSource &source = *product.lightSource;
        x.Open("LightSources");
        x.Open("FixedLightSource");
        x.Attribute("id", "lightSource");
        x.Locales("Name", source.name);
        x.Value("RatedInputPower", source.ratedInputPower);
        if (source.flickerPstLM || source.stroboscopicSVM) {
            // The figures at full load: full flux at full power.
            x.Open("ActivePowerTable");
            x.Attribute("type", "Steps");
            x.Open("FluxFactor");
            x.Attribute("inputPower", "1");
            if (source.flickerPstLM)
                x.Attribute("flickerPstLM", Number(*source.flickerPstLM));
            if (source.stroboscopicSVM)
                x.Attribute("stroboscopicEffectsSVM", Number(*source.stroboscopicSVM));
            x.String("1");
            x.Close();
            x.Close();
        }
        if (source.colourRendering || source.colourTemperature) {
            x.Open("ColorInformation");
            if (source.colourRendering)
                x.Value("ColorRenderingIndex", *source.colourRendering);
            if (source.colourTemperature)
                x.Value("CorrelatedColorTemperature", *source.colourTemperature);
            x.Close();
        }
        if (source.lifetimeHours && source.lumenMaintenance) {  // the element needs a factor
            x.Open("LightSourceMaintenance");
            x.Attribute("lifetime", std::to_string(*source.lifetimeHours));
            x.Open("LedMaintenanceFactor");
            x.Attribute("hours", std::to_string(*source.lifetimeHours));
            x.String(Number(*source.lumenMaintenance));
            x.Close();
            x.Close();
        }
        x.Close();
        x.Close();
    }
    x.Open("Emitters");
    x.Open("Emitter");
    x.Attribute("id", "emitter");
    if (product.lightSource) {
        x.Open("FixedLightEmitter");
        x.Empty("PhotometryReference", "photometryId", "photometry");
        x.Empty("LightSourceReference", "fixedLightSourceId", "lightSource");
        x.Value("RatedLuminousFlux", product.lightSource->ratedLuminousFlux);
    } else {
        x.Open("ChangeableLightEmitter");
        x.Empty("PhotometryReference", "photometryId", "photometry");
    }
    x.Close();
    x.Close();
    x.Close();
    x.Close();
}

void WriteProductDefinitions(Writer &x, const GldfProduct &product)
{
    x.Open("ProductDefinitions");
    x.Open("ProductMetaData");
    x.Text("UniqueProductId", product.productId);
    const GldfText number = {{product.defaultLanguage, product.productNumber}};
    x.Locales("ProductNumber", number);
    x.Locales("Name", product.name);
    if (!product.description.empty())
        x.Locales("Description", product.description);
    if (!product.pictures.empty()) {
        x.Open("Pictures");
        for (const GldfPicture &picture : product.pictures) {
            x.Open("Image");
            x.Attribute("fileId", picture.fileId);
            x.Attribute("imageType", picture.imageType);
            x.Close();
        }
        x.Close();
    }
    if (product.length || product.width || product.height) {
        x.Open("DescriptiveAttributes");
        x.Open("Mechanical");
        x.Open("ProductSize");
        // Length, width and height are all required; a round luminaire gives its diameter twice.
        x.Value("Length", product.length.value_or(0));
        x.Value("Width", product.width.value_or(0));
        x.Value("Height", product.height.value_or(0));
        x.Close();
        x.Close();
        x.Close();
    }
    x.Close();
    x.Open("Variants");
    x.Open("Variant");
    x.Attribute("id", "variant");
    x.Locales("ProductNumber", number);
    x.Locales("Name", product.name);
    x.Open("Geometry");
    x.Empty("EmitterReference", "emitterId", "emitter");
    x.Close();
    x.Close();
    x.Close();
    x.Close();
}

}  // namespace

std::string ProductXml(const GldfProduct &product)
{
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer(xmlBufferCreate(), xmlBufferFree);
    xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer.get(), 0);
    xmlTextWriterSetIndent(writer, 1);
    xmlTextWriterSetIndentString(writer, X("  "));
    xmlTextWriterStartDocument(writer, "1.0", "UTF-8", nullptr);
    Writer x(writer);
    x.Open("Root");
    x.Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    x.Attribute("xsi:noNamespaceSchemaLocation", "https://gldf.io/xsd/gldf/1.0.0-rc.3/gldf.xsd");
    WriteHeader(x, product);
    WriteGeneralDefinitions(x, product);
    WriteProductDefinitions(x, product);
    x.Close();
    xmlTextWriterEndDocument(writer);
    xmlFreeTextWriter(writer);
    return std::string(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())), size_t(xmlBufferLength(buffer.get())));
}

}  // namespace brisel
