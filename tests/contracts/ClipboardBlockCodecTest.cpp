/*
 * Checks the byte format in which element records are put on the clipboard, in both directions.
 * Round trips show that Encode and Decode agree with each other, and one test compares Encode with
 * bytes put together by hand, since a mistake shared by both directions would pass a round trip.
 * The other tests damage an encoded block and expect Decode to refuse it with a reason, except for
 * a broken character, which is replaced. FullRecord, RoundTrip and PutLE supply the records, the
 * way there and back, and the damage.
 */
#include "ClipboardBlockCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

ClipboardElementID Id(std::int32_t kind, std::int32_t key, std::wstring name)
{
    return ClipboardElementID{kind, key, std::move(name)};
}

// Gives the texts distinct values, so that two fields swapped on the way would show. The range
// limits -1.5 and 10.25 have exact float values, so comparing them with == is sound. The offsets
// in the test of damaged blocks depend on the four letters of the name.
CDSClipboardElement FullRecord()
{
    CDSClipboardElement r;
    r.m_id = Id(2, 17, L"Walk");
    r.m_parentId = Id(2, 4, L"Locomotion");
    r.m_longName = L"Walking slowly";
    r.m_description = L"Moves forward, one foot on the ground";
    r.m_startCode = L"w";
    r.m_stopCode = L"W";
    r.m_pictureFile = L"/data/pictures/walk.png";
    r.m_soundFile = L"/data/sounds/walk.wav";
    r.m_mediaFile = L"/data/video/walk.mp4";
    r.m_fillColor = 0x00336699;
    r.m_fillPattern = 3;
    r.m_isGroup = 0;
    r.m_inactive = 1;
    r.m_alwaysAddComment = 1;
    r.m_stateEvent = 1;
    r.m_default = 1;
    r.m_subjectMembership = 0;
    r.m_precision = 2;
    r.SetRangeFrom(-1.5f);
    r.SetRangeTo(10.25f);
    r.m_behaviorFlags = CDSClipboardElement::MutuallyExclusive | CDSClipboardElement::Exhaustive;
    r.m_attributeFlags = CDSClipboardElement::Numeric | CDSClipboardElement::Required;
    r.m_connections = {Id(3, 30, L"Direction"), Id(3, 31, L"North")};
    r.m_restrictions = {Id(1, 5, L"Child")};
    return r;
}

// A failed decode is reported without stopping the test, and the caller then compares whatever was
// decoded.
std::vector<CDSClipboardElement> RoundTrip(const std::vector<CDSClipboardElement>& records)
{
    const auto block = ClipboardBlockCodec::Encode(records);
    std::vector<CDSClipboardElement> decoded;
    std::string error;
    EXPECT_TRUE(ClipboardBlockCodec::Decode(block, decoded, error)) << error;
    EXPECT_TRUE(error.empty());
    return decoded;
}

