#pragma once

#include "InEffect.h"

#include <afx/core/app/CAppCore.h>

#include <string>
#include <vector>

// Keeps what the framework's message boxes said for as long as it lives, and
// answers them, so a test can see that a message was shown and read it. The
// test application (AnsweringApp) hands each box to the recorder in effect.
class MessageRecorder : public InEffect<MessageRecorder> {
public:
    struct Message {
        std::string caption;
        std::string text;
        UINT type;
    };

    int record(LPCTSTR lpszCaption, LPCTSTR lpszText, UINT nType);

    const std::vector<Message>& messages() const { return m_messages; }
    // The answer every box gets.
    void answerWith(int button) { m_answer = button; }

private:
    std::vector<Message> m_messages;
    int m_answer = IDOK;
};
