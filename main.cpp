// The game's executable; the window and the frame loop come from platform/app.
#include <string>
#include <vector>

#include "platform/app/App.h"

int main(int argc, char** argv) {
    return App::Main(std::vector<std::string>(argv + 1, argv + argc));
}
