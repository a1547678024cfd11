// Fonts and images need a QGuiApplication; one lives for the whole test program.
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_output";
        static char *argv[] = {name, nullptr};
        mApp = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete mApp; }

private:
    QGuiApplication *mApp = nullptr;
};

const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
