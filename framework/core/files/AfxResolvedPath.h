#pragma once

#include <afx/core/files/CFileException.h>

#include <string>

// Where a path leads once the framework itself has followed every symbolic
// link on its way: the folder that holds the file, held open so that nothing
// renamed or linked in meanwhile can move it, and the file's name in it.
//
// A link is followed as the kernel follows one with fs.protected_symlinks set
// to 1, whatever the machine's own setting: in a folder that is sticky and
// that anyone may write in (/tmp), only a link of the user's own or of the
// folder's owner is followed, so no other user can point a write the program
// makes somewhere else.
class AfxResolvedPath {
public:
    AfxResolvedPath() = default;
    ~AfxResolvedPath();
    AfxResolvedPath(const AfxResolvedPath&) = delete;
    AfxResolvedPath& operator=(const AfxResolvedPath&) = delete;

    // Follows the links of lpszPathName. The last part need not exist (a
    // dangling link leads to the name it points to). False, with the reason
    // in pError, when a folder on the way is missing or no folder, the links
    // go round, or a link is not followed; pError then names lpszPathName.
    BOOL Resolve(LPCTSTR lpszPathName, CFileException* pError);

    // An O_PATH descriptor of the folder, for the *at calls.
    int Folder() const { return m_hFolder; }
    const std::string& Name() const { return m_strName; }
    // The folder's path as it was reached, and the file's, for messages and
    // for calls that take a path.
    const std::string& FolderPath() const { return m_strFolderPath; }
    std::string FilePath() const;

private:
    int m_hFolder = -1;
    std::string m_strName;
    std::string m_strFolderPath;
};
