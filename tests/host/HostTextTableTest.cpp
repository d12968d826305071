/*
 * Checks the built-in text and error tables for missing or repeated entries, and the lookup
 * through Txts that serves the text table. An id without a usable text yields a visible marker
 * instead of an empty string. A ScopedTexts guard replaces the source of the texts until it ends.
 */
#include "services/Txts.h"
#include "services/ZRCFWEmsErrorTable.h"
#include "services/ZRCTxtsTable.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// insert() returns false in second when the id is already in the set, which exposes a duplicate.
// The set also shows whether the loop ran at all, since an empty table would otherwise pass.
template <class Entries> void ExpectWellFormed(const Entries& entries, const char* table)
{
    std::set<unsigned> seen;
    for (const auto& entry : entries) {
        const QString text = QString::fromUtf16(entry.text);
        EXPECT_FALSE(text.trimmed().isEmpty()) << table << " id " << entry.id << " has no text";
        EXPECT_TRUE(seen.insert(entry.id).second) << table << " id " << entry.id << " appears twice";
    }
    EXPECT_FALSE(seen.empty()) << table << " is empty";
}

} // namespace

TEST(HostTextTable, TablesHaveOneNonEmptyTextPerId)
{
    ExpectWellFormed(ZRCTxtsTable::Entries(), "text table");
    ExpectWellFormed(ZRCFWEmsErrorTable::Entries(), "error table");
}

TEST(HostTextTable, EveryTableTextIsServed)
{
    for (const auto& entry : ZRCTxtsTable::Entries()) {
        EXPECT_TRUE(Txts::Contains(entry.id));
        EXPECT_EQ(Txts::GetString(entry.id), QString::fromUtf16(entry.text));
    }
}

TEST(HostTextTable, MissingIdShowsAMarker)
{
    // The id is above the signed 32-bit maximum of 2147483647, so the marker must print it as
    // unsigned.
    constexpr unsigned missing = 4000000001u;
    ASSERT_FALSE(Txts::Contains(missing));
    EXPECT_EQ(Txts::GetString(missing), QStringLiteral("[text 4000000001]"));
}

TEST(HostTextTable, InstalledSourceIsUsedAndPutBack)
{
    const unsigned someId = ZRCTxtsTable::Entries().front().id;
    const QString original = Txts::GetString(someId);
    {
        ScopedTexts texts;
        texts->Set(1u, QStringLiteral("one"));
        texts->Remove(someId);
        texts->Set(2u, QString());
        EXPECT_EQ(Txts::GetString(1u), QStringLiteral("one"));
        EXPECT_FALSE(Txts::Contains(someId));
        EXPECT_EQ(Txts::GetString(someId), Txts::MissingMarker(someId));
        // An empty text would leave an empty label: the marker is shown instead.
        EXPECT_EQ(Txts::GetString(2u), Txts::MissingMarker(2u));
    }
    EXPECT_EQ(Txts::GetString(someId), original);
    EXPECT_FALSE(Txts::Contains(1u));
}
