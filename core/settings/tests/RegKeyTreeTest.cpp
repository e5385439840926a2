#include "core/settings/RegKeyTree.h"
#include "core/settings/tests/TempRegistry.h"

#include <gmock/gmock.h>

using namespace settingstest;

namespace {

class KeyTrees : public TempRegistry {
protected:
    void SetUp() override
    {
        TempRegistry::SetUp();
        ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, u"Src", u"top", REG_SZ, Bytes(std::u16string(u"t\0", 2))), 0);
        ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, u"Src\\A\\Deep", u"bin", REG_BINARY, {1, 2, 3}), 0);
        ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, u"Src\\B", u"n", REG_DWORD, {5, 0, 0, 0}), 0);
        ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, u"Sibling", u"n", REG_DWORD, {1, 0, 0, 0}), 0);
    }

    HKEY OpenSource()
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Src", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        return key;
    }
};

TEST_F(KeyTrees, DeletingRemovesTheWholeTreeAndNothingElse)
{
    EXPECT_EQ(DeleteRegKeyTree(HKEY_CURRENT_USER, u"Src"), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Src"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, u"Sibling"));
}

TEST_F(KeyTrees, DeletingAMissingOrUnnamedKeyDeletesNothing)
{
    EXPECT_EQ(DeleteRegKeyTree(HKEY_CURRENT_USER, u"Src\\Missing"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(DeleteRegKeyTree(HKEY_CURRENT_USER, u""), static_cast<LSTATUS>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(DeleteRegKeyTree(HKEY_CURRENT_USER, nullptr), static_cast<LSTATUS>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, u"Src\\A\\Deep"));
}

TEST_F(KeyTrees, CopyKeepsValuesTypesAndNesting)
{
    HKEY source = OpenSource();
    EXPECT_EQ(CopyRegKeyTree(source, HKEY_CURRENT_USER, u"Dst"), ERROR_SUCCESS);
    RegCloseKey(source);
    DWORD type = 0;
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, u"Dst\\A\\Deep", u"bin", &type), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, u"Dst\\B", u"n", &type), (std::vector<BYTE>{5, 0, 0, 0}));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, u"Dst", u"top", &type), Bytes(std::u16string(u"t\0", 2)));
    EXPECT_EQ(type, REG_SZ);
}

TEST_F(KeyTrees, CopyIntoItselfCopiesTheTreeOnce)
{
    HKEY source = OpenSource();
    EXPECT_EQ(CopyRegKeyTree(source, source, u"Copy"), ERROR_SUCCESS);
    RegCloseKey(source);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, u"Src\\Copy\\A\\Deep"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, u"Src\\Copy\\B"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Src\\Copy\\Copy"));
}

TEST_F(KeyTrees, CopyIntoItselfStillCopiesASubKeyWhoseNameStartsTheNewName)
{
    HKEY source = OpenSource();
    EXPECT_EQ(CopyRegKeyTree(source, source, u"Backup"), ERROR_SUCCESS);
    RegCloseKey(source);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, u"Src\\Backup\\B")) << "B is a prefix of Backup, not the same key";
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Src\\Backup\\Backup"));
}

} // namespace
