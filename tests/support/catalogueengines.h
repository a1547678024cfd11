// The catalogue tests run their cases against both engines: a parameterised suite takes the
// engine as its parameter and makes its catalogues with NewCatalogueLocation. SQLite catalogues
// are files in a temporary folder; PostgreSQL catalogues are schemas of the program's test
// cluster (testcluster.h). The PostgreSQL cases share one cluster per test program, so CTest
// runs them in one process (tests/CMakeLists.txt).
#pragma once

#include "catalogue/engine/sqldialect.h"
#include "support/testcluster.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brisel::test {

inline const auto kBothEngines = ::testing::Values(SqlEngine::Sqlite, SqlEngine::Postgres);

inline std::string EngineName(const ::testing::TestParamInfo<SqlEngine> &info)
{
    return info.param == SqlEngine::Sqlite ? "SQLite" : "PostgreSQL";
}

// A location where no catalogue exists yet: a file name in folder, or a new server schema.
inline QString NewCatalogueLocation(SqlEngine engine, const QTemporaryDir &folder)
{
    if (engine == SqlEngine::Postgres)
        return TestCluster::Instance().NewLocation();
    for (int i = 0;; ++i) {
        const QString path = folder.filePath(i == 0 ? QStringLiteral("BRSL32.MDB") : QStringLiteral("BRSL32-%1.MDB").arg(i));
        if (!QFileInfo::exists(path))
            return path;
    }
}

}  // namespace brisel::test

// INSTANTIATE_TEST_SUITE_P(Engines, Suite, ...) for a suite parameterised by the engine.
#define BRISEL_ON_BOTH_ENGINES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::brisel::test::kBothEngines, ::brisel::test::EngineName)
