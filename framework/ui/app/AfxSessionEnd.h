#pragma once

// What the session manager allows the program while the desktop session ends
// (Qt's QSessionManager, which only Qt can make), as the application's handler
// of the commit-data request uses it.
class AfxSessionEnd {
public:
    virtual ~AfxSessionEnd() = default;
    // Asks leave to put questions to the user; false when the session manager
    // does not give it. It may wait while another program asks its own.
    virtual bool allowsInteraction() = 0;
    // The questions are over: other programs may ask theirs.
    virtual void release() = 0;
    // Asks the session manager to stop the session's end; only after leave to
    // ask was given.
    virtual void cancel() = 0;
};
