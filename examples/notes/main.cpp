/*
 * Makes the application object first, since AfxWinMain runs the current one.
 */
#include "NotesApp.h"

#include <afx/ui/app/CWinApp.h>

int main(int argc, char** argv)
{
    NotesApp app;
    return AfxWinMain(argc, argv);
}
