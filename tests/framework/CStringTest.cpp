#include "strings/CString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(CStringFormat, PrintfConversionsAndLength)
{
    CString text;
    text.Format("Freq. %.4f Hz, A = %.4e", 50.0, 0.99999);
    EXPECT_EQ(text, CString("Freq. 50.0000 Hz, A = 9.9999e-01"));
    EXPECT_EQ(text.GetLength(), 32);
}

TEST(CStringFormat, IgnoresTheUserLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    CString text;
    text.Format("%.4f %.2e", 0.5, 1234.5);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, CString("0.5000 1.23e+03"));
}

} // namespace
