#pragma once

#include <afx/core/resources/AfxResources.h>

// The one resource id of the editor's menu, keys, toolbar and document string.
inline constexpr UINT IDR_NOTES = 128;

// The editor's resources: what the framework builds its window from.
const AfxResourceSet& NotesResources();
