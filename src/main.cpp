/*
 * Hands the arguments to runJournal and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char* argv[])
{
    return lorvane::runJournal(argc, argv);
}
