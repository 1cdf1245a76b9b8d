#include "MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    m_previous = AfxSetMessageBoxHandler([this](const CString& caption, const CString& text, UINT type) {
        m_messages.push_back({caption.str(), text.str(), type});
        return m_answer;
    });
}

MessageRecorder::~MessageRecorder()
{
    AfxSetMessageBoxHandler(std::move(m_previous));
}
