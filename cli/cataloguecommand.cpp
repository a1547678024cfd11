// brisel-cli catalogue init|import|list|export: the catalogue without windows.
//   init DB                      a new, empty catalogue
//   import DB FILE...            a product from each file; a file that fails is reported and
//                                the others go on; the exit code says whether any failed
//   list DB [--filter TEXT] [--sort COLUMN] [--desc] [--json]
//                                the product list, as tab-separated lines or as JSON
//   export DB PRODUCT_KEY -o FILE
//                                the stored photometric file of the product, byte for byte
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

#include "catalogue/catalogueerror.h"
#include "catalogue/catalogueschema.h"
#include "catalogue/dmlum.h"
#include "catalogue/productlist.h"
#include "catalogue/sqlrun.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "photometry/numtext.h"

namespace brisel::cli {

namespace {

constexpr std::string_view kUsage =
    "catalogue init DB | import DB FILE... | list DB [--filter TEXT] [--sort COLUMN] [--desc] [--json]"
    " | export DB PRODUCT_KEY -o FILE";

QString Text(const std::string &argument)
{
    return QString::fromLocal8Bit(argument);
}

void Fail(const QString &text)
{
    StderrMessageSink::Instance().Error(text.toStdString());
}

int Init(const Arguments &args)
{
    if (args.size() != 1)
        return UsageError("catalogue init takes the catalogue file", kUsage);
    CreateCatalogue(Text(args[0]));
    return kExitOk;
}

int Import(const Arguments &args)
{
    if (args.size() < 2)
        return UsageError("catalogue import takes the catalogue file and at least one photometric file", kUsage);
    TDMLUM dm(Text(args[0]), StderrMessageSink::Instance());
    int failed = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        const QString file = Text(args[i]);
        int key = -1;
        try {
            key = dm.CreateProductFromFile(file);
        } catch (const CatalogueError &error) {
            Fail(error.message());
        }
        if (key > 0) {
            std::printf("%d\t%s\n", key, args[i].c_str());
        } else {
            Fail(file + QStringLiteral(": not imported"));
            ++failed;
        }
    }
    std::fflush(stdout);
    return failed ? kExitFailed : kExitOk;
}

int List(const Arguments &args)
{
    if (args.empty())
        return UsageError("catalogue list takes the catalogue file", kUsage);
    ProductListOptions listOptions;
    bool json = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string &option = args[i];
        const bool hasValue = i + 1 < args.size();
        if (option == "--desc") {
            listOptions.descending = true;
        } else if (option == "--json") {
            json = true;
        } else if (option == "--filter" && hasValue) {
            listOptions.filterText = Text(args[++i]);
        } else if (option == "--sort" && hasValue) {
            listOptions.sortField = ProductListColumn(Text(args[++i]));
            if (listOptions.sortField.isEmpty())
                return UsageError("unknown sort column " + args[i] + "; the columns are "
                                      + ProductListColumns().join(u' ').toStdString(),
                                  kUsage);
        } else {
            return UsageError("unknown option " + option, kUsage);
        }
    }
    TDMLUM dm(Text(args[0]), StderrMessageSink::Instance());
    const SqlStatement statement = ProductListSql(listOptions);
    QSqlQuery query = RunSql(dm.MainDB(), statement.sql, statement.values);
    const QStringList &columns = ProductListColumns();
    QJsonArray rows;
    if (!json)
        std::printf("%s\n", columns.join(u'\t').toUtf8().constData());
    while (query.next()) {
        QJsonObject object;
        QStringList fields;
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = query.value(c);
            object.insert(columns[c], QJsonValue::fromVariant(value));
            // Tabs and line breaks inside a field would break the line.
            fields << value.toString().replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
        }
        if (json)
            rows.append(object);
        else
            std::printf("%s\n", fields.join(u'\t').toUtf8().constData());
    }
    if (json)
        std::printf("%s", QJsonDocument(rows).toJson(QJsonDocument::Indented).constData());
    return kExitOk;
}

int Export(const Arguments &args)
{
    if (args.size() != 4 || args[2] != "-o")
        return UsageError("catalogue export takes the catalogue file, a product key and -o FILE", kUsage);
    const auto product = ParseInt(args[1]);
    if (!product)
        return UsageError("not a product key: " + args[1], kUsage);
    TDMLUM dm(Text(args[0]), StderrMessageSink::Instance());
    // The product's own distribution, or the measured one when it has none.
    const QVariant key = ScalarSql(dm.MainDB(),
                                   QStringLiteral("SELECT CASE WHEN ifnull(ID_LVK, 0) <> 0 THEN ID_LVK ELSE ID_LVKORI END"
                                                  " FROM tProdukt WHERE ID_PROD = ?"),
                                   {qlonglong(*product)});
    const auto bytes = key.isNull() ? std::nullopt : dm.StoredFile(key.toInt());
    if (!bytes) {
        Fail(QStringLiteral("product %1 has no stored distribution in %2").arg(*product).arg(dm.FileName()));
        return kExitFailed;
    }
    QSaveFile out(Text(args[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes->data(), qint64(bytes->size())) != qint64(bytes->size())
        || !out.commit()) {
        Fail(Text(args[3]) + QStringLiteral(": ") + out.errorString());
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

int RunCatalogue(const Arguments &args)
{
    if (args.empty())
        return UsageError("catalogue needs a subcommand", kUsage);
    const std::string &subcommand = args[0];
    const Arguments rest(args.begin() + 1, args.end());
    try {
        if (subcommand == "init")
            return Init(rest);
        if (subcommand == "import")
            return Import(rest);
        if (subcommand == "list")
            return List(rest);
        if (subcommand == "export")
            return Export(rest);
    } catch (const CatalogueError &error) {
        Fail(error.message());
        return kExitFailed;
    }
    return UsageError("unknown catalogue subcommand " + subcommand, kUsage);
}

}  // namespace brisel::cli
