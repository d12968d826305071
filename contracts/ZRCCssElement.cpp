/*
 * Holds the state that the element kinds share and tells an observer about edits. Most setters
 * call Changing while the old value is still in place, write the field, then call Changed.
 * Expanding, the parent id and the order skip the first call, so an observer hears of them only
 * once the new value is stored. Without an observer the setters simply store.
 */
#include "ZRCCssElement.h"

const wchar_t* ZRCCssElement::GetKindWord(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        return L"Subject";
    case Css::Behavior:
        return L"Behavior";
    case Css::Modifier:
        return L"Modifier";
    default:
        return L"Element";
    }
}

ZRCCssElement::ZRCCssElement(long id, Css::ZRCssElemType kind) : m_id(id), m_kind(kind) {}

ZRCCssElement::~ZRCCssElement() = default;

std::wstring ZRCCssElement::GetName(bool display) const
{
    if (display && m_name.empty()) {
        return std::wstring(GetKindWord(m_kind)) + L" " + std::to_wstring(m_id);
    }
    return m_name;
}

std::wstring ZRCCssElement::GetGroupAnnotation() const
{
    return {};
}

void ZRCCssElement::Changing(Field field) const
{
    if (m_observer != nullptr) {
        m_observer->OnElementChanging(*this, field);
    }
}

void ZRCCssElement::Changed(Field field, const std::wstring& previousText) const
{
    if (m_observer != nullptr) {
        m_observer->OnElementChanged(*this, field, previousText);
    }
}

void ZRCCssElement::SetLongName(const std::wstring& text)
{
    Changing(Field::LongName);
    m_longName = text;
    Changed(Field::LongName);
}

void ZRCCssElement::SetDescription(const std::wstring& text)
{
    Changing(Field::Description);
    m_description = text;
    Changed(Field::Description);
}

void ZRCCssElement::SetForeign(const std::string& json)
{
    // Setting the same text again is not reported as an edit, unlike in the other text setters
    // here.
    if (m_foreign != json) {
        Changing(Field::Foreign);
        m_foreign = json;
        Changed(Field::Foreign);
    }
}

void ZRCCssElement::SetFillColor(std::uint32_t colour)
{
    Changing(Field::Fill);
    // Drops the top byte and keeps the 24 colour bits: 0xFF112233 is stored as 0x00112233.
    m_fillColor = colour & 0x00FFFFFFu;
    Changed(Field::Fill);
}

void ZRCCssElement::SetFillPattern(long pattern)
{
    Changing(Field::Fill);
    // Anything outside 0 to 5 is stored as -1, so 6 and -7 both read back as -1.
    m_fillPattern = (pattern >= 0 && pattern <= 5) ? pattern : -1;
    Changed(Field::Fill);
}

void ZRCCssElement::SetPictureFileName(const std::wstring& path)
{
    Changing(Field::Files);
    m_pictureFile = path;
    Changed(Field::Files);
}

void ZRCCssElement::SetSoundFileName(const std::wstring& path)
{
    Changing(Field::Files);
    m_soundFile = path;
    Changed(Field::Files);
}

void ZRCCssElement::SetMediaFileName(const std::wstring& path)
{
    Changing(Field::Files);
    m_mediaFile = path;
    Changed(Field::Files);
}

void ZRCCssElement::SetAddComment(bool addComment)
{
    Changing(Field::AddComment);
    m_addComment = addComment;
    Changed(Field::AddComment);
}

// Can be called on a const element, and sends no Changing.
void ZRCCssElement::SetExpanded(bool expanded) const
{
    m_expanded = expanded;
    Changed(Field::Expanded);
}

void ZRCCssElement::SetName(const std::wstring& name)
{
    Changing(Field::Name);
    // The observer gets the replaced name with Changed, since the element itself no longer holds
    // it by then.
    std::wstring previous = std::move(m_name);
    m_name = name;
    Changed(Field::Name, previous);
}

void ZRCCssElement::SetStartCode(const std::wstring& code)
{
    Changing(Field::StartCode);
    std::wstring previous = std::move(m_startCode);
    m_startCode = code;
    Changed(Field::StartCode, previous);
}

void ZRCCssElement::SetGroup(bool group)
{
    Changing(Field::Group);
    m_group = group;
    Changed(Field::Group);
}

void ZRCCssElement::SetInactive(bool inactive)
{
    Changing(Field::Inactive);
    m_inactive = inactive;
    Changed(Field::Inactive);
}

void ZRCCssElement::SetScored(bool scored)
{
    Changing(Field::Scored);
    m_scored = scored;
    Changed(Field::Scored);
}

void ZRCCssElement::SetParentId(long parentId)
{
    // An unchanged parent sends no report, so an observer that sets the same id again from within
    // Changed does not start a loop.
    if (m_parentId != parentId) {
        m_parentId = parentId;
        Changed(Field::Place);
    }
}

void ZRCCssElement::SetOrder(double order)
{
    // Compared bitwise in effect: a NaN is reported too, so that the owner can put its value back.
    if (!(m_order == order)) {
        // Stored before the report, so an observer may call SetOrder again from within Changed: a
        // NaN differs from its replacement, which is then stored and reported in turn.
        m_order = order;
        Changed(Field::Place);
    }
}
