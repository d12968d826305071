/*
 * Copies the fields of an element into one compact object, from which they can be written back or
 * a new element built. Capture joins the eight texts into a single string with end offsets, and
 * Get cuts one out again. ApplyFields brings an existing element back to the captured fields,
 * while Make creates an element, applies the same fields and adds the parent, order and expanded
 * state. The captured kind decides which extra fields count and which class is cast to.
 */
#include "CssElementSnapshot.h"

#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"

// Each text starts where the previous one ends. If the first two are "Run" and "Running", m_ends
// begins 3, 10, and text 1 is the 7 characters from 3. The view points into m_texts, so it must
// not outlive the snapshot.
std::wstring_view CssElementSnapshot::Get(Text text) const
{
    const std::uint32_t begin = text == 0 ? 0 : m_ends[text - 1];
    return std::wstring_view(m_texts).substr(begin, m_ends[text] - begin);
}

std::unique_ptr<CssElementSnapshot> CssElementSnapshot::Capture(const ZRCCssElement& element)
{
    auto snapshot = std::make_unique<CssElementSnapshot>();
    CssElementSnapshot& s = *snapshot;
    s.id = element.GetID();
    s.kind = element.GetElemType();
    s.parent = element.GetParentId();
    s.order = element.GetOrder();
    // Stays null for other kinds, which is also the test for the behavior fields below.
    const auto* behavior = s.kind == Css::Behavior ? static_cast<const ZRCCssBehavior*>(&element) : nullptr;
    static const std::wstring none;
    // Held in a local so that the table below can point to it.
    const std::wstring name = element.GetName();
    // The order must match the Text enum, whose values index m_ends. An element without a stop
    // code supplies an empty text, so that the later slots keep their places.
    const std::wstring* texts[TextCount] = {&name,
                                            &element.GetLongName(),
                                            &element.GetDescription(),
                                            &element.GetStartCode(),
                                            behavior != nullptr ? &behavior->GetStopCode() : &none,
                                            &element.GetPictureFileName(),
                                            &element.GetSoundFileName(),
                                            &element.GetMediaFileName()};
    // Adding up the lengths first lets the string be filled without growing, which also keeps down
    // the capacity that Bytes counts.
    std::size_t length = 0;
    for (const std::wstring* text : texts) {
        length += text->size();
    }
    s.m_texts.reserve(length);
    for (std::size_t i = 0; i < TextCount; ++i) {
        s.m_texts += *texts[i];
        // Ends are cumulative, so an empty text repeats the previous end and Get returns length 0.
        // The joined length has to fit in 32 bits.
        s.m_ends[i] = static_cast<std::uint32_t>(s.m_texts.size());
    }
    s.m_foreign = element.GetForeign();
    s.m_fillColor = element.GetFillColor();
    s.m_fillPattern = element.GetFillPattern();
    s.m_addComment = element.GetAddComment();
    s.m_group = element.IsGroup();
    s.m_inactive = element.IsInactive();
    s.m_scored = element.IsScored();
    s.m_expanded = element.GetExpanded();
    // Fields of the kinds that don't apply are left as they were initialised; ApplyFields doesn't
    // read them either.
    if (behavior != nullptr) {
        s.m_state = behavior->GetIsState();
        s.m_isDefault = behavior->GetIsDefault();
        s.m_mutualExclusive = behavior->GetMutualExclusive();
        s.m_exhaustive = behavior->GetExhaustive();
    } else if (s.kind == Css::Modifier) {
        const auto& attribute = static_cast<const ZRCCssAttribute&>(element);
        s.m_numeric = attribute.IsNumeric();
        s.m_predefined = attribute.IsPredefined();
        s.m_required = attribute.IsRequired();
        s.m_attribMutExclusive = attribute.IsMutExclusive();
        s.m_precision = attribute.GetPrecision();
        s.m_rangeFrom = attribute.GetRangeFrom();
        s.m_rangeTo = attribute.GetRangeTo();
    }
    return snapshot;
}

