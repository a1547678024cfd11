// Windows need a QApplication.
#include "support/qtapplicationenvironment.h"

#include <QApplication>

namespace {

char kName[] = "test_app";
const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new brisel::test::QtApplicationEnvironment<QApplication>(kName));

}  // namespace
