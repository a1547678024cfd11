#include "cli/interruptguard.h"

#include <csignal>

namespace brisel::cli {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int)
{
    gInterrupted = 1;
}

}  // namespace

InterruptGuard::InterruptGuard()
{
    gInterrupted = 0;
    mInt = std::signal(SIGINT, OnInterrupt);
    mTerm = std::signal(SIGTERM, OnInterrupt);
}

InterruptGuard::~InterruptGuard()
{
    std::signal(SIGINT, mInt);
    std::signal(SIGTERM, mTerm);
}

bool InterruptGuard::Interrupted()
{
    return gInterrupted != 0;
}

}  // namespace brisel::cli
