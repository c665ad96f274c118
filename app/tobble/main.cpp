// Entry point of the desktop game. The window back-end and the game itself are not built
// yet, so the program says so plainly instead of pretending to run.
#include <cstdio>

int main() {
    std::puts("Tobble is not playable yet: the window and the game have not been built.");
    return 0;
}
