#include "core/FontsStore.h"
#include "core/Registry.h"
#include "core/Shell.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fontconfig/fontconfig.h>

namespace {

const char16_t kFontsKey[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

struct Value {
    CString name;
    CString data;
};

// Every value of the fonts key, read with buffers of 260 characters and 260 bytes.
std::vector<Value> ReadKey()
{
    std::vector<Value> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        WCHAR name[260];
        DWORD nameLength = 260;
        alignas(WCHAR) BYTE data[260];
        DWORD dataLength = sizeof data, type = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS)
            break;
        EXPECT_EQ(type, DWORD(REG_SZ));
        values.push_back({CString(name, int(nameLength)), CString(reinterpret_cast<const char16_t*>(data))});
    }
    RegCloseKey(key);
    return values;
}

std::string RealPath(const std::string& path)
{
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

class FontsStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedEnv file{"VMX_FONTS_FILE", dir / "config/fonts.txt"};
    ScopedEnv folder{"VMX_FONTS_DIR", dir / "data/fonts"};
};

TEST_F(FontsStoreTest, AFixtureFileIsReadRowByRowInItsOrder)
{
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_directories(dir / "data/fonts");
    WriteFile(dir / "config/fonts.txt", "# comment\nZeta (TrueType)=zeta.ttf\r\nAlpha Bold (TrueType)=alphab.ttf\n"
                                        "\nnot a row\nCaf\xC3\xA9 (TrueType)=cafe.ttf\n");
    std::vector<Value> values = ReadKey();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, CString(u"Zeta (TrueType)"));
    EXPECT_EQ(values[0].data, CString(u"zeta.ttf"));
    EXPECT_EQ(values[1].name, CString(u"Alpha Bold (TrueType)"));
    EXPECT_EQ(values[2].name, CString(u"Caf\u00e9 (TrueType)"));
    EXPECT_EQ(ReadFile(dir / "config/fonts.txt").substr(0, 9), "# comment") << "an existing file is kept";
}

TEST_F(FontsStoreTest, EnumerationFollowsTheRegistryRules)
{
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_directories(dir / "data/fonts");
    WriteFile(dir / "config/fonts.txt", "Verdana (TrueType)=verdana.ttf\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software\\microsoft\\windows nt\\currentversion\\fonts\\", 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    WCHAR name[32];
    BYTE data[64];
    DWORD nameLength = 18, dataLength = sizeof data;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, nullptr, data, &dataLength), ERROR_MORE_DATA)
        << "the name needs room for its terminator";
    nameLength = 19;
    dataLength = 10;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, nullptr, data, &dataLength), ERROR_MORE_DATA);
    EXPECT_EQ(dataLength, 24u) << "the size needed, terminator included";
    dataLength = 24;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, nullptr, data, &dataLength), ERROR_SUCCESS);
    EXPECT_EQ(nameLength, 18u);
    EXPECT_EQ(RegEnumValueW(key, 1, name, &nameLength, nullptr, nullptr, data, &dataLength), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    nameLength = 32;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, nullptr, data, &dataLength), ERROR_INVALID_HANDLE);

    HKEY other = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kFontsKey, 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Other", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(FontsStoreTest, AMissingStoreIsBuiltFromFontconfigWithTheSubstituteOfEachWindowsFace)
{
    std::vector<Value> values = ReadKey();
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(Exists(dir / "config/fonts.txt"));

    WCHAR folder[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_FONTS, nullptr, SHGFP_TYPE_CURRENT, folder), S_OK);
    EXPECT_EQ(CString(folder), dir.Wide("data/fonts"));

    // Every row names a file of the fonts folder, in lower case, that is a real font.
    for (const Value& v : values) {
        CString lower(v.data);
        lower.MakeLower();
        EXPECT_EQ(v.data, lower);
        EXPECT_FALSE(RealPath(dir / ("data/fonts/" + U8(v.data))).empty()) << U8(v.name);
        EXPECT_EQ(v.name.Right(11), CString(u" (TrueType)"));
    }

    // Verdana's row leads to the file that fontconfig picks for Verdana.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Verdana"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    ASSERT_NE(match, nullptr);
    FcChar8* file = nullptr;
    ASSERT_EQ(FcPatternGetString(match, FC_FILE, 0, &file), FcResultMatch);
    std::string expected = RealPath(reinterpret_cast<char*>(file));
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    auto verdana = std::find_if(values.begin(), values.end(),
                                [](const Value& v) { return v.name == CString(u"Verdana (TrueType)"); });
    ASSERT_NE(verdana, values.end());
    EXPECT_EQ(RealPath(dir / ("data/fonts/" + U8(verdana->data))), expected);

    // Names are sorted without regard to case, so a regular face comes before its bold one.
    for (size_t i = 1; i < values.size(); ++i) {
        CString a(values[i - 1].name), b(values[i].name);
        EXPECT_LE(a.MakeLower().str(), b.MakeLower().str());
    }
}

TEST_F(FontsStoreTest, AStoreThatCannotBeWrittenLeavesTheKeyMissing)
{
    ScopedEnv badFile("VMX_FONTS_FILE", "/proc/vmx-no-such-folder/fonts.txt");
    ScopedEnv badFolder("VMX_FONTS_DIR", "/proc/vmx-no-such-folder/fonts");
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    WCHAR folder[MAX_PATH] = u"unchanged";
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_FONTS, nullptr, 0, folder), E_FAIL);
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x001a /* application data */, nullptr, 0, folder), E_INVALIDARG);
    EXPECT_EQ(CString(folder), CString(u"unchanged"));
}

} // namespace
