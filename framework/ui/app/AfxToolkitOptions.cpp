/*
 * Recognises Qt's own options by one table and reads from them whether a display is named and what
 * window size was asked for. Both searches of an argument list advance by what
 * AfxMatchToolkitOption returns, so an option's value is not mistaken for an option.
 */
#include "AfxToolkitOptions.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Qt's own spelling has one dash; two are taken as one, as Qt does.
std::string withOneDash(const std::string& argument)
{
    return argument.rfind("--", 0) == 0 ? argument.substr(1) : argument;
}

// Something must follow the "=": "-style=" alone does not match.
bool attachesValue(const std::string& argument, const char* name)
{
    const std::string prefix = std::string(name) + "=";
    return argument.size() > prefix.size() && argument.rfind(prefix, 0) == 0;
}

} // namespace

// Names are listed with one dash because arguments pass through withOneDash before they are
// compared.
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

// nIndex must be within arguments, or at() throws. *ppMissingValue is written only when a value is
// missing, so the caller sets it to null beforehand.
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
        // The next argument is the value whatever it looks like: "-style -reverse" gives 2.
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
        // A count of 2 means the value is there; a "-platform" at the end of the line names
        // nothing. In "app -qwindowtitle -display" the last word is the title, so the answer is
        // false.
        if (nTaken == 2 && (argument == "-platform" || argument == "-display"))
            return true;
        i += nTaken == 0 ? 1 : nTaken;
    }
    return false;
}

AfxToolkitWindowSize AfxGeometrySize(const std::string& geometry)
{
    // At most four numbers, each after its sign or "x"; a leading number is a width.
    constexpr int largestNumbers = 4;
    // Nine digits always fit an int, so std::stoi below cannot overflow.
    constexpr std::size_t longestNumber = 9;
    AfxToolkitWindowSize size;
    std::size_t pos = 0;
    for (int n = 0; n < largestNumbers && pos < geometry.size(); ++n) {
        char op = geometry[pos];
        if (op == '+' || op == '-' || op == 'x')
            ++pos;
        else if (std::isdigit(static_cast<unsigned char>(op)))
            op = 'x';
        else
            break;
        const std::size_t digits = pos;
        while (pos < geometry.size() && std::isdigit(static_cast<unsigned char>(geometry[pos])))
            ++pos;
        if (pos == digits || pos - digits > longestNumber)
            break;
        // The first "x" number fills cx and later ones cy. "800x600+10+20" gives cx 800, since a
        // leading digit counts as "x", then cy 600; 10 and 20 are read and dropped.
        if (op == 'x')
            (size.cx < 0 ? size.cx : size.cy) = std::stoi(geometry.substr(digits, pos - digits));
    }
    return size;
}

AfxToolkitWindowSize AfxToolkitWindowSizeTaken(const std::vector<std::string>& given,
                                               const std::vector<std::string>& left)
{
    const auto countOf = [](const std::vector<std::string>& arguments, const char* name) {
        // Skips the program's name, yet stays within an empty list.
        const auto programName = static_cast<std::ptrdiff_t>(std::min<std::size_t>(1, arguments.size()));
        return std::count_if(arguments.begin() + programName, arguments.end(),
                             [name](const std::string& argument) { return withOneDash(argument) == name; });
    };
    const std::vector<CString> arguments(given.begin(), given.end());
    AfxToolkitWindowSize size;
    const char* pMissingValue = nullptr;
    for (std::size_t i = 1; i < arguments.size();) {
        const std::size_t nTaken = AfxMatchToolkitOption(arguments, i, &pMissingValue);
        const std::string argument = withOneDash(arguments[i].str());
        // Fewer occurrences in left than in given show that Qt took the option: one "-geometry"
        // given and none left is 0 < 1. Either spelling of the dashes counts. A later option
        // replaces the whole size, so a width from an earlier one does not survive.
        if (nTaken == 2 && (argument == "-geometry" || argument == "-qwindowgeometry") &&
            countOf(left, argument.c_str()) < countOf(given, argument.c_str()))
            size = AfxGeometrySize(arguments[i + 1].str());
        i += nTaken == 0 ? 1 : nTaken;
    }
    return size;
}
