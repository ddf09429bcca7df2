/*
 * Starts the simulator and passes its result on as exit code.
 */
#include "pbxsim/Simulator.h"

int main(int argc, char** argv) {
    return kalvoran::pbxsim::Main(argc, argv);
}
