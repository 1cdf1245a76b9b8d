#include "PreparedColumns.h"

#include <afx/ui/app/CWinApp.h>

#include <new>
#include <unistd.h>

// The framework's start-up with the one application object, which reads the
// command line and runs what it asks for. The columns the window prepares for
// its next paint belong to the run: its windows are gone before them, and the
// column workers they are evaluated on go only after them, at the program's exit.
int main(int argc, char** argv)
{
    try {
        PreparedColumns windowColumns;
        const PreparedColumnsInUse columnsInUse(windowColumns);
        return AfxWinMain(argc, argv);
    } catch (const std::bad_alloc&) {
        // Memory ran out where no command could say so in its own words: one
        // line all the same, written without asking for more memory.
        static const char line[] = "sinuscribe: There is not enough memory to run.\n";
        (void)!::write(STDERR_FILENO, line, sizeof line - 1);
        return 1;
    }
}
