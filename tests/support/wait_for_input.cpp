// Stand-in for a running program in tests (the journal the installer waits for, a program
// file in use): runs until its standard input is closed.
#include <cstdio>

int main()
{
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
