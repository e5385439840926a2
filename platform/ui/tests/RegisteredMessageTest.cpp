#include "platform/ui/msgids.h"
#include "platform/ui/wnd/RegisteredMessages.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace ui {
namespace {

// Enough names that some must share a first choice, so the numbers agree only
// when the processes settle collisions the same way.
QStringList ManyNames()
{
    QStringList names;
    for (int i = 0; i < 3000; ++i)
        names << QStringLiteral("Korvane.Message.%1").arg(i);
    return names;
}

std::map<QString, unsigned> Parse(const QByteArray& out)
{
    std::map<QString, unsigned> numbers;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            numbers[QString::fromUtf8(parts[0])] = parts[1].toUInt();
    }
    return numbers;
}

class UiRegisteredMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ::setenv("KORVANE_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);
    }
    QProcess* Start(const QStringList& names)
    {
        auto* p = new QProcess;
        p->start(QStringLiteral(UI_MESSAGE_NUMBERS), names);
        return p;
    }
    QTemporaryDir runtime;
};

TEST_F(UiRegisteredMessages, TwoProcessesRegisteringInOppositeOrderAgree)
{
    QStringList forward = ManyNames();
    QStringList backward(forward.rbegin(), forward.rend());
    std::unique_ptr<QProcess> a(Start(forward)), b(Start(backward));
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    const auto first = Parse(a->readAllStandardOutput());
    const auto second = Parse(b->readAllStandardOutput());
    ASSERT_EQ(first.size(), static_cast<std::size_t>(forward.size()));
    EXPECT_EQ(first, second);
    std::set<unsigned> distinct;
    for (const auto& [name, number] : first) {
        EXPECT_GE(number, WM_REGISTERED_FIRST);
        EXPECT_LE(number, 0xFFFFu);
        distinct.insert(number);
    }
    EXPECT_EQ(distinct.size(), first.size());
    // This process joins later and reads the same numbers, in any case.
    EXPECT_EQ(RegisterWindowMessage(u"KORVANE.MESSAGE.17"), first.at(QStringLiteral("Korvane.Message.17")));
}

TEST_F(UiRegisteredMessages, DamagedTableKeepsItsGoodLinesAndBadNamesGetNothing)
{
    {
        std::ofstream table(runtime.filePath(QStringLiteral("window-messages")).toStdString(), std::ios::binary);
        table << "C123 kept.name\ngarbage\n12 too.low\nZZZZ bad.hex\nC124 cut.sho"; // last line cut short
    }
    std::unique_ptr<QProcess> p(Start({QStringLiteral("Kept.Name"), QStringLiteral("cut.short")}));
    ASSERT_TRUE(p->waitForFinished(30000));
    const auto numbers = Parse(p->readAllStandardOutput());
    EXPECT_EQ(numbers.at(QStringLiteral("Kept.Name")), 0xC123u);
    EXPECT_GE(numbers.at(QStringLiteral("cut.short")), WM_REGISTERED_FIRST);
    EXPECT_NE(numbers.at(QStringLiteral("cut.short")), 0xC123u);
    for (const std::u16string_view bad : {std::u16string_view(u""), std::u16string_view(u"two\nlines")})
        EXPECT_EQ(RegisterWindowMessage(bad), 0u);
}

} // namespace
} // namespace ui
