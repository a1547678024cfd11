#include "cli/gldfinfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

#include "cli/cliparser.h"
#include "cli/clisupport.h"
#include "gldf/gldfcheck.h"
#include "gldf/gldfcontent.h"
#include "gldf/gldfdocument.h"
#include "gldf/gldffile.h"

namespace brisel::cli {

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

QJsonObject Locales(const GldfText &text)
{
    QJsonObject object;
    for (const auto &[language, value] : text)
        object.insert(Text(language), Text(value));
    return object;
}

QJsonObject Describe(const GldfContent &content)
{
    QJsonArray photometries, variants;
    for (const GldfPhotometry &photometry : content.photometries)
        photometries.append(QJsonObject{{QStringLiteral("id"), Text(photometry.id)},
                                        {QStringLiteral("contentType"), Text(photometry.contentType)},
                                        {QStringLiteral("file"), Text(photometry.path.empty() ? photometry.url : photometry.path)}});
    for (const GldfVariant &variant : content.variants) {
        QJsonObject object{{QStringLiteral("id"), Text(variant.id)},
                           {QStringLiteral("productNumber"), Text(variant.productNumber)},
                           {QStringLiteral("name"), Locales(variant.name)},
                           {QStringLiteral("photometry"), variant.photometry ? Text(variant.photometry->id) : QString()}};
        if (variant.ratedLuminousFlux)
            object.insert(QStringLiteral("flux"), *variant.ratedLuminousFlux);
        if (variant.ratedInputPower)
            object.insert(QStringLiteral("watts"), *variant.ratedInputPower);
        variants.append(object);
    }
    return {{QStringLiteral("manufacturer"), Text(content.manufacturer)},
            {QStringLiteral("defaultLanguage"), Text(content.defaultLanguage)},
            {QStringLiteral("productId"), Text(content.productId)},
            {QStringLiteral("productNumber"), Text(content.productNumber)},
            {QStringLiteral("name"), Locales(content.name)},
            {QStringLiteral("description"), Locales(content.description)},
            {QStringLiteral("photometries"), photometries},
            {QStringLiteral("variants"), variants}};
}

std::string Line(const GldfText &text, const GldfContent &content)
{
    return GldfTextIn(text, content.defaultLanguage, content.defaultLanguage);
}

void Print(const std::string &file, const GldfContent &content)
{
    std::printf("file: %s\nmanufacturer: %s\nproduct: %s %s (id %s)\n", file.c_str(), content.manufacturer.c_str(),
                content.productNumber.c_str(), Line(content.name, content).c_str(), content.productId.c_str());
    for (const GldfVariant &variant : content.variants) {
        std::printf("variant %s: %s %s", variant.id.c_str(), variant.productNumber.c_str(), Line(variant.name, content).c_str());
        if (variant.photometry)
            std::printf(", photometry %s", variant.photometry->id.c_str());
        if (variant.ratedLuminousFlux)
            std::printf(", %g lm", *variant.ratedLuminousFlux);
        if (variant.ratedInputPower)
            std::printf(", %g W", *variant.ratedInputPower);
        std::printf("\n");
    }
    for (const GldfPhotometry &photometry : content.photometries)
        std::printf("photometry %s: %s (%s)\n", photometry.id.c_str(),
                    (photometry.path.empty() ? photometry.url : photometry.path).c_str(), photometry.contentType.c_str());
    std::printf("\n");
}

}  // namespace

bool AllGldf(const std::vector<std::string> &files)
{
    for (const std::string &file : files)
        if (file.size() < 5 || QString::fromStdString(file.substr(file.size() - 5)).toLower() != QLatin1String(".gldf"))
            return false;
    return true;
}

int ReportGldfContainers(const CliCall &call)
{
    const bool json = call.Has("--json");
    int exitCode = kExitOk;
    QJsonArray objects;
    for (const std::string &file : call.Operands()) {
        std::string bytes, error;
        GldfDocument document;
        if (!ReadGldfFile(file, bytes, error) || !OpenGldf(bytes, document, error)) {
            std::fprintf(stderr, "brisel-cli: %s: %s\n", file.c_str(), error.c_str());
            exitCode = kExitFailed;
            continue;
        }
        const std::vector<std::string> faults = GldfFaults(document);
        for (const std::string &fault : faults)
            std::fprintf(stderr, "brisel-cli: %s: %s\n", file.c_str(), fault.c_str());
        if (!faults.empty()) {
            exitCode = kExitFailed;
            continue;
        }
        const GldfContent content = ReadGldfContent(document);
        if (!json) {
            Print(file, content);
            continue;
        }
        QJsonObject object = Describe(content);
        object.insert(QStringLiteral("file"), QString::fromLocal8Bit(file));
        objects.append(object);
    }
    if (json && !objects.isEmpty()) {
        const QJsonDocument document = objects.size() == 1 ? QJsonDocument(objects.first().toObject()) : QJsonDocument(objects);
        std::fputs(document.toJson(QJsonDocument::Indented).constData(), stdout);
    }
    return exitCode;
}

}  // namespace brisel::cli
