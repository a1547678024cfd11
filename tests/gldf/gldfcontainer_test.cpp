// GLDF containers: what the export writes validates against the published schema and passes the
// checks; each fault the checks know is found and named; hostile containers are refused within
// the limits.
#include "gldf/gldfcheck.h"
#include "gldf/gldfcontainer.h"
#include "gldf/gldfcontent.h"
#include "gldf/gldfdocument.h"
#include "gldf/gldfphotometry.h"
#include "gldf/gldfproduct.h"
#include "gldf/productxml.h"
#include "gldf/zipcontainer.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "support/fixturefile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <functional>

namespace brisel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Sets every part of a product that the writer handles. The text includes characters that XML must
// escape ("<&>" in the product number, "&" in the web address) and non-ASCII letters, so the
// written product.xml exercises escaping and every optional element. The other tests start from
// this product.
GldfProduct FullProduct()
{
    GldfProduct p;
    p.manufacturer = "Lichtwerk Nord";
    p.application = "Brisel 0.1";
    p.creationTime = "2026-12-14T02:00:00Z";
    p.gldfId = "6c0f1d1e-0000-4000-8000-000000000001";
    p.defaultLanguage = "de";
    p.contact = GldfContact{"info@lichtwerk.example", "+49 40 123", "https://lichtwerk.example/?a=1&b=2",
                            {"Lichtwerk Nord GmbH", "Hafenstraße 7", "20457 Hamburg"}};
    p.productId = "6c0f1d1e-0000-4000-8000-000000000002";
    // The "<&>" has to come out as "&lt;&amp;&gt;" inside the Locale element, as the first test
    // asserts.
    p.productNumber = "SP-70 <&>";
    p.name = {{"de", "Strahler Größe 70"}, {"en", "Strahler Größe 70"}};
    p.description = {{"de", "Einbaustrahler"}, {"en", "Recessed spot"}};
    // A file is given as id, content type, file name and bytes. This first one is the photometry
    // that photometryFileId points at below.
    p.files.push_back({"eulumdat", "ldc/eulumdat", "SP-70.ldt", "EULUMDAT bytes"});
    // The bytes are built with an explicit length of 10 because they hold a NUL byte, where a
    // plain const char * constructor would stop. The file name keeps its space, and the written
    // File element shows it unchanged.
    p.files.push_back({"picture", "image/png", "sp70 bild.png", std::string("\x89PNG\r\n\x1a\n\0\1", 10)});
    p.pictures.push_back({"picture", "Product Picture"});
    p.photometryFileId = "eulumdat";
    p.length = 120;
    p.width = 120;
    p.height = 80;
    p.figures.lightOutputRatio = 0.8312;
    p.figures.luminousEfficacy = 104.5;
    p.figures.downwardFluxFraction = 1;
    p.figures.halfPeakDivergence = GldfAxes{36.2, 35.9};
    p.figures.tenthPeakDivergence = GldfAxes{70, 71.5};
    p.figures.cieFluxCode = "76 98 100 100 83";
    p.figures.ugr = GldfAxes{19.1, 18.7};
    // The last four values reach the XML as flickerPstLM="0.4", stroboscopicEffectsSVM="0.35", the
    // maintenance lifetime and hours of 50000, and the LED maintenance factor 0.8.
    p.lightSource = GldfLightSource{{{"de", "LED 830"}}, 17, 82, 3000, 1800, 0.4, 0.35, 50000, 0.8};
    return p;
}

// product.xml only, with what the catalogue may lack left out.
GldfProduct BareProduct()
{
    // Starting from FullProduct and stripping the optional parts makes the two products cover a
    // container with and without them, through the same round trip.
    GldfProduct p = FullProduct();
    // Only the photometry file is kept. The pictures are cleared as well, so no picture refers to
    // the dropped image entry.
    p.files.resize(1);
    p.pictures.clear();
    p.description.clear();
    p.length.reset();
    p.figures = {};
    p.lightSource.reset();
    // Phone, web address and address lines stay set, so the absent Contact element depends on the
    // e-mail alone.
    p.contact->email.clear();  // no e-mail address: no contact
    return p;
}

