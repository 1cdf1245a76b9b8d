#pragma once

// The base of a test's answer to the framework (a recorder of its boxes, an
// answer to its prompts): while one lives it is the one in effect, and the one
// it displaced comes back when it goes.
template <class Answer> class InEffect {
public:
    // The one made last that still lives, or null.
    static Answer* active() { return current(); }

    InEffect(const InEffect&) = delete;
    InEffect& operator=(const InEffect&) = delete;

protected:
    InEffect() : m_pPrevious(current()) { current() = static_cast<Answer*>(this); }
    ~InEffect() { current() = m_pPrevious; }

private:
    static Answer*& current()
    {
        static Answer* pAnswer = nullptr;
        return pAnswer;
    }

    Answer* m_pPrevious;
};
