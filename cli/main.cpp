// brisel-cli: headless companion of the desktop program.
#include <cstdio>

int main(int, char **)
{
    std::puts("usage: brisel-cli <command> [options]");
    return 0;
}
