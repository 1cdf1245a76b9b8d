#pragma once

#include "ExportCommand.h"

#include <afx/ui/app/CCommandLineInfo.h>

// The program's command line: the framework's options and the program's own
// commands, which run without a window: --export OUT [--size WxH] [--scale S] FILE draws
// FILE's graph into OUT (with --thumbnail SIDE, a file manager's thumbnail of
// it), --check FILE tells how FILE is read.
class CSinuscribeCommandLineInfo : public CCommandLineInfo {
public:
    CSinuscribeCommandLineInfo();

    int RunAppCommand() override;

private:
    enum class Command { none, exportGraph, check };

    Command m_command = Command::none;
    ExportRequest m_export;
};
