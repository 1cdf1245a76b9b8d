#pragma once

#include <string>

// A runtime folder (XDG_RUNTIME_DIR) for the toolkit while one lives. When the
// environment names none the toolkit can use (none at all, or one that is
// missing or not the user's own, as in a file manager's sandbox), Qt makes
// one of its own in the temporary folder and leaves it there; this makes a
// private one there instead, names it in the environment, and removes it
// again, so that work which must leave nothing behind leaves nothing.
class AfxRuntimeFolder {
public:
    AfxRuntimeFolder();
    ~AfxRuntimeFolder();
    AfxRuntimeFolder(const AfxRuntimeFolder&) = delete;
    AfxRuntimeFolder& operator=(const AfxRuntimeFolder&) = delete;

private:
    // The folder made, or empty when the environment's is used.
    std::string m_strMade;
    // XDG_RUNTIME_DIR as it was, to be given back.
    bool m_bWasSet = false;
    std::string m_strWas;
};