// If WriteZip fails, EXPECT_TRUE marks the calling test as failed but does not stop it, so the
// caller still gets whatever was written and goes on.
std::string Zip(const std::vector<ZipEntry> &entries)
{
    std::string zip, error;
    EXPECT_TRUE(WriteZip(entries, zip, error)) << error;
    return zip;
}

// The schema's verdict on a document; empty when it is valid.
std::string SchemaErrors(const std::string &xml)
{
    // The static initialiser parses the schema from the test data once, on the first call, and
    // every later call reuses it.
    static xmlSchemaPtr schema = [] {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(BRISEL_TEST_DATA "/gldf/gldf-1.0.0-rc.3.xsd");
        xmlSchemaPtr parsed = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        return parsed;
    }();
    // A schema that could not be read gives a non-empty verdict, so every validity expectation
    // fails instead of passing without a check.
    if (!schema)
        return "the schema cannot be read";
    std::string errors;
    // XML_PARSE_NONET keeps libxml2 from loading anything over the network. "product.xml" only
    // labels the messages.
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), "product.xml", nullptr, XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr validation = xmlSchemaNewValidCtxt(schema);
    // Each structured error appends its message to errors, without separators. The lambda captures
    // nothing, so it converts to the plain function pointer that libxml2 takes.
    xmlSchemaSetValidStructuredErrors(
        validation, [](void *text, xmlErrorPtr error) { *static_cast<std::string *>(text) += error->message; }, &errors);
    // The short-circuit keeps a document that failed to parse away from validation. Either failure
    // adds " (invalid)", so the verdict is non-empty even when libxml2 reported no message.
    if (!doc || xmlSchemaValidateDoc(validation, doc) != 0)
        errors += " (invalid)";
    xmlSchemaFreeValidCtxt(validation);
    xmlFreeDoc(doc);
    return errors;
}

TEST(GldfContainer, WrittenContainersValidateAndPassTheChecks)
{
    for (const GldfProduct &product : {FullProduct(), BareProduct()}) {
        // The first entry is product.xml. It is validated on its own, and the XML is printed when
        // the schema objects.
        const std::vector<ZipEntry> entries = GldfEntries(product);
        EXPECT_EQ(SchemaErrors(entries[0].bytes), "") << entries[0].bytes;
        std::string zip, error;
        // The archive that WriteGldf produces is read back and must hold the same entries in the
        // same order, with identical names and bytes, so writing adds, drops and reorders nothing.
        ASSERT_TRUE(WriteGldf(product, zip, error)) << error;
        std::vector<ZipEntry> read;
        ASSERT_TRUE(ReadZip(zip, read, error)) << error;
        ASSERT_EQ(read.size(), entries.size());
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].name, entries[i].name);
            EXPECT_EQ(read[i].bytes, entries[i].bytes);
        }
    }
    const std::string xml = ProductXml(FullProduct());
    // The ratio is written with the four decimals it was given.
    EXPECT_THAT(xml, HasSubstr("<LightOutputRatio>0.8312</LightOutputRatio>"));
    EXPECT_THAT(xml, HasSubstr("<File id=\"picture\" contentType=\"image/png\" type=\"localFileName\">sp70 bild.png</File>"));
    EXPECT_THAT(xml, HasSubstr("<Locale language=\"de\">SP-70 &lt;&amp;&gt;</Locale>"));
    // The flux factor element carries the flicker and stroboscopic values of the light source as
    // attributes.
    EXPECT_THAT(xml, HasSubstr("<FluxFactor inputPower=\"1\" flickerPstLM=\"0.4\" stroboscopicEffectsSVM=\"0.35\">1</FluxFactor>"));
    EXPECT_THAT(xml, HasSubstr("<LightSourceMaintenance lifetime=\"50000\">"));
    EXPECT_THAT(xml, HasSubstr("<LedMaintenanceFactor hours=\"50000\">0.8</LedMaintenanceFactor>"));
    // The Contact block is compared with its exact indentation. The e-mail appears both as the
    // mailto attribute and as text. The "&" of the web address is escaped in href and in the text.
    // The three address lines are joined by newlines, and the block closes the Header.
    EXPECT_THAT(xml, HasSubstr("<Contact>\n      <Address>\n        <Phone>+49 40 123</Phone>\n        <EMailAddresses>\n"
                               "          <EMail mailto=\"info@lichtwerk.example\">info@lichtwerk.example</EMail>\n"
                               "        </EMailAddresses>\n"
                               "        <Websites>\n          <Hyperlink href=\"https://lichtwerk.example/?a=1&amp;b=2\">"
                               "https://lichtwerk.example/?a=1&amp;b=2</Hyperlink>\n        </Websites>\n"
                               "        <AdditionalInfo>Lichtwerk Nord GmbH\nHafenstraße 7\n20457 Hamburg</AdditionalInfo>\n"
                               "      </Address>\n    </Contact>\n  </Header>"));
    // BareProduct has no e-mail address, and that alone drops the whole Contact element.
    EXPECT_THAT(ProductXml(BareProduct()), Not(HasSubstr("<Contact>")));
}

