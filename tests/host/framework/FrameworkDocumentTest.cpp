// The document's view list and its broadcast to the views.
#include "FrameworkTestViews.h"

#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

using Strings = std::vector<std::string>;

TEST(FrameworkDocument, BroadcastSkipsTheSenderAndKeepsAttachOrder)
{
    EventLog log;
    ZCGuiDocument document;
    LoggingView a(&document, nullptr, &log, "a");
    LoggingView b(&document, nullptr, &log, "b");
    LoggingView c(&document, nullptr, &log, "c");

    // With b as the sender only a and c hear 214. A null sender excludes nobody, so 212 reaches
    // all three in the order they were attached.
    document.UpdateAllViews(&b, 214, nullptr);
    document.UpdateAllViews(nullptr, 212, nullptr);

    EXPECT_EQ(log, (Strings{"a:update:214", "c:update:214", "a:update:212", "b:update:212", "c:update:212"}));
}

// Views that change the view list from inside OnUpdate: each row lets view "a" do something to the views
// after it while the broadcast is running.
struct ChangeDuringBroadcast
{
    const char* what;
    // Runs inside the OnUpdate of view "a". It may reset b, and a view it creates goes into added
    // so that it outlives the action and is still there for the second broadcast.
    std::function<void(ZCGuiDocument&, std::unique_ptr<LoggingView>& b, std::unique_ptr<LoggingView>& added,
                       EventLog&)>
        action;
    // The log of the broadcast during which the action runs; secondBroadcast is the log of the
    // next one, with the list already changed.
    Strings firstBroadcast;
    Strings secondBroadcast;

    // GoogleTest finds this by argument-dependent lookup and prints the row's description instead
    // of its raw bytes.
    friend void PrintTo(const ChangeDuringBroadcast& row, std::ostream* os) { *os << row.what; }
};

class FrameworkDocumentChange : public ::testing::TestWithParam<ChangeDuringBroadcast>
{
};

TEST_P(FrameworkDocumentChange, BroadcastStaysSafe)
{
    const ChangeDuringBroadcast& row = GetParam();
    EventLog log;
    ZCGuiDocument document;
    auto a = std::make_unique<LoggingView>(&document, nullptr, &log, "a");
    auto b = std::make_unique<LoggingView>(&document, nullptr, &log, "b");
    LoggingView c(&document, nullptr, &log, "c");
    std::unique_ptr<LoggingView> added;
    bool done = false;
    a->onUpdate = [&](long) {
        // The action runs in the first broadcast only. In the second one view "a" changes nothing,
        // so that log shows the settled view list.
        if (!done) {
            done = true;
            row.action(document, b, added, log);
        }
    };

    document.UpdateAllViews(nullptr, 1, nullptr);
    EXPECT_EQ(log, row.firstBroadcast) << row.what;
    log.clear();
    document.UpdateAllViews(nullptr, 2, nullptr);
    EXPECT_EQ(log, row.secondBroadcast) << row.what;
}

// A view destroyed or detached before its turn must be skipped in the running broadcast, without
// the loop losing c behind it. A view created meanwhile waits for the next one: "new" is missing
// from the first log and comes last in the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameworkDocumentChange,
    ::testing::Values(ChangeDuringBroadcast{"a later view is destroyed",
                                            [](ZCGuiDocument&, std::unique_ptr<LoggingView>& b,
                                               std::unique_ptr<LoggingView>&, EventLog&) { b.reset(); },
                                            {"a:update:1", "c:update:1"},
                                            {"a:update:2", "c:update:2"}},
                      ChangeDuringBroadcast{"a later view is detached",
                                            [](ZCGuiDocument& document, std::unique_ptr<LoggingView>& b,
                                               std::unique_ptr<LoggingView>&,
                                               EventLog&) { document.RemoveView(b.get()); },
                                            {"a:update:1", "c:update:1"},
                                            {"a:update:2", "c:update:2"}},
                      ChangeDuringBroadcast{"a view is created",
                                            [](ZCGuiDocument& document, std::unique_ptr<LoggingView>&,
                                               std::unique_ptr<LoggingView>& added, EventLog& log) {
                                                added = std::make_unique<LoggingView>(&document, nullptr,
                                                                                      &log, "new");
                                            },
                                            {"a:update:1", "b:update:1", "c:update:1"},
                                            {"a:update:2", "b:update:2", "c:update:2", "new:update:2"}}),
    [](const ::testing::TestParamInfo<ChangeDuringBroadcast>& param) {
        // Test names may hold only letters, digits and underscores, so "a view is created" becomes
        // a_view_is_created. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = param.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(FrameworkDocument, ViewThatDestroysItselfDuringTheBroadcast)
{
    EventLog log;
    ZCGuiDocument document;
    auto* self = new LoggingView(&document, nullptr, &log, "self");
    LoggingView after(&document, nullptr, &log, "after");
    // The lambda belongs to the view it deletes, so nothing may use its capture after the delete.
    // The broadcast in turn must not touch the view once the handler returns, yet still has to
    // reach "after".
    self->onUpdate = [self](long) { delete self; };

    document.UpdateAllViews(nullptr, 7, nullptr);

    EXPECT_EQ(log, (Strings{"self:update:7", "after:update:7"}));
    // The deleted view took itself off the list; only "after" remains.
    EXPECT_EQ(document.GetViews().size(), 1u);
}

TEST(FrameworkDocument, ViewThatDestroysTheDocumentEndsTheBroadcast)
{
    EventLog log;
    auto* document = new ZCGuiDocument;
    LoggingView first(document, nullptr, &log, "first");
    LoggingView second(document, nullptr, &log, "second");
    // The document dies in the middle of its own UpdateAllViews, which must then return without
    // using any member. That is why "second" gets no update. The raw pointer fits this, as the
    // handler is the one place that deletes the document.
    first.onUpdate = [document](long) { delete document; };

    document->UpdateAllViews(nullptr, 3, nullptr);

    EXPECT_EQ(log, (Strings{"first:update:3"}));
    // A dying document clears the pointer in its views, so their destructors later have no
    // document to detach from.
    EXPECT_EQ(first.GetDocument(), nullptr);
    EXPECT_EQ(second.GetDocument(), nullptr);
}

TEST(FrameworkDocument, ViewsAndDocumentMayGoInEitherOrder)
{
    auto document = std::make_unique<ZCGuiDocument>();
    auto early = std::make_unique<LoggingView>(document.get(), nullptr, nullptr, "early");
    auto late = std::make_unique<LoggingView>(document.get(), nullptr, nullptr, "late");

    // A view that goes first removes itself from the list. A document that goes first resets the
    // pointer in the views left over, so both orders end without a stale pointer.
    early.reset();
    EXPECT_EQ(document->GetViews(), (std::vector<ZCGuiView*>{late.get()}));
    document.reset();
    EXPECT_EQ(late->GetDocument(), nullptr);
    late.reset();
}

TEST(FrameworkDocument, AttachingToAnotherDocumentMovesTheView)
{
    ZCGuiDocument first;
    ZCGuiDocument second;
    LoggingView view(&first, nullptr, nullptr, "v");

    second.AddView(&view);
    // Adding the view again must change nothing; a second entry in the list would bring it every
    // broadcast twice. The first AddView already took it off the other document.
    second.AddView(&view);

    EXPECT_TRUE(first.GetViews().empty());
    EXPECT_EQ(second.GetViews().size(), 1u);
    EXPECT_EQ(view.GetDocument(), &second);
}

} // namespace
