// Fonts and images need a QGuiApplication.
#include "support/qtapplicationenvironment.h"

#include <QGuiApplication>

namespace {

char kName[] = "test_output";
const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new brisel::test::QtApplicationEnvironment<QGuiApplication>(kName));

}  // namespace
