#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/ui/ChartPng.h"

int main(int argc, char** argv) {
    kalvoran::cli::ChartPngMaler() = kalvoran::cli::ChartPng;
    return kalvoran::cli::Main(argc, argv);
}
