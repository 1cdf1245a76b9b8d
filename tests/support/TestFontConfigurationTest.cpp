/*
 * Checks the fontconfig set-up that the test run supplies through the environment. Each test loads
 * a configuration of its own, held by a smart pointer, and copies fontconfig's string lists into
 * vectors before looking at them. The first compares the cache folder with the place of the file
 * named by FONTCONFIG_FILE; the second looks at the font folders and has a font matched.
 */
#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The font configuration ctest gives every test: the machine's fonts and
// rules, and no cache folder but the test's own.
namespace {

struct ConfigurationRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Configuration = std::unique_ptr<FcConfig, ConfigurationRelease>;

// Uses up the list and frees it, so a caller must not touch it again. The strings are copied
// because they belong to the list.
std::vector<std::string> taken(FcStrList* list)
{
    std::vector<std::string> strings;
    while (FcChar8* string = FcStrListNext(list))
        strings.emplace_back(reinterpret_cast<const char*>(string));
    FcStrListDone(list);
    return strings;
}

// An empty path stands for an unset variable.
std::filesystem::path testsOwnFolder()
{
    const char* file = std::getenv("FONTCONFIG_FILE");
    return file ? std::filesystem::path(file).parent_path() : std::filesystem::path();
}

TEST(TestFontConfiguration, NamesNoCacheFolderButTheTestsOwn)
{
    const std::filesystem::path own = testsOwnFolder();
    ASSERT_FALSE(own.empty()) << "FONTCONFIG_FILE is not set: run the test through ctest";
    const Configuration configuration(FcInitLoadConfig());
    ASSERT_TRUE(configuration);
    const std::vector<std::string> caches = taken(FcConfigGetCacheDirs(configuration.get()));
    ASSERT_EQ(caches.size(), 1u);
    // rfind from position 0 is a test for a prefix. With own as /a/t, /a/t/cache gives 0, while
    // the added slash keeps /a/tx/cache from matching.
    EXPECT_EQ(caches.front().rfind(own.string() + "/", 0), 0u) << caches.front() << " is not in " << own;
}

// The fonts the drawing tests measure are found without the machine's cache:
// Qt's default font, "Sans Serif", is DejaVu Sans on these machines.
TEST(TestFontConfiguration, FindsTheMachinesFontsThroughItsRules)
{
    const Configuration configuration(FcInitLoadConfigAndFonts());
    ASSERT_TRUE(configuration);
    const std::vector<std::string> folders = taken(FcConfigGetFontDirs(configuration.get()));
    EXPECT_NE(std::find(folders.begin(), folders.end(), "/usr/share/fonts"), folders.end());

    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Sans Serif"));
    // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
    // rules first, then the defaults for what is still unset.
    FcConfigSubstitute(configuration.get(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(configuration.get(), pattern, &result);
    ASSERT_NE(match, nullptr);
    // The string stays owned by match, so it is compared before match is destroyed.
    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetString(match, FC_FAMILY, 0, &family), FcResultMatch);
    EXPECT_STREQ(reinterpret_cast<const char*>(family), "DejaVu Sans");
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
}

} // namespace
