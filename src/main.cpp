// Desktop entry point. The host (runtime/host) parses the options and runs the app.
#include <cstdio>

int main(int argc, char** argv) {
    std::fprintf(stderr, "zibozabo: the host is not built yet\n");
    return 2;
}