TEST(GldfContainer, AFaultyProductIsNotWritten)
{
    GldfProduct product = FullProduct();
    product.figures.lightOutputRatio = 83.12;  // per cent instead of a ratio
    std::string zip, error;
    // The writer refuses the product and explains why in error. The wording matches the fault that
    // CheckGldf names for the same value in EachFaultIsNamed.
    EXPECT_FALSE(WriteGldf(product, zip, error));
    EXPECT_THAT(error, HasSubstr("<LightOutputRatio> is 83.12, not a ratio of 0 to 1"));
}

// A UTF-16 product.xml naming a file whose zip entry has a code page 437 name.
TEST(GldfContainer, Utf16DocumentsAndCodePageNamesAreRead)
{
    // The fixture is read as raw bytes and opened from memory, through the same path the checker
    // uses.
    const std::string zip = test::ReadBytes(test::FixturePath("gldf/utf16-cp437-name.gldf"));
    GldfDocument document;
    std::string error;
    ASSERT_TRUE(OpenGldf(zip, document, error)) << error;
    EXPECT_THAT(GldfFaults(document), ::testing::IsEmpty());
    const GldfContent content = ReadGldfContent(document);
    EXPECT_EQ(content.manufacturer, "Lichtwerk Nord");
    // The decoded UTF-16 text comes back as UTF-8.
    EXPECT_EQ(GldfTextIn(content.name, "en", content.defaultLanguage), "Größe");
    ASSERT_EQ(content.variants.size(), 1u);
    ASSERT_TRUE(content.variants[0].photometry);
    // The photometry reference holds the name decoded to UTF-8, and Entry finds the stored entry
    // under that name. So the zip name was converted when the archive was read.
    EXPECT_EQ(content.variants[0].photometry->path, "ldc/Äöü.ldt");
    EXPECT_EQ(content.variants[0].productNumber, "UM-1");
    EXPECT_NE(document.Entry("ldc/Äöü.ldt"), nullptr);
}

