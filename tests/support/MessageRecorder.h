#pragma once

#include "documents/AfxMessageBox.h"

#include <string>
#include <vector>

// Takes the framework's message boxes for as long as it lives and keeps what
// they said, so a test can see that a message was shown and read it.
class MessageRecorder {
public:
    struct Message {
        std::string caption;
        std::string text;
        UINT type;
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<Message>& messages() const { return m_messages; }
    // The answer every box gets.
    void answerWith(int button) { m_answer = button; }

private:
    std::vector<Message> m_messages;
    int m_answer = IDOK;
    AfxMessageBoxHandler m_previous;
};
