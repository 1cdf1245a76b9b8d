#pragma once

#include <string>
#include <string_view>

// A file name in a folder that exists only while a file is being replaced:
// while it is held, a termination signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT)
// that would end the process removes the name first, then ends the process
// with the signal's usual status. Signals the process already handles or
// ignores are left to it. One name is held at a time.
class AfxTemporaryName {
public:
    // Watches the signals for as long as the object lives.
    AfxTemporaryName();
    ~AfxTemporaryName();
    AfxTemporaryName(const AfxTemporaryName&) = delete;
    AfxTemporaryName& operator=(const AfxTemporaryName&) = delete;

    // From now on the name, relative to the folder descriptor, goes if a
    // signal ends the process.
    void Hold(int hFolder, const std::string& name);
    // The name is no longer removed by a signal: it is gone or has become the
    // target's.
    void Release();
};

// A name for a new file beside name that no file has yet: a hidden name
// that begins like name, then ".~" and eight letters or digits, ends with
// name's extension when it is short (".wave.~Xb3kQ9aZ.csv" beside
// "wave.csv"), and never exceeds the longest name a folder holds.
std::string AfxFreshSiblingName(const std::string& name);
// Whether candidate is a name AfxFreshSiblingName gives for name.
bool AfxIsFreshSiblingName(std::string_view candidate, const std::string& name);
