#include "CheckCommand.h"
#include "ExportCommand.h"

#include "GraphExport.h"

#include "documents/AfxSaveHooks.h"
#include "files/AfxStandardStreams.h"

#include "app/CWinApp.h"

#include <cstring>

// The export and the check of a series file run without a window; everything
// else is the framework's start-up with the one application object.
int main(int argc, char** argv)
{
    AfxFailOnUnwritableStandardStreams();
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--export") == 0)
            return RunExportCommand(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0)
        return RunCheckCommand(argc, argv);
    // Save As under a name ending in .png, .svg, .pdf or .csv writes that export.
    AfxSetExportWriter(WriteGraphExportOfDocument);
    return AfxWinMain(argc, argv);
}
