/*
 * Fills a new coding scheme from UTF-8 input and reports names that did not come through as given.
 * New groups and elements first get their id from the scheme and then pass through SetName, which
 * reads the stored name back to see whether it differs. SetName and SetStartCode dereference the
 * element, so their id must exist. Take comes last: it gives the scheme away and leaves the
 * builder with a null pointer.
 */
#include "CdiSchemeBuilder.h"

#include "WideText.h"
#include "model/CssCodingScheme.h"

CdiSchemeBuilder::CdiSchemeBuilder(CdiReport& report)
    : m_report(report), m_scheme(std::make_unique<CssCodingScheme>())
{
    for (auto membership : {Css::ContinuousSampling, Css::InstantaneousSampling}) {
        m_scheme->DeleteChildren(m_scheme->GetSubjectGroupId(membership), false);
    }
}

// Defined here, where CssCodingScheme is complete; with the header's forward declaration alone,
// unique_ptr could not delete it.
CdiSchemeBuilder::~CdiSchemeBuilder() = default;

std::unique_ptr<CssCodingScheme> CdiSchemeBuilder::Take()
{
    m_scheme->SetModified(true);
    return std::move(m_scheme);
}

long CdiSchemeBuilder::AddGroup(Css::ZRCssElemType kind, const std::string& name)
{
    const long id = m_scheme->AddNewGroup(kind);
    if (id != -1) {
        SetName(id, name, false);
    }
    return id;
}

long CdiSchemeBuilder::AddElement(Css::ZRCssElemType kind, long parent, const std::string& name)
{
    const long id = m_scheme->AddNewElement(kind, parent);
    if (id != -1) {
        SetName(id, name, false);
    }
    return id;
}

bool CdiSchemeBuilder::SetStartCode(long id, const std::string& code)
{
    const std::wstring wide = Wide(code);
    if (wide.size() > static_cast<std::size_t>(ZRCCodingSchemeSettings::kMaxKeyCodeLength)) {
        return false;
    }
    m_scheme->SetElementStartCode(id, wide);
    // The scheme has the last word on a code, so the stored one is read back; a refused or altered
    // code gives false.
    return m_scheme->GetElement(id)->GetStartCode() == wide;
}

void CdiSchemeBuilder::SetDescription(long id, const std::string& text)
{
    m_scheme->SetElementDescription(id, Wide(text));
}

void CdiSchemeBuilder::SetName(long id, const std::string& name, bool unique)
{
    const std::wstring wanted = Wide(name);
    std::wstring candidate = wanted;
    const Css::ZRCssElemType kind = m_scheme->GetElement(id)->GetElemType();
    // With "walk" and "walk (2)" taken by others, the third pass finds "walk (3)" free. The
    // element's own name is no clash.
    for (int n = 2; unique; ++n) {
        const ZRCCssElement* other = m_scheme->FindElementByKindAndName(kind, candidate);
        if (other == nullptr || other->GetID() == id) {
            break;
        }
        candidate = wanted + L" (" + std::to_wstring(n) + L")";
    }
    m_scheme->SetElementName(id, candidate);
    const std::wstring& now = m_scheme->GetElement(id)->GetName();
    if (now != wanted) {
        m_report.Changed(Label(id), "name", "\"" + name + "\" became \"" + Utf8(now) + "\"");
    }
}

std::string CdiSchemeBuilder::Label(long id) const
{
    const ZRCCssElement* element = m_scheme->GetElement(id);
    if (element == nullptr) {
        return "element";
    }
    std::string word = element->GetElemType() == Css::Subject    ? "subject"
                       : element->GetElemType() == Css::Behavior ? "behavior"
                                                                 : "modifier";
    if (element->IsGroup()) {
        word += " group";
    }
    return word + " \"" + Utf8(element->GetName()) + "\"";
}

std::wstring CdiSchemeBuilder::Wide(const std::string& utf8)
{
    std::wstring out;
    // Invalid UTF-8 does not stop an import: ASCII bytes are kept and each other byte becomes
    // U+FFFD, so "caf" plus the byte E9 gives "caf" and one replacement character.
    if (!WideText::FromUtf8(utf8, out)) {
        out.clear();
        for (unsigned char c : utf8) {
            out.push_back(c < 0x80 ? static_cast<wchar_t>(c) : L'\uFFFD');
        }
    }
    return out;
}

std::string CdiSchemeBuilder::Utf8(const std::wstring& text)
{
    return WideText::ToUtf8(text);
}
