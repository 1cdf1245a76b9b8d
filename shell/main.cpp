#include "PreparedColumns.h"

#include <afx/ui/app/CWinApp.h>

// The framework's start-up with the one application object, which reads the
// command line and runs what it asks for. The columns the window prepares for
// its next paint belong to the run: its windows are gone before them, and the
// column workers they are evaluated on go only after them, at the program's exit.
int main(int argc, char** argv)
{
    PreparedColumns windowColumns;
    const PreparedColumnsInUse columnsInUse(windowColumns);
    return AfxWinMain(argc, argv);
}
