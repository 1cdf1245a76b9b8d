#pragma once

#include <afx/core/resources/AfxResources.h>

#include <string>
#include <vector>

// The resources of testpad, the framework tests' own small program, under id
// 128: a menu with File (New, Open, Print, the recent-file place, Exit), Edit
// (Cut), View (the two bars) and Help; keys Ctrl+N, Ctrl+X, Shift+Delete and
// F6; a toolbar New, Open, separator, Cut, About with its image strip; a 32 by
// 32 icon; an about box; a version record; the strings those need.
class TestResources {
public:
    TestResources();
    ~TestResources();
    TestResources(const TestResources&) = delete;
    TestResources& operator=(const TestResources&) = delete;

    // A copy of the set without its toolbar, its bitmap or one string.
    AfxResourceSet withoutToolBar() const;
    AfxResourceSet withoutBitmap() const;
    AfxResourceSet withoutString(UINT nID);

    const AfxResourceSet& set() const { return m_set; }

private:
    std::string m_folder;
    std::string m_stripPath;
    std::string m_iconPath;
    AfxImageResource m_bitmap;
    AfxImageResource m_icon;
    std::vector<AfxStringResource> m_strings;
    std::vector<AfxStringResource> m_reducedStrings;
    AfxResourceSet m_set;
};

inline constexpr UINT IDR_TESTWINDOW = 128;
inline constexpr UINT IDD_TESTABOUT = 100;
