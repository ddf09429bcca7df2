/*
 * Hands the command line to Main and returns its exit status.
 */
#include "cli/Cli.h"

int main(int argc, char** argv) {
    return kalvoran::cli::Main(argc, argv);
}