// Calls a setter only where the value differs, so whatever a setter sets off happens for real
// changes only. The expanded state, parent and order are captured but not touched here.
void CssElementSnapshot::ApplyFields(ZRCCssElement& e) const
{
    // Structure first: the group flag decides what the other fields mean to the scheme's indexes.
    if (e.IsGroup() != m_group) {
        e.SetGroup(m_group);
    }
    if (e.IsInactive() != m_inactive) {
        e.SetInactive(m_inactive);
    }
    if (e.GetName() != Get(Name)) {
        e.SetName(std::wstring(Get(Name)));
    }
    if (e.GetLongName() != Get(LongName)) {
        e.SetLongName(std::wstring(Get(LongName)));
    }
    if (e.GetDescription() != Get(Description)) {
        e.SetDescription(std::wstring(Get(Description)));
    }
    if (e.GetStartCode() != Get(StartCode)) {
        e.SetStartCode(std::wstring(Get(StartCode)));
    }
    if (e.GetPictureFileName() != Get(Picture)) {
        e.SetPictureFileName(std::wstring(Get(Picture)));
    }
    if (e.GetSoundFileName() != Get(Sound)) {
        e.SetSoundFileName(std::wstring(Get(Sound)));
    }
    if (e.GetMediaFileName() != Get(Media)) {
        e.SetMediaFileName(std::wstring(Get(Media)));
    }
    if (e.GetFillColor() != m_fillColor) {
        e.SetFillColor(m_fillColor);
    }
    if (e.GetFillPattern() != m_fillPattern) {
        e.SetFillPattern(m_fillPattern);
    }
    if (e.GetAddComment() != m_addComment) {
        e.SetAddComment(m_addComment);
    }
    if (e.IsScored() != m_scored) {
        e.SetScored(m_scored);
    }
    if (e.GetForeign() != m_foreign) {
        e.SetForeign(m_foreign);
    }
    // Goes by the snapshot's kind, not by that of e, so e must be an element of the same kind or
    // the cast is wrong.
    if (kind == Css::Behavior) {
        auto& b = static_cast<ZRCCssBehavior&>(e);
        if (b.GetIsState() != m_state) {
            b.SetIsState(m_state);
        }
        // The stop code is compared here, apart from the other texts, because only a behavior has
        // one.
        if (b.GetStopCode() != Get(StopCode)) {
            b.SetStopCode(std::wstring(Get(StopCode)));
        }
        if (b.GetIsDefault() != m_isDefault) {
            b.SetIsDefault(m_isDefault);
        }
        if (b.GetMutualExclusive() != m_mutualExclusive) {
            b.SetMutualExclusive(m_mutualExclusive);
        }
        if (b.GetExhaustive() != m_exhaustive) {
            b.SetExhaustive(m_exhaustive);
        }
    } else if (kind == Css::Modifier) {
        // As for behaviors, a Modifier snapshot must be applied to a ZRCCssAttribute.
        auto& a = static_cast<ZRCCssAttribute&>(e);
        if (a.IsNumeric() != m_numeric) {
            a.SetNumeric(m_numeric);
        }
        if (a.IsPredefined() != m_predefined) {
            a.SetPredefined(m_predefined);
        }
        if (a.IsRequired() != m_required) {
            a.SetRequired(m_required);
        }
        if (a.IsMutExclusive() != m_attribMutExclusive) {
            a.SetMutExclusive(m_attribMutExclusive);
        }
        if (a.GetPrecision() != m_precision) {
            a.SetPrecision(m_precision);
        }
        // Compared bitwise in effect, so that a value is put back exactly.
        if (!(a.GetRangeFrom() == m_rangeFrom)) {
            a.SetRangeFrom(m_rangeFrom);
        }
        if (!(a.GetRangeTo() == m_rangeTo)) {
            a.SetRangeTo(m_rangeTo);
        }
    }
}

// Builds an element that belongs to the caller and is not yet part of a scheme; Apply passes it to
// Adopt.
std::unique_ptr<ZRCCssElement> CssElementSnapshot::Make() const
{
    std::unique_ptr<ZRCCssElement> element;
    // The class has to follow the kind, because ApplyFields casts by it. The plain element serves
    // several kinds and is therefore told which one it is.
    switch (kind) {
    case Css::Behavior:
        element = std::make_unique<ZRCCssBehavior>(id);
        break;
    case Css::Modifier:
        element = std::make_unique<ZRCCssAttribute>(id);
        break;
    default:
        element = std::make_unique<ZRCCssElement>(id, kind);
        break;
    }
    // On a new element the comparisons are against its initial values, so only fields that differ
    // from those are set.
    ApplyFields(*element);
    // These three are what ApplyFields leaves out: on an existing element the place is restored by
    // Placed records, and its expanded state stays as it is.
    element->SetExpanded(m_expanded);
    element->SetParentId(parent);
    element->SetOrder(order);
    return element;
}

// Estimates the memory held, counting capacity rather than length because that is what is
// allocated, plus one character for the terminator. With a 4-byte wchar_t, a text capacity of 20
// adds 21 * 4 = 84 bytes to the size of the object.
std::size_t CssElementSnapshot::Bytes() const
{
    // Short texts live inside the string object itself.
    const std::size_t heap = m_texts.capacity() > 3 ? (m_texts.capacity() + 1) * sizeof(wchar_t) : 0;
    // The same for the byte string: a capacity of 15 adds nothing, 16 adds 17 bytes.
    const std::size_t foreign = m_foreign.capacity() > 15 ? m_foreign.capacity() + 1 : 0;
    return sizeof(CssElementSnapshot) + heap + foreign;
}
