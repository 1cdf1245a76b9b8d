#include "CheckCommand.h"
#include "ExportCommand.h"

#include "resources/SinuscribeResources.h"
#include "series/CSinuscribeDoc.h"

#include <cstdio>
#include <cstring>
#include <memory>

// Until the main window exists, the program opens the series named on the
// command line through the document and reports what it read.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--export") == 0)
            return RunExportCommand(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0)
        return RunCheckCommand(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", AfxVersionLine(*SinuscribeResources().version).GetString());
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: sinuscribe FILE\n");
        return 2;
    }
    const auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnNewDocument();
    if (!doc->OnOpenDocument(argv[1]))
        return 1;
    std::printf("%s: %d terms, fundamental %g Hz, offset %g, amplitude sum %g\n", argv[1], doc->m_nTerms,
                doc->m_dFundamental, doc->m_dOffset, doc->m_dAmplitudeSum);
    return 0;
}
