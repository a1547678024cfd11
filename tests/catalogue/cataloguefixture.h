// A fresh catalogue with its data module for each case of a suite run on both engines.
#pragma once

#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "cataloguetestutil.h"
#include "photometry/common/messagesink.h"
#include "support/catalogueengines.h"

#include <memory>

namespace brisel::test {

class CatalogueFixture : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString path = NewCatalogueLocation(GetParam(), dir);
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;

    void SetUp() override
    {
        CreateCatalogue(path);
        dm = std::make_unique<Catalogue>(path, sink);
    }

    // A product imported from a fixture of tests/data/catalogue; its ID_PROD.
    int Import(const char *fixture)
    {
        return dm->CreateProductFromFile(TestData(QStringLiteral("catalogue/") + QLatin1String(fixture)));
    }
};

}  // namespace brisel::test
