#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Clipboard records of the coding-scheme service.
//
// The read interface's Copy fills one CDSClipboardElement per copied element, the write interface's Paste
// recreates elements from them, and ClipboardBlockCodec writes and reads them as a binary block. The byte
// layout is fixed (see ClipboardBlockCodec.h); this header is the one place that says what each field carries.

// Identifies an element inside a set of records.
struct ClipboardElementID
{
    std::int32_t m_kind = 0;  // element kind (1 subject, 2 behavior, 3 modifier), 0 when none
    std::int32_t m_key = -1;  // element id in the scheme the record was copied from; -1 when none
    std::wstring m_name;      // element name, used to find the element in another scheme

    bool operator==(const ClipboardElementID&) const = default;
};

struct CDSClipboardElement
{
    ClipboardElementID m_id;        // the copied element
    ClipboardElementID m_parentId;  // its parent (key -1 for a top-level element)

    // The seven texts, in block order.
    std::wstring m_longName;
    std::wstring m_description;
    std::wstring m_startCode;
    std::wstring m_stopCode;
    std::wstring m_pictureFile;
    std::wstring m_soundFile;
    std::wstring m_mediaFile;

    // The two 32-bit integers.
    std::int32_t m_fillColor = 0;     // COLORREF 0x00BBGGRR
    std::int32_t m_fillPattern = -1;  // hatch pattern 0..5, -1 none

    // The six one-byte values (0 or 1).
    std::uint8_t m_isGroup = 0;
    std::uint8_t m_inactive = 0;
    std::uint8_t m_alwaysAddComment = 0;
    std::uint8_t m_stateEvent = 0;         // behaviors: state event (1) or point event (0)
    std::uint8_t m_default = 0;            // behaviors: default behavior of its group
    std::uint8_t m_subjectMembership = 0;  // subjects: 0 continuous, 1 instantaneous sampling

    // The three 32-bit integers.
    std::int32_t m_precision = 0;       // modifiers: number of decimals
    std::int32_t m_rangeFromBits = 0;   // modifiers: lower bound, the bits of an IEEE float
    std::int32_t m_rangeToBits = 0;     // modifiers: upper bound, the bits of an IEEE float

    // The two one-byte values: flag sets.
    std::uint8_t m_behaviorFlags = 0;   // see BehaviorFlag
    std::uint8_t m_attributeFlags = 0;  // see AttributeFlag

    std::vector<ClipboardElementID> m_connections;   // behaviors: linked modifiers; modifiers: linked behaviors
    std::vector<ClipboardElementID> m_restrictions;  // subjects: behavior elements; behaviors: subjects

    enum BehaviorFlag : std::uint8_t
    {
        MutuallyExclusive = 0x01,
        Exhaustive = 0x02,
    };
    enum AttributeFlag : std::uint8_t
    {
        Numeric = 0x01,
        Predefined = 0x02,
        Required = 0x04,
        AttribMutuallyExclusive = 0x08,
    };

    float RangeFrom() const;
    float RangeTo() const;
    void SetRangeFrom(float value);
    void SetRangeTo(float value);

    bool operator==(const CDSClipboardElement&) const = default;
};
