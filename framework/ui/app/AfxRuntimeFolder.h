#pragma once

#include <string>

// A runtime folder (XDG_RUNTIME_DIR) for the toolkit while one lives. When the
// environment names none the toolkit can use (none at all, or one that is
// missing, as in the sandbox a file manager runs a thumbnailer in), Qt makes
// one of its own in the temporary folder and leaves it there, which in such a
// sandbox is the folder the picture is to be left in alone. Where the
// temporary folder itself would do as a runtime folder (the user's own, open
// to no one else, as that folder is), this names it instead for as long as it
// lives, so that nothing is made; elsewhere it leaves the environment as it is.
class AfxRuntimeFolder {
public:
    AfxRuntimeFolder();
    ~AfxRuntimeFolder();
    AfxRuntimeFolder(const AfxRuntimeFolder&) = delete;
    AfxRuntimeFolder& operator=(const AfxRuntimeFolder&) = delete;

private:
    // Whether the environment was changed, and XDG_RUNTIME_DIR as it was.
    bool m_bNamed = false;
    bool m_bWasSet = false;
    std::string m_strWas;
};
