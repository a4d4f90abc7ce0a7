// Program entry: the command line and the show state are not read.
#include <windows.h>

#include "app/MainWindow.h"
#include "win/DllSearch.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    RestrictDllSearchToSystem();
    return RunVelmora(instance);
}
