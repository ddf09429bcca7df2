#include <cstdio>

int main() {
    std::fprintf(stderr, "pbxsim: noch kein Szenario\n");
    return 2;
}
