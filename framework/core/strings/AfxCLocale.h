#pragma once

#include <locale.h>

// The "C" locale, made once: formatting and number reading that must not
// follow the user's locale (a comma for a decimal point) use it explicitly.
locale_t AfxCLocale();
