#pragma once

#include <string>
#include <string_view>

class CSinuscribeDoc;

// Checks what must hold after any successful open of a file holding bytes: the
// document is loaded; the stored entries are, in order, the terms of the pieces
// that hold a field (the bytes are split into pieces here, on their own), at
// most MAX_TERMS of them; every entry past m_nTerms is zero; and the summary
// values follow from the stored entries.
// Returns the first broken rule in words, or an empty string.
std::string CheckSeriesInvariants(const CSinuscribeDoc& doc, std::string_view bytes);
