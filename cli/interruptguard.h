// Ctrl+C and SIGTERM during a run over many products: the run ends after the product being
// written, so that only whole files are left.
#pragma once

namespace brisel::cli {

constexpr int kExitInterrupted = 130;

// While it lives, Ctrl+C and SIGTERM only set the flag Interrupted() reads; the previous
// handlers come back at the end.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

    static bool Interrupted();

private:
    void (*mInt)(int);
    void (*mTerm)(int);
};

}  // namespace brisel::cli
