#include <clocale>

#include "app/workspace/application/VellinoApp.h"

// The entry point sets the user's locale first, so that byte strings from the
// system decode as the system writes them.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    wxApp::SetInstance(new CVellinoApp);
    return wxEntry(argc, argv);
}