// Overwrites bytes in place, lowest byte first, and does not extend the block, so offset + bytes
// must lie within it.
void PutLE(std::vector<std::uint8_t>& block, std::size_t offset, std::uint64_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i) {
        block[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

TEST(ClipboardBlockCodec, RoundTripKeepsEveryField)
{
    // The default record after the full one would be read wrongly if the first took too many or
    // too few bytes.
    const std::vector<CDSClipboardElement> records = {FullRecord(), CDSClipboardElement{}};
    EXPECT_EQ(RoundTrip(records), records);
}

TEST(ClipboardBlockCodec, RoundTripOfEmptyListAndEmptyTexts)
{
    EXPECT_TRUE(RoundTrip({}).empty());
    CDSClipboardElement bare;
    bare.m_id = Id(1, 1, L"");
    EXPECT_EQ(RoundTrip({bare}), std::vector<CDSClipboardElement>{bare});
}

TEST(ClipboardBlockCodec, RoundTripOfNonAsciiText)
{
    CDSClipboardElement r;
    // The last character lies above U+FFFF and takes two 16-bit units in the block, whatever the
    // width of wchar_t.
    r.m_id = Id(1, 9, L"Kind \u00e9\u00e8 \u4e2d\u6587 \U0001F600");
    r.m_description = L"\u00dcbersicht \u2013 \u00e6\u00f8\u00e5";
    EXPECT_EQ(RoundTrip({r}), std::vector<CDSClipboardElement>{r});
}

TEST(ClipboardBlockCodec, WritesTheFixedByteLayout)
{
    CDSClipboardElement r;
    // The key has four different bytes, so a wrong byte order would show: it is written as 04 03
    // 02 01.
    r.m_id = Id(2, 0x01020304, L"A");
    r.m_parentId = Id(2, -1, L"");
    r.m_fillColor = 0x00AABBCC;
    r.m_connections = {Id(3, 7, L"b")};
    const auto block = ClipboardBlockCodec::Encode({r});

    std::vector<std::uint8_t> expected;
    auto put = [&](std::uint64_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            expected.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    // A text is a 64-bit count of UTF-16 units followed by the units, with no terminator. "A"
    // takes 8 + 2 bytes.
    auto text = [&](std::u16string s) {
        put(s.size(), 8);
        for (char16_t c : s) {
            put(c, 2);
        }
    };
    put(1, 8);                         // record count
    put(2, 4), put(0x01020304, 4);     // own id: first integer, key
    text(u"A");
    // Here and in the list items the key comes before the first integer, the reverse of the own
    // id. Writing both kinds of id with one routine would break the format.
    put(0xFFFFFFFF, 4), put(2, 4);     // parent id: key first, then first integer
    text(u"");
    // An empty text still has its length, so these seven take 56 zero bytes.
    for (int i = 0; i < 7; ++i) {
        text(u"");
    }
    put(0x00AABBCC, 4), put(0xFFFFFFFF, 4);  // fill colour, pattern -1
    put(0, 6);                               // six bytes
    put(0, 4), put(0, 4), put(0, 4);         // three integers
    put(0, 2);                               // two bytes
    put(1, 4), put(7, 4), put(3, 4);         // first list: length, key, first integer
    text(u"b");
    put(0, 4);                               // second list: empty
    EXPECT_EQ(block, expected);
}

TEST(ClipboardBlockCodec, TruncatedAtEveryByteIsRefused)
{
    const auto block = ClipboardBlockCodec::Encode({FullRecord(), FullRecord()});
    // Runs from no bytes at all, where even the count is missing, to one byte short. With two
    // records, a cut in the second shows that the first, already read in full, is not handed out
    // either.
    for (std::size_t length = 0; length < block.size(); ++length) {
        std::vector<CDSClipboardElement> records;
        std::string error;
        EXPECT_FALSE(ClipboardBlockCodec::Decode(std::span(block.data(), length), records, error))
            << "length " << length;
        EXPECT_TRUE(records.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(ClipboardBlockCodec, HostileBlocksAreRefusedWithAReason)
{
    const auto good = ClipboardBlockCodec::Encode({FullRecord()});
    // Offsets inside the block of one full record.
    constexpr std::size_t kCount = 0;
    // Eight bytes of record count, then the own id's two integers of four bytes each, give offset
    // 16.
    constexpr std::size_t kOwnTextLength = 8 + 8;
    // Eight bytes of length and four units of two bytes make 16, so the parent id starts at 32 and
    // its text length, after two integers, at 40.
    const std::size_t ownTextBytes = 8 + 2 * std::wstring(L"Walk").size();
    const std::size_t parentKey = kOwnTextLength + ownTextBytes;

    struct Case
    {
        const char* name;
        std::size_t offset;
        std::uint64_t value;
        std::size_t bytes;
        const char* reasonPart;
    };
    // A length of 2^63 units is 2^64 bytes, which wraps to 0 in 64 bits, so a check made only
    // after doubling would let it through. The count of 2^40 is positive as a signed number and
    // has to be refused for its size, while -1 is refused for its sign.
    const Case cases[] = {
        {"count of 2^40 records", kCount, std::uint64_t{1} << 40, 8, "record count"},
        {"negative count", kCount, static_cast<std::uint64_t>(-1), 8, "negative record count"},
        {"text length past the end", kOwnTextLength, 1'000'000, 8, "runs past the end"},
        {"text length of 2^63", kOwnTextLength, std::uint64_t{1} << 63, 8, "runs past the end"},
        {"parent text length huge", parentKey + 8, std::numeric_limits<std::uint64_t>::max(), 8,
         "runs past the end"},
    };
    for (const Case& c : cases) {
        auto block = good;
        PutLE(block, c.offset, c.value, c.bytes);
        std::vector<CDSClipboardElement> records;
        std::string error;
        EXPECT_FALSE(ClipboardBlockCodec::Decode(block, records, error)) << c.name;
        EXPECT_TRUE(records.empty()) << c.name;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ClipboardBlockCodec, BadListLengthsAreRefused)
{
    CDSClipboardElement r;
    r.m_connections = {Id(3, 1, L"x")};
    auto good = ClipboardBlockCodec::Encode({r});
    // The second list's length is the last four bytes; the first list's length precedes its one item.
    const std::size_t secondList = good.size() - 4;
    // The one item takes 18 bytes: key, first integer, text length and one unit. With the list's
    // own four-byte length before it, the first list starts 26 bytes before the end of the block.
    const std::size_t firstList = secondList - (4 + 4 + 8 + 2) - 4;
    struct Case
    {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
        const char* reasonPart;
    };
    // 0x80000000 is the lowest 32-bit signed value and 0x7FFFFFFF the highest, so the two sides of
    // the sign check are covered. With a first length of 2, the second list's four bytes are taken
    // for the start of another item, and the block ends inside it.
    const Case cases[] = {
        {"negative first list", firstList, 0xFFFFFFFFu, "negative length"},
        {"negative second list", secondList, 0x80000000u, "negative length"},
        {"huge second list", secondList, 0x7FFFFFFFu, "runs past the end"},
        {"first list longer than its items", firstList, 2, "block"},
    };
    for (const Case& c : cases) {
        auto block = good;
        PutLE(block, c.offset, c.value, 4);
        std::vector<CDSClipboardElement> records;
        std::string error;
        EXPECT_FALSE(ClipboardBlockCodec::Decode(block, records, error)) << c.name;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ClipboardBlockCodec, TrailingBytesAreRefused)
{
    auto block = ClipboardBlockCodec::Encode({FullRecord()});
    // The record itself is still complete, so only a check that the whole block was used can
    // refuse this.
    block.push_back(0);
    std::vector<CDSClipboardElement> records;
    std::string error;
    EXPECT_FALSE(ClipboardBlockCodec::Decode(block, records, error));
    EXPECT_NE(error.find("unexpected bytes"), std::string::npos) << error;
}

TEST(ClipboardBlockCodec, ALoneSurrogateDecodesAsReplacementCharacter)
{
    auto block = ClipboardBlockCodec::Encode({CDSClipboardElement{}});
    // Give the own id text one code unit: a lone high surrogate.
    std::vector<std::uint8_t> patched(block.begin(), block.begin() + 16);
    // Writes the length 1 in eight bytes, in place of the 0 that stood at bytes 16 to 23.
    for (std::uint64_t v = 1, i = 0; i < 8; ++i) {
        patched.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The unit 0xD800, low byte first.
    patched.push_back(0x00);
    patched.push_back(0xD8);
    // Goes on after the old length, at byte 24, so that the rest of the record is unchanged and
    // the block still ends where the decoder expects.
    patched.insert(patched.end(), block.begin() + 24, block.end());
    std::vector<CDSClipboardElement> records;
    std::string error;
    ASSERT_TRUE(ClipboardBlockCodec::Decode(patched, records, error)) << error;
    ASSERT_EQ(records.size(), 1u);
    // The bad unit costs one character, not the whole block, and the fields after it are still
    // read from the right place.
    EXPECT_EQ(records[0].m_id.m_name, std::wstring(1, L'\uFFFD'));
}
