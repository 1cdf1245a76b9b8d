#pragma once

#include <string>
#include <string_view>

// While it captures, whatever anyone writes on standard error (descriptor 2),
// libraries that print their complaints themselves included, goes into a file
// in memory instead; a line meant for the user meanwhile goes to the
// descriptor OriginalErrors() names. Nothing is captured when no such file
// can be made, and standard error then stays as it was.
class AfxStandardErrorCapture {
public:
    AfxStandardErrorCapture();
    // Puts standard error back, if Restore has not.
    ~AfxStandardErrorCapture();
    AfxStandardErrorCapture(const AfxStandardErrorCapture&) = delete;
    AfxStandardErrorCapture& operator=(const AfxStandardErrorCapture&) = delete;

    // Where standard error went before the capture.
    int OriginalErrors() const { return m_hOriginal >= 0 ? m_hOriginal : 2; }
    // Standard error is itself again; what was captured can still be read.
    void Restore();
    // The first line captured that begins with prefix, without its line end;
    // empty when there is none.
    std::string FirstLineStartingWith(std::string_view prefix) const;

private:
    int m_hCapture = -1;
    int m_hOriginal = -1;
};
