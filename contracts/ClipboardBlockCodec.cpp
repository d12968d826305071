/*
 * Turns clipboard records into one byte block and back, field by field, without padding or field
 * names, so the two directions agree only while Encode and Decode visit the fields in the same
 * order. Encode appends through a Writer that refers to its output vector. Decode pulls values
 * through a Reader that carries a position and the first error; once an error is set, further
 * reads return zeros or empty values and leave the position alone. Decode can therefore read a
 * whole record without testing after each field, and it hands over its result only when the entire
 * block was consumed.
 */
#include "ClipboardBlockCodec.h"

#include "WideText.h"

#include <bit>
#include <limits>
#include <type_traits>

namespace {

// The smallest sizes a record and a list item can occupy; used to refuse counts that cannot fit.
constexpr std::size_t kMinTextSize = 8;
constexpr std::size_t kMinIdSize = 8 + kMinTextSize;
// Works out to 124 bytes: 32 for two ids with empty names, 56 for seven empty texts, 28 for the
// fixed integers and flags, and 8 for two empty lists. It must follow the layout: too large a sum
// would make Decode refuse valid blocks, too small a one would weaken its check of the record
// count.
constexpr std::size_t kMinRecordSize = 2 * kMinIdSize + 7 * kMinTextSize + 2 * 4 + 6 + 3 * 4 + 2 + 2 * 4;

class Writer
{
public:
    explicit Writer(std::vector<std::uint8_t>& out) : m_out(out) {}

    // The width comes from T, which is mostly deduced from the record field, so changing a field's
    // type changes the bytes written while Decode keeps its own explicit widths. The lowest byte
    // goes out first: an int32 of -2 becomes FE FF FF FF.
    template <typename T> void Integer(T value)
    {
        using U = std::make_unsigned_t<T>;
        auto bits = static_cast<U>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            m_out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            bits = static_cast<U>(bits >> 8);
        }
    }

    void Text(const std::wstring& text)
    {
        const std::u16string units = WideText::ToUtf16(text);
        // Counted after the conversion, since one wide character above U+FFFF becomes two units.
        Integer<std::uint64_t>(units.size());
        for (char16_t u : units) {
            Integer<std::uint16_t>(u);
        }
    }

    void ListItem(const ClipboardElementID& id)
    {
        Integer(id.m_key);
        Integer(id.m_kind);
        Text(id.m_name);
    }

    void List(const std::vector<ClipboardElementID>& items)
    {
        Integer(static_cast<std::int32_t>(items.size()));
        for (const auto& item : items) {
            ListItem(item);
        }
    }

private:
    std::vector<std::uint8_t>& m_out;
};

class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> in) : m_in(in) {}

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    std::size_t Remaining() const { return m_in.size() - m_pos; }
    std::size_t Position() const { return m_pos; }

    // Keeps only the first failure, because later ones would merely follow from it. The offset is
    // the current m_pos, so Text and List step back to the offending length before they call this.
    void Fail(const std::string& what)
    {
        if (m_error.empty()) {
            m_error = what + " at byte " + std::to_string(m_pos);
        }
    }

    template <typename T> T Integer(const char* what)
    {
        if (Failed()) {
            return T{};
        }
        if (Remaining() < sizeof(T)) {
            Fail(std::string("block ends inside ") + what);
            return T{};
        }
        using U = std::make_unsigned_t<T>;
        U bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // The byte is widened to U before the shift; as a plain int it could not be shifted by
            // the 32 to 56 bits that the upper half of a 64-bit value needs.
            bits = static_cast<U>(bits | (static_cast<U>(m_in[m_pos + i]) << (8 * i)));
        }
        m_pos += sizeof(T);
        return static_cast<T>(bits);
    }

    std::wstring Text(const char* what)
    {
        const auto length = Integer<std::uint64_t>(what);
        if (Failed()) {
            return {};
        }
        // Halving the remainder instead of doubling the length avoids overflow for huge lengths.
        // With 5 bytes left, a length of 2 passes and 3 is refused before memory is allocated for
        // it.
        if (length > Remaining() / 2) {
            m_pos -= 8;
            Fail(std::string("length of ") + what + " (" + std::to_string(length) +
                 " characters) runs past the end of the block");
            return {};
        }
        std::u16string units(static_cast<std::size_t>(length), u'\0');
        for (auto& u : units) {
            u = static_cast<char16_t>(m_in[m_pos] | (m_in[m_pos + 1] << 8));
            m_pos += 2;
        }
        return WideText::FromUtf16(units);
    }

    ClipboardElementID ListItem(const char* what)
    {
        ClipboardElementID id;
        id.m_key = Integer<std::int32_t>(what);
        id.m_kind = Integer<std::int32_t>(what);
        id.m_name = Text(what);
        return id;
    }

    std::vector<ClipboardElementID> List(const char* what)
    {
        const auto length = Integer<std::int32_t>(what);
        std::vector<ClipboardElementID> items;
        if (Failed()) {
            return items;
        }
        if (length < 0) {
            m_pos -= 4;
            Fail(std::string("negative length of ") + what);
            return items;
        }
        // An item takes at least 16 bytes, so 40 remaining bytes admit at most 2 items. This
        // bounds the reserve below; long names can still use up the block earlier, which ends the
        // loop through Failed().
        if (static_cast<std::size_t>(length) > Remaining() / kMinIdSize) {
            m_pos -= 4;
            Fail(std::string("length of ") + what + " (" + std::to_string(length) +
                 " items) runs past the end of the block");
            return items;
        }
        items.reserve(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length && !Failed(); ++i) {
            // An item whose reading failed is still appended, partly filled; Decode then drops the
            // whole record.
            items.push_back(ListItem(what));
        }
        return items;
    }

