#include "app/CWinApp.h"

// The framework's start-up with the one application object, which reads the
// command line and runs what it asks for.
int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
