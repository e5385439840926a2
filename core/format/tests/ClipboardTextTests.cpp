#include "core/format/ClipboardText.h"

#include "platform/text/Utf.h"
#include "platform/ui/testkit/UiTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>

namespace {

using ClipboardText = ui::test::UiTest;

SYSTEMTIME Date(WORD year, WORD month, WORD day)
{
    SYSTEMTIME t;
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = 10;
    t.wMinute = 20;
    t.wSecond = 30;
    t.wMilliseconds = 400;
    return t;
}

void PutPrivateDate(const SYSTEMTIME& t)
{
    auto* data = new QMimeData;
    data->setData(DateClipboardMimeType(), QByteArray(reinterpret_cast<const char*>(&t), sizeof t));
    QGuiApplication::clipboard()->setMimeData(data);
}

TEST_F(ClipboardText, CopiedDateComesBackWholeAndAsText)
{
    const SYSTEMTIME copied = Date(2019, 7, 14);
    EXPECT_EQ(CopyDateToClipboard(copied), 1);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(DateClipboardMimeType()).size(), 16);
    EXPECT_FALSE(data->text().isEmpty());

    SYSTEMTIME pasted;
    ASSERT_TRUE(PasteDateFromClipboard(pasted));
    EXPECT_EQ(std::memcmp(&pasted, &copied, sizeof pasted), 0);
}

struct PrivateCase {
    WORD year, month, day;
    bool accepted;
};

class ClipboardPrivateDate : public ui::test::UiTest, public ::testing::WithParamInterface<PrivateCase> {};

TEST_P(ClipboardPrivateDate, RangeCheck)
{
    PutPrivateDate(Date(GetParam().year, GetParam().month, GetParam().day));
    SYSTEMTIME pasted;
    EXPECT_EQ(PasteDateFromClipboard(pasted), GetParam().accepted);
    EXPECT_EQ(pasted.wYear, GetParam().year); // the private value is taken as it stands
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipboardPrivateDate,
                         ::testing::Values(PrivateCase{2000, 0, 1, true}, PrivateCase{1701, 12, 31, true},
                                           PrivateCase{2399, 1, 1, true}, PrivateCase{1700, 5, 5, false},
                                           PrivateCase{2400, 5, 5, false}, PrivateCase{2000, 13, 1, false},
                                           PrivateCase{2000, 1, 32, false}));

TEST_F(ClipboardText, TextThatIsNoDateLeavesTheOutputCleared)
{
    ASSERT_TRUE(CopyTextToClipboard(u"not a date"));
    SYSTEMTIME pasted = Date(2000, 1, 1);
    EXPECT_FALSE(PasteDateFromClipboard(pasted));
    EXPECT_EQ(pasted.wYear, 0);
    EXPECT_EQ(pasted.wDay, 0);
}

TEST_F(ClipboardText, IsoTextIsReadAsADate)
{
    ASSERT_TRUE(CopyTextToClipboard(u"2021-02-03T04:05:06"));
    SYSTEMTIME pasted;
    ASSERT_TRUE(PasteDateFromClipboard(pasted));
    EXPECT_EQ(pasted.wYear, 2021);
    EXPECT_EQ(pasted.wMonth, 2);
    EXPECT_EQ(pasted.wDay, 3);
    EXPECT_EQ(pasted.wDayOfWeek, 3); // a Wednesday
    EXPECT_EQ(pasted.wSecond, 6);
}

TEST_F(ClipboardText, PlainTextRoundTrip)
{
    EXPECT_FALSE(CopyTextToClipboard(nullptr));
    ASSERT_TRUE(CopyTextToClipboard(u"Grüße 😀"));
    EXPECT_EQ(text::FromQString(QGuiApplication::clipboard()->text()), u"Grüße 😀");
}

} // namespace
