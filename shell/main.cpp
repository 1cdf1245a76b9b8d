#include "GraphExport.h"

#include "documents/AfxSaveHooks.h"
#include "files/AfxStandardStreams.h"

#include "app/CWinApp.h"

// The framework's start-up with the one application object, which reads the
// command line and runs what it asks for.
int main(int argc, char** argv)
{
    AfxFailOnUnwritableStandardStreams();
    // Save As under a name ending in an export's extension writes that export.
    AfxSetExportWriter(WriteGraphExportOfDocument);
    return AfxWinMain(argc, argv);
}
