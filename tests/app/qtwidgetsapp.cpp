// Windows need a QApplication; one lives for the whole test program.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_app";
        static char *argv[] = {name, nullptr};
        mApp = new QApplication(argc, argv);
    }
    void TearDown() override { delete mApp; }

private:
    QApplication *mApp = nullptr;
};

const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
