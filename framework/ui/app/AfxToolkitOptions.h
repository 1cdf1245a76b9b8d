#pragma once

#include <afx/core/strings/CString.h>

#include <cstddef>
#include <string>
#include <vector>

// The options every Qt program takes for the toolkit itself (-style,
// -platform, -display, -reverse and the rest), each also with two dashes, the
// style and style sheet also as -style=NAME. They are Qt's to read, not the
// program's: the command line hands them to the QApplication it makes.
struct AfxToolkitOption {
    const char* name;
    // The value it takes from the next argument, or null for none.
    const char* value;
    // Whether the value may also come after "=" in the same argument.
    bool bValueMayBeAttached;
};

const std::vector<AfxToolkitOption>& AfxToolkitOptions();

// How many arguments from arguments[nIndex] on make a toolkit option: 1 or 2
// (the option and its value), 0 when the argument is none. An option missing
// its value gives 1 and sets *ppMissingValue to the value's name.
std::size_t AfxMatchToolkitOption(const std::vector<CString>& arguments, std::size_t nIndex,
                                  const char** ppMissingValue);

// Whether Qt's arguments, the program's name first, choose where windows go:
// a platform (-platform) or an X display (-display).
bool AfxToolkitArgumentsNameADisplay(const std::vector<std::string>& toolkitArguments);

// The window size a geometry option's value gives ("800x600+10+20", X11's
// form), read as Qt reads it: the first number is the width, a second after
// "x" the height; -1 for what it leaves out.
struct AfxToolkitWindowSize {
    int cx = -1;
    int cy = -1;
    bool IsEmpty() const { return cx < 0 && cy < 0; }
};
AfxToolkitWindowSize AfxGeometrySize(const std::string& geometry);

// The size Qt gives the first window it shows from the geometry options among
// given (-qwindowgeometry, or -geometry on X11; the last one wins), the
// program's name first: only the options Qt took count, those missing from
// left, the arguments it leaves once it has read its own.
AfxToolkitWindowSize AfxToolkitWindowSizeTaken(const std::vector<std::string>& given,
                                               const std::vector<std::string>& left);