// Containers whose product.xml names "ldc/Äöü.ldt" for the entry "ldc/Äöü°§.ldt", stored in code
// page 850 with its Unicode path field, or in UTF-8 with the UTF-8 flag: the entry stands for the
// name, and two entries that could stand for it leave it missing.
TEST(GldfContainer, ANamedStemFindsTheOneEntryThatExtendsIt)
{
    // Two containers that differ only in how the entry name is encoded. SCOPED_TRACE tags every
    // failure with the container it came from.
    for (const char *fixture : {"gldf/cp850-unicode-path-name.gldf", "gldf/utf8-flag-name.gldf"}) {
        SCOPED_TRACE(fixture);
        GldfDocument document;
        std::string error;
        ASSERT_TRUE(OpenGldf(test::ReadBytes(test::FixturePath(fixture)), document, error)) << error;
        EXPECT_THAT(GldfFaults(document), ::testing::IsEmpty());
        // Entry is asked for the name that product.xml gives. The expected result is the stored
        // entry whose longer name extends it.
        const ZipEntry *entry = document.Entry("ldc/Äöü.ldt");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, "ldc/Äöü°§.ldt");
        EXPECT_THAT(entry->bytes, ::testing::StartsWith("LuxWerk"));
        // This name shares the start of the stored name but has another extension, so no entry
        // stands for it.
        EXPECT_EQ(document.Entry("ldc/Äö.ies"), nullptr);
        // A second entry that also extends the stem makes the lookup ambiguous. Entry then returns
        // nullptr rather than choose one.
        document.entries.push_back({"ldc/Äöü2.ldt", "other"});
        EXPECT_EQ(document.Entry("ldc/Äöü.ldt"), nullptr);
    }
}

// A container opened like a photometric file shows its photometry under the container's name.
TEST(GldfContainer, ThePhotometryIsReadAsARecord)
{
    const std::string path = test::FixturePath("gldf/utf8-flag-name.gldf");
    PhotometricRecord record;
    std::string error;
    // LoadGldfPhotometry takes a path, unpacks the container and fills the record from the
    // photometry entry.
    ASSERT_TRUE(LoadGldfPhotometry(path, record, error)) << error;
    EXPECT_TRUE(record.Valid);
    EXPECT_EQ(record.Format, lfEulumdat);
    // FileName is the path of the container itself, not the name of the entry inside it.
    EXPECT_EQ(record.FileName, path);
    EXPECT_FALSE(record.LuminaireName.View().empty());

    // A file that is not a zip at all fails, and the error says so.
    const std::string broken = test::WriteTempFile("broken.gldf", "no zip");
    EXPECT_FALSE(LoadGldfPhotometry(broken, record, error));
    EXPECT_THAT(error, ::testing::HasSubstr("zip"));
}

