/*
 * Builds the resource set that the test application runs on. Menus, keys, strings and dialogs are
 * constant tables, while the toolbar strip and the icon are drawn at run time and saved in a
 * temporary folder that lives as long as the TestResources object. The constructor joins both
 * kinds in m_set, and the without... methods return changed copies of it, for testing what happens
 * when a resource is absent. The object must outlive the application that uses its set.
 */
#include "TestResources.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxStyles.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

// A flat list that stands for a tree: MF_POPUP opens a submenu and MF_END marks the last item of a
// level. Exit thus closes File, and Help carries both flags because it is the last popup of the
// bar. Moving a last item means moving its MF_END too.
const AfxMenuItem menuItems[] = {
    {MF_POPUP, 0, "&File"},
    {0, ID_FILE_NEW, "&New\tCtrl+N"},
    {0, ID_FILE_OPEN, "&Open..."},
    {0, ID_FILE_PRINT, "&Print..."},
    {MF_SEPARATOR, 0, ""},
    {MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, ""},
    {MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_END, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {MF_POPUP, 0, "&View"},
    {0, ID_VIEW_TOOLBAR, "&Toolbar"},
    {MF_END, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_END, ID_APP_ABOUT, "&About..."},
};

const ACCEL accelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
};

// The separator has no image, so these five entries need four images in the strip.
const WORD toolBarItems[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_SEPARATOR, ID_EDIT_CUT, ID_APP_ABOUT};

const AfxMenuResource menus[] = {{IDR_TESTWINDOW, menuItems}};
const AfxAcceleratorResource acceleratorTables[] = {{IDR_TESTWINDOW, accelerators}};
// Each button image is 16 by 15 pixels, which the strip drawn in the constructor has to match.
const AfxToolBarResource toolBars[] = {{IDR_TESTWINDOW, 1, 16, 15, toolBarItems}};

// In a command's string the text before the line break is the status bar's prompt and the text
// after it the tooltip. The first entry is the document template's string, seven fields split by
// line breaks; its second field, the document name, is empty, as are the two for the file filter.
// The four recent-file entries match the 4 that InitInstance passes to LoadStdProfileSettings.
const AfxStringResource strings[] = {
    {IDR_TESTWINDOW, "Test\n\nTest\n\n\nTest.Document\nTest Document"},
    {AFX_IDS_APP_TITLE, "testpad"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// "#128" refers to the icon by number, so it has to follow IDR_TESTWINDOW.
const AfxDialogItem aboutItems[] = {
    {"STATIC", CHILD | SS_ICON, 11, 17, 20, 20, -1, "#128"},
    {"STATIC", CHILD | SS_LEFT | SS_NOPREFIX | WS_GROUP, 40, 10, 119, 8, -1, "testpad Version 0.1"},
    {"STATIC", CHILD | SS_LEFT | WS_GROUP, 40, 25, 119, 8, -1, "A program of the framework's tests"},
    {"BUTTON", CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 178, 7, 50, 14, IDOK, "OK"},
};

const AfxDialogResource dialogs[] = {
    {IDD_TESTABOUT, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 235, 55,
     "About testpad", "MS Sans Serif", 8, aboutItems},
};

const AfxVersionString versionStrings[] = {{"InternalName", "testpad"}, {"ProductName", "testpad"}};

const AfxVersionResource version{{0, 1, 0, 0},
                                 {0, 1, 0, 0},
                                 VS_FFI_FILEFLAGSMASK,
                                 0,
                                 VOS__WINDOWS32,
                                 VFT_APP,
                                 0,
                                 "040904B0",
                                 versionStrings,
                                 0x0409,
                                 1200};

} // namespace

TestResources::TestResources()
{
    // mkdtemp replaces the X's inside this string, so it must be writable, and it creates a folder
    // of its own for each object. m_folder is set only after that has succeeded.
    std::string pattern = (std::filesystem::temp_directory_path() / "testpad-resources-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_folder = pattern;
    m_stripPath = m_folder + "/toolbar.png";
    QImage strip(16 * 4, 15, QImage::Format_RGB32);
    strip.fill(QColor(192, 192, 192));
    // Puts one dark blue pixel in the middle of each image, at x = 8, 24, 40 and 56, so that no
    // image is blank.
    for (int i = 0; i < 4; ++i)
        strip.setPixelColor(i * 16 + 8, 7, QColor(0, 0, 128));
    strip.save(QString::fromStdString(m_stripPath));
    m_iconPath = m_folder + "/icon.png";
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(0, 0, 128));
    icon.save(QString::fromStdString(m_iconPath));
    // These records point into the path strings, so the paths are members and must not change from
    // here on.
    m_bitmap = {IDR_TESTWINDOW, m_stripPath.c_str()};
    m_icon = {IDR_TESTWINDOW, m_iconPath.c_str()};
    m_strings.assign(std::begin(strings), std::end(strings));

    m_set.strings = m_strings;
    m_set.menus = menus;
    m_set.accelerators = acceleratorTables;
    m_set.toolbars = toolBars;
    m_set.bitmaps = std::span<const AfxImageResource>(&m_bitmap, 1);
    m_set.icons = std::span<const AfxImageResource>(&m_icon, 1);
    m_set.dialogs = dialogs;
    m_set.version = &version;
}

TestResources::~TestResources()
{
    // With an error code remove_all reports a file system failure instead of throwing it, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

AfxResourceSet TestResources::withoutToolBar() const
{
    // The change is made to a copy, so set() still returns the full set.
    AfxResourceSet reduced = m_set;
    reduced.toolbars = {};
    return reduced;
}

AfxResourceSet TestResources::withoutBitmap() const
{
    AfxResourceSet reduced = m_set;
    reduced.bitmaps = {};
    return reduced;
}

AfxResourceSet TestResources::withoutString(UINT nID)
{
    // The filtered list is a member so that it outlasts this call, which is why the method is not
    // const. The next call refills it, so use one such reduced set at a time.
    m_reducedStrings.clear();
    std::copy_if(m_strings.begin(), m_strings.end(), std::back_inserter(m_reducedStrings),
                 [nID](const AfxStringResource& string) { return string.nID != nID; });
    AfxResourceSet reduced = m_set;
    reduced.strings = m_reducedStrings;
    return reduced;
}
