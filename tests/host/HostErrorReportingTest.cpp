/*
 * Follows error reports from the moment they are raised to the box that shows them. Report hands
 * an id, arguments and a location to the installed error service, which here is either the real
 * queue or a recording double. Display then empties what is pending into message boxes, which a
 * scripted interaction answers in place of a user. The service and the script are scoped objects,
 * so they must exist before the calls that use them.
 */
#include "services/ErrorManagerService.h"
#include "services/ZRCFWEmsErrorTable.h"
#include "services/ZRCFWEmsQueue.h"
#include "services/ZRCFWEmsUtils.h"
#include "testing/ScopedService.h"
#include "testing/ZRCGuiScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// The built-in queue, fresh for each test.
using ScopedQueue = ScopedService<ZRCFWEmsService, ZRCFWEmsQueue>;

} // namespace

TEST(HostErrorReporting, QueueKeepsOrderArgumentsAndLocation)
{
    ScopedQueue queue;
    EXPECT_TRUE(ZRCFWEmsUtils::Report(0xA02B2E2E, {QStringLiteral("250")}, "void Doc::Add(long)", "Doc.cpp"));
    // The macro supplies both the function and the file of this line, which is why no further
    // arguments follow.
    EXPECT_TRUE(ZRCFWEmsUtils::Report(0x29D, ZRC_FWEMS_HERE));
    EXPECT_TRUE(ZRCFWEmsUtils::Report(0xA02B2E1C, nullptr, nullptr));

    const auto& pending = queue->Pending();
    ASSERT_EQ(pending.size(), 3u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(pending[0], (ZRCFWEmsReport{0xA02B2E2E,
                                          {QStringLiteral("250")},
                                          QStringLiteral("void Doc::Add(long)"),
                                          QStringLiteral("Doc.cpp")}));
    EXPECT_EQ(pending[1].m_errorId, 0x29Du);
    // Looks for a part only, since the compiler decides how the function is spelled and the build
    // decides the path before the file name.
    EXPECT_TRUE(pending[1].m_function.contains(QStringLiteral("QueueKeepsOrderArgumentsAndLocation")));
    EXPECT_TRUE(pending[1].m_file.endsWith(QStringLiteral("HostErrorReportingTest.cpp")));
    // A null location is stored as an empty string.
    EXPECT_TRUE(pending[2].m_function.isEmpty());
}

TEST(HostErrorReporting, DisplayShowsEverythingInOneBoxAndEmptiesTheQueue)
{
    ScopedQueue queue;
    ZRCGuiScriptedInteraction ui;
    ZRCFWEmsUtils::Report(0xA02B2E2E, {QStringLiteral("250")}, "void Doc::Add(long)", "Doc.cpp");
    ZRCFWEmsUtils::Report(0x29D, "void Doc::Link(long,long)", "Doc.cpp");

    // Must be scripted before Display, which asks its question during the call.
    ui.ExpectMessage(QStringLiteral("at most 250 subjects"));
    // A second argument of 1 puts the pending reports into one box; 0 gives each its own.
    ErrorManagerService::Display(0, 1);
    EXPECT_TRUE(queue->Pending().empty());
    ASSERT_EQ(ui.Asked().size(), 1u);
    const auto& box = ui.Asked()[0];
    const qsizetype first = box.text.indexOf(QStringLiteral("at most 250 subjects"));
    // The table must hold an entry for 0x29D, as the result is dereferenced directly.
    const qsizetype second = box.text.indexOf(*ZRCFWEmsErrorTable::Find(0x29D));
    // indexOf gives -1 for missing text, which would let the order check below pass wrongly.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_LT(first, second);
    EXPECT_TRUE(box.text.contains(QStringLiteral("0xA02B2E2E")));
    // The id is padded to eight hex digits, so 0x29D appears as 0x0000029D.
    EXPECT_TRUE(box.text.contains(QStringLiteral("0x0000029D")));
    EXPECT_TRUE(box.content.contains(QStringLiteral("void Doc::Link(long,long)")));

    // Nothing is left: a second Display asks nothing (the double would fail on an unscripted box).
    ErrorManagerService::Display(0, 1);
    EXPECT_EQ(ui.Asked().size(), 1u);
}

TEST(HostErrorReporting, DisplayWithoutGroupingShowsOneBoxPerReport)
{
    ScopedQueue queue;
    ZRCGuiScriptedInteraction ui;
    ZRCFWEmsUtils::Report(0xA02B2E20, nullptr, nullptr);
    ZRCFWEmsUtils::Report(0xA02B2E21, nullptr, nullptr);
    ui.ExpectMessage(QStringLiteral("0xA02B2E20"));
    ui.ExpectMessage(QStringLiteral("0xA02B2E21"));
    // Nothing needs checking afterwards: the script fails the test if a box comes in the wrong
    // order, is missing or is one too many.
    ErrorManagerService::Display(0, 0);
}

TEST(HostErrorReporting, SilentQueueAnswersFalseAndKeepsNothing)
{
    ScopedQueue queue;
    queue->SetSilent(true);
    // The false answer tells the caller that the report was not taken.
    EXPECT_FALSE(ZRCFWEmsUtils::Report(0xA02B2E1C, nullptr, nullptr));
    EXPECT_TRUE(queue->Pending().empty());
}

TEST(HostErrorReporting, MessageTexts)
{
    struct Case
    {
        unsigned id;
        QStringList arguments;
        QString expectedPart;
    };
    const Case cases[] = {
        {0xA02B2E2E, {QStringLiteral("250")}, QStringLiteral("at most 250 subjects")},
        // A missing argument leaves the placeholder visible rather than an empty gap.
        {0xA02B2E2E, {}, QStringLiteral("at most %1 subjects")},
        // An id without a message still says which error it was, with its arguments.
        {0x12345678, {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("0x12345678")},
        {0x12345678, {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a, b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedPart.toStdString());
        // Function and file stay empty, so the text found must come from the id and the arguments.
        const ZRCFWEmsReport report{c.id, c.arguments, {}, {}};
        EXPECT_TRUE(report.Text().contains(c.expectedPart)) << report.Text().toStdString();
    }
}

TEST(HostErrorReporting, ArgumentFilling)
{
    struct Case
    {
        QString pattern;
        QStringList arguments;
        QString expected;
    };
    // Placeholders are numbered from 1 and may come in any order. "%10" must be read as the tenth
    // argument, not as the first followed by a 0, which would give "10" here. A placeholder
    // without an argument, a lone percent sign and an argument that itself looks like "%2" all
    // stay as they are.
    const Case cases[] = {
        {QStringLiteral("%2 before %1"),
         {QStringLiteral("x"), QStringLiteral("y")},
         QStringLiteral("y before x")},
        {QStringLiteral("a %1 b"), {QStringLiteral("%2")}, QStringLiteral("a %2 b")},
        {QStringLiteral("%1%"), {QStringLiteral("50")}, QStringLiteral("50%")},
        {QStringLiteral("%3 of %1"), {QStringLiteral("x")}, QStringLiteral("%3 of x")},
        {QStringLiteral("%10"),
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
          QStringLiteral("9"), QStringLiteral("ten")},
         QStringLiteral("ten")},
        {QStringLiteral("100% %"), {}, QStringLiteral("100% %")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZRCFWEmsReport::FillArguments(c.pattern, c.arguments), c.expected)
            << c.pattern.toStdString();
    }
}

TEST(HostErrorReporting, RecordingDoubleKeepsReportsAndDisplays)
{
    ScopedErrorService errors;
    ZRCFWEmsUtils::Report(0xA02B2E24, nullptr, nullptr);
    ZRCFWEmsUtils::Report(0xA02B2E23, {QStringLiteral("x")}, nullptr, nullptr);
    ErrorManagerService::Display(0, 1);
    ErrorManagerService::Display(0, 1);
    // From here on reports are answered with false, yet the double still records them, unlike the
    // silent queue.
    errors->SetReportAnswer(false);
    EXPECT_FALSE(ZRCFWEmsUtils::Report(0xA02B2E1C, nullptr, nullptr));

    // Ids are kept across displays, in the order they were reported.
    EXPECT_EQ(errors->ReportedIds(), (std::vector<unsigned>{0xA02B2E24, 0xA02B2E23, 0xA02B2E1C}));
    ASSERT_EQ(errors->Displays().size(), 2u);
    ASSERT_EQ(errors->Displays()[0].size(), 2u);
    EXPECT_EQ(errors->Displays()[0][1].m_arguments, QStringList{QStringLiteral("x")});
    // The second Display had nothing left to show but is still recorded, as an empty entry.
    EXPECT_TRUE(errors->Displays()[1].empty());
    // Display took the first two reports away, so just the one refused after it is pending.
    EXPECT_EQ(errors->Pending().size(), 1u);
}
