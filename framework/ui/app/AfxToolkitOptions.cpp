/*
 * Recognises the arguments that belong to Qt by comparing them with one table of options.
 * AfxMatchToolkitOption tells how many arguments an option takes up, and
 * AfxToolkitArgumentsNameADisplay steps through a whole line by those counts.
 */
#include "AfxToolkitOptions.h"

#include <string>

namespace {

// Qt's own spelling has one dash; two are taken as one, as Qt does.
std::string withOneDash(const std::string& argument)
{
    return argument.rfind("--", 0) == 0 ? argument.substr(1) : argument;
}

bool attachesValue(const std::string& argument, const char* name)
{
    const std::string prefix = std::string(name) + "=";
    // The size test asks for at least one character after "=": "-style=x" matches, "-style=" does
    // not.
    return argument.size() > prefix.size() && argument.rfind(prefix, 0) == 0;
}

} // namespace

const std::vector<AfxToolkitOption>& AfxToolkitOptions()
{
    static const std::vector<AfxToolkitOption> options = {
        {"-style", "STYLE", true},
        {"-stylesheet", "FILE", true},
        {"-platform", "NAME", false},
        {"-platformtheme", "NAME", false},
        {"-platformpluginpath", "PATH", false},
        {"-plugin", "NAME", false},
        {"-display", "DISPLAY", false},
        {"-geometry", "GEOMETRY", false},
        {"-qwindowgeometry", "GEOMETRY", false},
        {"-qwindowtitle", "TITLE", false},
        {"-qwindowicon", "ICON", false},
        {"-session", "SESSION", false},
        {"-reverse", nullptr, false},
        {"-widgetcount", nullptr, false},
    };
    return options;
}

std::size_t AfxMatchToolkitOption(const std::vector<CString>& arguments, std::size_t nIndex,
                                  const char** ppMissingValue)
{
    const std::string argument = withOneDash(arguments.at(nIndex).str());
    for (const AfxToolkitOption& option : AfxToolkitOptions()) {
        if (option.bValueMayBeAttached && attachesValue(argument, option.name))
            return 1;
        if (argument != option.name)
            continue;
        if (!option.value)
            return 1;
        // The next argument counts as the value whatever it begins with, so "-style --print" gives
        // 2.
        if (nIndex + 1 < arguments.size())
            return 2;
        *ppMissingValue = option.value;
        return 1;
    }
    return 0;
}

bool AfxToolkitArgumentsNameADisplay(const std::vector<std::string>& toolkitArguments)
{
    const std::vector<CString> arguments(toolkitArguments.begin(), toolkitArguments.end());
    const char* pMissingValue = nullptr;
    for (std::size_t i = 1; i < arguments.size();) {
        const std::size_t nTaken = AfxMatchToolkitOption(arguments, i, &pMissingValue);
        const std::string argument = withOneDash(arguments[i].str());
        // A count of 2 means the value is there; a "-platform" at the very end gives 1 and chooses
        // nothing.
        if (nTaken == 2 && (argument == "-platform" || argument == "-display"))
            return true;
        // Values are stepped over with their option: in "app -qwindowtitle -platform x" the
        // "-platform" is a title, so the answer is false. An argument that is no option still
        // moves the index by one, or the loop would not end.
        i += nTaken == 0 ? 1 : nTaken;
    }
    return false;
}
