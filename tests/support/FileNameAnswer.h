#pragma once

#include "InEffect.h"

#include <afx/core/strings/CString.h>

#include <functional>
#include <utility>

// Answers the framework's file-name prompts for as long as it lives, in place
// of a file dialog: each prompt goes to the function, which may change the
// name and returns false to cancel. The test application (AnsweringApp) asks
// the answer in effect.
class FileNameAnswer : public InEffect<FileNameAnswer> {
public:
    using Answer = std::function<BOOL(CString& fileName, BOOL bOpenFileDialog)>;

    explicit FileNameAnswer(Answer answer) : m_answer(std::move(answer)) {}
    BOOL answer(CString& fileName, BOOL bOpenFileDialog) { return m_answer(fileName, bOpenFileDialog); }

private:
    Answer m_answer;
};
