#include <afx/ui/app/AfxToolkitOptions.h>

#include <cstdio>

// Prints Qt's options as the command line takes them, one a line, each
// followed by the name of the value it takes, if any: what the shell's
// completion offers beside the program's own options.
int main()
{
    for (const AfxToolkitOption& option : AfxToolkitOptions())
        std::printf("%s%s%s\n", option.name, option.value ? " " : "", option.value ? option.value : "");
    return 0;
}
