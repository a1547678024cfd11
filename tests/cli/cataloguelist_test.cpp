#include "clirun.h"
#include "support/catalogueengines.h"
#include "support/listcatalogue.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::Cli;

// The output of `catalogue list` is what scripts read: these are the SHA-256 sums of its output
// on the generated catalogue, as the program wrote it before the list was streamed, per engine
// (they differ: an empty number is "" in a file's JSON and 0 in a server's).
struct ListCase {
    QStringList options;
    const char *sqlite;
    const char *postgres;
};

const ListCase kCases[] = {
    {{},
     "9b1f143c3f1f1b6152d66a8b4de2c474124548f15abafa8a5bf28d4436f73d4c",
     "8fe8a6c4a3f8892d22ea8aabbb67ad23491b1781efb3397beac4628857e477c2"},
    {{"--json"},
     "7a5f5a9f7ad068cbbd8aa857a5f1fc9d47c70fe2104c682ccc97d0abd74f3e17",
     "5e298d16b3feeae5100988b3bebd706477a73a1c0776fb4f75cdad2a7f7cbc93"},
    {{"--sort", "MANU_NAME", "--desc"},
     "713291a189b4b362c9a635497e791b1e8369c6315e8e48aa23d06482cfc72deb",
     "a689f6a6b49819666bfacb5bcbf88a9d5f329316b241408f5bf90e69c79a451d"},
    {{"--sort", "PR_FACT", "--json"},
     "ca6ca5ef1924a88021b629afc0f1352f65d15dd706ab1da32b8aa8131583b94f",
     "140cda87bdbfb4827bf4808a91bfa94c78df7a6e3c1af310e3d7a0cf77c0ac84"},
    {{"--sort", "BEST", "--desc", "--json"},
     "1d211ccc039f4bd2d5153f4b5cec5928d43bbdb5016fd27b2302dbd205572231",
     "8c0c2fa40115e1bdfb42c6188a6e37fe76213c80d26897e6cd3b60a5ca8b3f14"},
    {{"--filter", "77"},
     "e28eb8a8ae53b8ec80873eb11507cc221fad4a7b0f3d88a5135811d78145cc2f",
     "2968a66b4ecdf0d2248a7d4b968f192954daca11eac6f5e5e30edbcaf6e5aa39"},
    {{"--filter", "no such article", "--json"},
     "3fbbd4c6d76130399b0c79cdf41758669224a91e05b7b216953f0c9728750865",
     "3fbbd4c6d76130399b0c79cdf41758669224a91e05b7b216953f0c9728750865"},
    {{"--filter", "no such article"},
     "549b945d1044eb782012fd4246e45f4d37b7ece6c82b0f916754876ae30170bd",
     "549b945d1044eb782012fd4246e45f4d37b7ece6c82b0f916754876ae30170bd"},
};

class CatalogueListTest : public ::testing::TestWithParam<SqlEngine> {};

TEST_P(CatalogueListTest, OutputIsByteForByteAsBefore)
{
    QTemporaryDir dir;
    const QString db = test::NewCatalogueLocation(GetParam(), dir);
    test::GenerateListCatalogue(db, 3000);
    for (const ListCase &listCase : kCases) {
        SCOPED_TRACE(listCase.options.join(u' ').toStdString());
        const auto list = Cli(QStringList{"catalogue", "list", db} + listCase.options);
        ASSERT_EQ(list.code, 0) << list.err.toStdString();
        EXPECT_EQ(list.err, "");
        EXPECT_EQ(QCryptographicHash::hash(list.out, QCryptographicHash::Sha256).toHex().toStdString(),
                  GetParam() == SqlEngine::Sqlite ? listCase.sqlite : listCase.postgres)
            << list.out.size() << " bytes, from " << list.out.left(300).toStdString();
    }
}

BRISEL_ON_BOTH_ENGINES(CatalogueListTest);

}  // namespace
}  // namespace brisel
