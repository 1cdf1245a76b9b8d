/*
 * Loads the German locale as an object of its own, so the process's current locale stays as it is,
 * and compares its radix character with a comma.
 */
#include "GermanLocale.h"

#include <langinfo.h>
#include <locale.h>

std::string GermanLocaleProblem()
{
    const locale_t german = ::newlocale(LC_ALL_MASK, germanLocale, locale_t{});
    if (!german)
        return std::string("the locale ") + germanLocale + " is missing; scripts/test.sh makes it";
    // Copied before freelocale, which may end the life of the text returned.
    const std::string separator = ::nl_langinfo_l(RADIXCHAR, german);
    ::freelocale(german);
    if (separator != ",")
        return std::string("the locale ") + germanLocale + " writes '" + separator +
               "' as its decimal separator";
    return std::string();
}