// Only the first occurrence is replaced. A missing pattern fails the calling test and returns the
// text unchanged, so a case whose edit misses is reported instead of quietly checking an untouched
// container.
std::string Replace(std::string text, const std::string &from, const std::string &to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(GldfContainer, EachFaultIsNamed)
{
    using Change = std::function<void(std::vector<ZipEntry> &)>;
    // Builds a Change that edits product.xml, entry 0, by text replacement. from and to are
    // captured by value because the Change is stored in the table and runs later.
    const auto xml = [](const std::string &from, const std::string &to) {
        return Change([from, to](std::vector<ZipEntry> &e) { e[0].bytes = Replace(e[0].bytes, from, to); });
    };
    // Each case pairs a piece of the expected fault text with one change to an otherwise valid
    // container.
    const struct {
        const char *fault;
        Change change;
    } cases[] = {
        {"no product.xml", [](std::vector<ZipEntry> &e) { e[0].name = "produkt.xml"; }},
        {"not well-formed", xml("</Root>", "</Rot>")},
        {"root element is <Wurzel>",
         [](std::vector<ZipEntry> &e) { e[0].bytes = Replace(Replace(e[0].bytes, "<Root ", "<Wurzel "), "</Root>", "</Wurzel>"); }},
        {"required element Header/UniqueGldfId is missing", xml("<UniqueGldfId>6c0f1d1e-0000-4000-8000-000000000001</UniqueGldfId>", "")},
        {"file ldc/SP-70.ldt of <File id=\"eulumdat\"> is missing", [](std::vector<ZipEntry> &e) { e.erase(e.begin() + 1); }},
        {"orphaned file doc/notes.txt", [](std::vector<ZipEntry> &e) { e.push_back({"doc/notes.txt", "x"}); }},
        {"lies in the wrong folder", [](std::vector<ZipEntry> &e) { e[1].name = "image/SP-70.ldt"; }},
        {"has the content type \"ldc/ldt\", which GLDF does not know", xml("\"ldc/eulumdat\"", "\"ldc/ldt\"")},
        {"<LightOutputRatio> is 83.12, not a ratio", xml("0.8312", "83.12")},
        {"<Description> of <ProductMetaData> has no text in the default language de",
         xml("<Locale language=\"de\">Einbaustrahler", "<Locale language=\"fr\">Einbaustrahler")},
        {"<EmitterReference emitterId=\"lamp\"> points nowhere", xml("emitterId=\"emitter\"", "emitterId=\"lamp\"")},
        {"the id \"picture\" is given twice", xml("id=\"eulumdat\"", "id=\"picture\"")},
        {"declares a document type",
         xml("<Root ", "<!DOCTYPE Root [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Root ")},
        {"leads out of the container", [](std::vector<ZipEntry> &e) { e.push_back({"../evil.txt", "x"}); }},
    };
    for (const auto &c : cases) {
        // Each case starts from freshly written entries, so the changes never add up.
        std::vector<ZipEntry> entries = GldfEntries(FullProduct());
        c.change(entries);
        std::string joined;
        const GldfReport report = CheckGldf(Zip(entries));
        // Faults and warnings are joined, so a case passes whichever list the checker puts its
        // finding in.
        for (const auto *lines : {&report.faults, &report.warnings})
            for (const std::string &line : *lines)
                joined += line + "\n";
        EXPECT_THAT(joined, HasSubstr(c.fault));
    }
    // Data that starts like a zip but is not one gives exactly one fault, and nothing else.
    EXPECT_THAT(CheckGldf("PK\3\4 no zip at all").faults, ::testing::ElementsAre(HasSubstr("not a zip archive")));
}

TEST(GldfContainer, HostileContainersAreRefusedWithinTheLimits)
{
    // One entry over the default entry limit. Each entry gets its own name, so the count is the
    // only fault.
    std::vector<ZipEntry> many(ZipLimits().entries + 1);
    for (size_t i = 0; i < many.size(); ++i)
        many[i].name = "doc/" + std::to_string(i);
    EXPECT_THAT(CheckGldf(Zip(many)).faults, ::testing::ElementsAre(HasSubstr("entries, more than")));

    // A bomb: a small zip that unpacks beyond the limit is refused before it is unpacked.
    const std::string bomb = Zip({{"product.xml", std::string(size_t(4) << 20, ' ')}});
    std::vector<ZipEntry> read;
    std::string error;
    ZipLimits limits;
    // The 1 << 20 = 1048576-byte entry limit sits below the 4 << 20 = 4194304 bytes of spaces. The
    // error names the larger figure, which ReadZip takes before unpacking.
    limits.entryBytes = size_t(1) << 20;
    EXPECT_FALSE(ReadZip(bomb, read, error, limits));
    EXPECT_THAT(error, HasSubstr("unpacks to 4194304 bytes"));

    // The spaces alone reach kMaxProductXmlBytes. The 6 bytes of "<Root>" and the 7 of "</Root>"
    // put product.xml 13 bytes over the limit.
    const std::string huge = Zip({{"product.xml", "<Root>" + std::string(kMaxProductXmlBytes, ' ') + "</Root>"}});
    EXPECT_THAT(CheckGldf(huge).faults, ::testing::ElementsAre(HasSubstr("product.xml has")));

    // The 100000 nested elements are never closed, so the document cannot be well-formed. The
    // check is that this depth still ends in that single fault.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_THAT(CheckGldf(Zip({{"product.xml", deep}})).faults, ::testing::ElementsAre(HasSubstr("not well-formed")));

    // Each entity holds ten copies of the one before it, so a is 10 characters, b 100, c 1000 and
    // d 10000.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><Root>&d;</Root>";
    // libxml2 stops the expansion itself, else the document type is refused.
    EXPECT_THAT(CheckGldf(Zip({{"product.xml", laughs}})).faults,
                ::testing::ElementsAre(::testing::AnyOf(HasSubstr("entity reference loop"), HasSubstr("document type"))));
}

}  // namespace
}  // namespace brisel
