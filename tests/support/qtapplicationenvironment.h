#pragma once

// One Qt application object for the whole test program: App is QGuiApplication where fonts and
// images are needed, QApplication where windows are.
#include <gtest/gtest.h>

namespace brisel::test {

template <class App>
class QtApplicationEnvironment : public ::testing::Environment {
public:
    explicit QtApplicationEnvironment(char *programName) : mArgv{programName, nullptr} {}
    void SetUp() override { mApp = new App(mArgc, mArgv); }
    void TearDown() override { delete mApp; }

private:
    int mArgc = 1;
    char *mArgv[2];
    App *mApp = nullptr;
};

}  // namespace brisel::test
