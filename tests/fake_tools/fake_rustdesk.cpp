// Stands in for the remote-desktop tool: "--get-id" prints the ID the test
// put into TOLVANO_FAKE_TOOL_ID (nothing when unset); otherwise it stays
// running until it is ended, for a minute at most.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--get-id") == 0) {
        if (const char* id = std::getenv("TOLVANO_FAKE_TOOL_ID")) std::printf("%s\n", id);
        return 0;
    }
    alarm(60);
    for (;;) pause();
}
