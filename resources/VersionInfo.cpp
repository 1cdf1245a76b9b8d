/*
 * Supplies the program's version record, once as numbers and once as text; a version change must
 * be made in both.
 */
#include "ResourceTables.h"

namespace {

// U.S. English, Unicode: the block's name is the language and code page in hex.
const AfxVersionString versionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "sinuscribe MFC Application"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "sinuscribe"},
    {"LegalCopyright", "Copyright (C) 2026"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "sinuscribe.EXE"},
    {"ProductName", "sinuscribe Application"},
    {"ProductVersion", "1, 0, 0, 1"},
};

// The block name joins the two codes below it in hex: 0409 is wLanguage and 04B0 is 1200,
// wCodePage. Changing either code means changing the name too.
const AfxVersionResource version{
    .fileVersion = {1, 0, 0, 1},
    .productVersion = {1, 0, 0, 1},
    .dwFileFlagsMask = VS_FFI_FILEFLAGSMASK,
    .dwFileFlags = 0,
    .dwFileOS = VOS__WINDOWS32,
    .dwFileType = VFT_APP,
    .dwFileSubtype = 0,
    .lpszStringBlock = "040904B0",
    .strings = versionStrings,
    .wLanguage = 0x0409,
    .wCodePage = 1200,
};

} // namespace

const AfxVersionResource& SinuscribeVersion()
{
    return version;
}