private:
    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

std::vector<std::uint8_t> ClipboardBlockCodec::Encode(const std::vector<CDSClipboardElement>& records)
{
    std::vector<std::uint8_t> out;
    Writer w(out);
    w.Integer(static_cast<std::int64_t>(records.size()));
    for (const auto& r : records) {
        // ListItem cannot be used here, because the own id puts m_kind before m_key.
        w.Integer(r.m_id.m_kind);
        w.Integer(r.m_id.m_key);
        w.Text(r.m_id.m_name);
        w.Integer(r.m_parentId.m_key);
        w.Integer(r.m_parentId.m_kind);
        w.Text(r.m_parentId.m_name);
        for (const std::wstring* text : {&r.m_longName, &r.m_description, &r.m_startCode, &r.m_stopCode,
                                         &r.m_pictureFile, &r.m_soundFile, &r.m_mediaFile}) {
            w.Text(*text);
        }
        w.Integer(r.m_fillColor);
        w.Integer(r.m_fillPattern);
        for (std::uint8_t b : {r.m_isGroup, r.m_inactive, r.m_alwaysAddComment, r.m_stateEvent, r.m_default,
                               r.m_subjectMembership}) {
            w.Integer(b);
        }
        w.Integer(r.m_precision);
        w.Integer(r.m_rangeFromBits);
        w.Integer(r.m_rangeToBits);
        w.Integer(r.m_behaviorFlags);
        w.Integer(r.m_attributeFlags);
        w.List(r.m_connections);
        w.List(r.m_restrictions);
    }
    return out;
}

bool ClipboardBlockCodec::Decode(std::span<const std::uint8_t> block, std::vector<CDSClipboardElement>& records,
                                 std::string& error)
{
    records.clear();
    error.clear();
    Reader in(block);
    const auto count = in.Integer<std::int64_t>("the record count");
    // A count that could not be read is 0 here, so the checks and the loop are skipped and the
    // reader's error is reported at the end.
    if (!in.Failed() && count < 0) {
        error = "negative record count (" + std::to_string(count) + ")";
        return false;
    }
    // A block of 132 bytes has 124 left after the count, so a count of 1 passes and 2 is refused
    // before reserve asks for memory.
    if (!in.Failed() && static_cast<std::uint64_t>(count) > in.Remaining() / kMinRecordSize) {
        error = "record count " + std::to_string(count) + " does not fit in a block of " +
                std::to_string(block.size()) + " bytes";
        return false;
    }
    // Collected apart from the caller's vector, so that a failure in a late record does not leave
    // the earlier ones behind in it.
    std::vector<CDSClipboardElement> result;
    if (!in.Failed()) {
        result.reserve(static_cast<std::size_t>(count));
    }
    for (std::int64_t i = 0; i < count && !in.Failed(); ++i) {
        CDSClipboardElement r;
        r.m_id.m_kind = in.Integer<std::int32_t>("the element id");
        r.m_id.m_key = in.Integer<std::int32_t>("the element id");
        r.m_id.m_name = in.Text("the element id text");
        r.m_parentId.m_key = in.Integer<std::int32_t>("the parent id");
        r.m_parentId.m_kind = in.Integer<std::int32_t>("the parent id");
        r.m_parentId.m_name = in.Text("the parent id text");
        for (std::wstring* text : {&r.m_longName, &r.m_description, &r.m_startCode, &r.m_stopCode,
                                   &r.m_pictureFile, &r.m_soundFile, &r.m_mediaFile}) {
            *text = in.Text("a record text");
        }
        r.m_fillColor = in.Integer<std::int32_t>("the record integers");
        r.m_fillPattern = in.Integer<std::int32_t>("the record integers");
        for (std::uint8_t* b : {&r.m_isGroup, &r.m_inactive, &r.m_alwaysAddComment, &r.m_stateEvent,
                                &r.m_default, &r.m_subjectMembership}) {
            *b = in.Integer<std::uint8_t>("the record flags");
        }
        r.m_precision = in.Integer<std::int32_t>("the record integers");
        r.m_rangeFromBits = in.Integer<std::int32_t>("the record integers");
        r.m_rangeToBits = in.Integer<std::int32_t>("the record integers");
        r.m_behaviorFlags = in.Integer<std::uint8_t>("the record flags");
        r.m_attributeFlags = in.Integer<std::uint8_t>("the record flags");
        r.m_connections = in.List("the first list");
        r.m_restrictions = in.List("the second list");
        if (!in.Failed()) {
            result.push_back(std::move(r));
        }
    }
    // A block that holds no records must be exactly 8 bytes long; a ninth byte is refused here.
    if (!in.Failed() && in.Remaining() != 0) {
        in.Fail(std::to_string(in.Remaining()) + " unexpected bytes after the last record");
    }
    if (in.Failed()) {
        error = "The clipboard block is damaged: " + in.Error() + ".";
        return false;
    }
    records = std::move(result);
    return true;
}
