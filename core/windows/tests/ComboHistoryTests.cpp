#include "core/settings/RegKeyReading.h"
#include "core/windows/ComboHistory.h"
#include "core/windows/tests/WindowsTestSupport.h"
#include "platform/registry/Registry.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr char16_t kKey[] = u"Software\\Qel Systems\\Test\\History";

class ComboHistory : public RegistryUiTest {
protected:
    ui::Wnd& Combo(std::initializer_list<const char*> items)
    {
        auto* box = new QComboBox;
        box->setEditable(true);
        for (const char* item : items)
            box->addItem(QString::fromUtf8(item));
        m_combo = std::make_unique<ui::Wnd>();
        EXPECT_TRUE(m_combo->Attach(box, true));
        return *m_combo;
    }
    QComboBox& Box() { return *qobject_cast<QComboBox*>(m_combo->Widget()); }

    std::vector<std::u16string> StoredEntries()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != 0)
            return {};
        std::vector<BYTE> data;
        regkey::ReadWholeValue(key, u"Recent", nullptr, data);
        RegCloseKey(key);
        m_lastSize = data.size();
        return UnpackStringList(data);
    }
    std::size_t m_lastSize = 0;

private:
    std::unique_ptr<ui::Wnd> m_combo;
};

TEST_F(ComboHistory, TypedEntryMovesToTheTop)
{
    ui::Wnd& combo = Combo({"a", "b", "c"});
    Box().setCurrentIndex(-1);
    Box().lineEdit()->setText("B"); // another case of an existing entry replaces it
    ASSERT_TRUE(SaveComboHistory(combo, true, 0, 0, kKey, u"Recent"));
    EXPECT_EQ(StoredEntries(), (std::vector<std::u16string>{u"B", u"a", u"c"}));
    EXPECT_EQ(Box().currentIndex(), 0);
}

TEST_F(ComboHistory, SelectedItemOtherThanTheFirstIsPromoted)
{
    ui::Wnd& combo = Combo({"a", "b", "c"});
    Box().setCurrentIndex(2);
    ASSERT_TRUE(SaveComboHistory(combo, true, 0, 0, kKey, u"Recent"));
    EXPECT_EQ(StoredEntries(), (std::vector<std::u16string>{u"c", u"a", u"b"}));
}

struct LimitCase {
    int maxEntries;
    DWORD maxBytes;
    std::vector<std::u16string> expected;
    std::size_t bytes;
};

class ComboLimits : public ComboHistory, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ComboLimits, StoreOnlyWhatFits)
{
    ui::Wnd& combo = Combo({"abc", "de", "f"});
    ASSERT_TRUE(SaveComboHistory(combo, false, GetParam().maxEntries, GetParam().maxBytes, kKey, u"Recent"));
    EXPECT_EQ(StoredEntries(), GetParam().expected);
    EXPECT_EQ(m_lastSize, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Limits, ComboLimits,
                         ::testing::Values(LimitCase{0, 10, {u"abc"}, 10}, LimitCase{0, 15, {u"abc"}, 10},
                                           LimitCase{0, 16, {u"abc", u"de"}, 16}, LimitCase{2, 0, {u"abc", u"de"}, 16},
                                           LimitCase{0, 0, {u"abc", u"de", u"f"}, 20}, LimitCase{0, 1, {}, 2}));

TEST_F(ComboHistory, LongEntriesSurviveARoundTripWhole)
{
    const std::string longText(600, 'x');
    ui::Wnd& combo = Combo({longText.c_str(), "short"});
    ASSERT_TRUE(SaveComboHistory(combo, false, 0, 0, kKey, u"Recent"));
    ui::Wnd& reloaded = Combo({});
    ASSERT_TRUE(LoadComboHistory(reloaded, kKey, u"Recent"));
    ASSERT_EQ(Box().count(), 2);
    EXPECT_EQ(Box().itemText(0).size(), 600);
    EXPECT_EQ(Box().itemText(1), "short");
}

TEST_F(ComboHistory, MissingValueLoadsNothing)
{
    ui::Wnd& combo = Combo({});
    EXPECT_FALSE(LoadComboHistory(combo, kKey, u"Recent"));
    EXPECT_EQ(Box().count(), 0);
}

TEST(StringList, UnpackStopsAtTheEndOfTheData)
{
    EXPECT_EQ(UnpackStringList(PackStringList({u"x", u"yz"})), (std::vector<std::u16string>{u"x", u"yz"}));
    EXPECT_TRUE(UnpackStringList(PackStringList({})).empty());
    // No terminators at all, and an odd trailing byte: the broken tail is dropped.
    const std::vector<BYTE> broken = {'a', 0, 0, 0, 'b', 0, 'c'};
    EXPECT_EQ(UnpackStringList(broken), (std::vector<std::u16string>{u"a"}));
}

} // namespace
