#pragma once

#include "CssTypes.h"
#include "ZRCCssElementObserver.h"

#include <cstdint>
#include <string>

// An element of a coding scheme: a subject, behavior or modifier, or a group of them.
//
// Element objects belong to the service, which keeps each at a stable address for as long as the element
// exists. The editor holds element ids, and objects only for one operation or one filled tree. Every setter
// tells the owner's observer, so the service's indexes stay right whoever changes the element; the editor
// still changes names, key codes, structure and flags through the write interface, which also checks
// what the service's rules require.
class ZRCCssElement
{
public:
    using Field = ZRCCssElementObserver::Field;

    ZRCCssElement(long id, Css::ZRCssElemType kind);
    virtual ~ZRCCssElement();
    ZRCCssElement(const ZRCCssElement&) = delete;
    ZRCCssElement& operator=(const ZRCCssElement&) = delete;

    long GetID() const { return m_id; }
    Css::ZRCssElemType GetElemType() const { return m_kind; }
    // The word that names an element of the kind in generated names: "Subject", "Behavior", "Modifier", and
    // "Element" for any other kind.
    static const wchar_t* GetKindWord(Css::ZRCssElemType kind);
    // With display true, an element without a name answers "Subject 12" style text instead of nothing.
    std::wstring GetName(bool display = false) const;
    const std::wstring& GetLongName() const { return m_longName; }
    const std::wstring& GetDescription() const { return m_description; }
    const std::wstring& GetStartCode() const { return m_startCode; }
    std::uint32_t GetFillColor() const { return m_fillColor; }  // COLORREF 0x00BBGGRR
    long GetFillPattern() const { return m_fillPattern; }       // hatch 0..5, -1 none
    const std::wstring& GetPictureFileName() const { return m_pictureFile; }
    const std::wstring& GetSoundFileName() const { return m_soundFile; }
    const std::wstring& GetMediaFileName() const { return m_mediaFile; }
    bool GetAddComment() const { return m_addComment; }
    bool IsGroup() const { return m_group; }
    bool IsInactive() const { return m_inactive; }
    // Set by the consistency check: the element takes part in at least one error.
    bool HasError() const { return m_hasError; }
    // Used in an observation already.
    bool IsScored() const { return m_scored; }
    bool GetExpanded() const { return m_expanded; }
    long GetParentId() const { return m_parentId; }
    double GetOrder() const { return m_order; }
    // What other programs' files hold for the element and the scheme has no field for: a JSON object as
    // compact text ({"boris": {...}, "elan": {...}}), empty when there is none. The file keeps it verbatim.
    const std::string& GetForeign() const { return m_foreign; }

    // Text that the panes append to a group's name, such as " (mutually exclusive)"; empty for elements.
    virtual std::wstring GetGroupAnnotation() const;
    // Whether the start code is the user's to see and type: every element that is not a group. Only these
    // codes take part in key-code scopes and generation; a code that a group brings from a file is kept as
    // it is and counts nowhere.
    virtual bool TakesKeyCode() const { return !m_group; }

    void SetLongName(const std::wstring& text);
    void SetDescription(const std::wstring& text);
    void SetFillColor(std::uint32_t colour);
    void SetFillPattern(long pattern);
    void SetPictureFileName(const std::wstring& path);
    void SetSoundFileName(const std::wstring& path);
    void SetMediaFileName(const std::wstring& path);
    void SetAddComment(bool addComment);
    // The expanded state is view state kept with the element; panes set it on objects they only read.
    void SetExpanded(bool expanded) const;
    // The caller passes a JSON object's text (or nothing); the file reader checks what it reads.
    void SetForeign(const std::string& json);

    // Kept by the service: the editor changes these through the write interface.
    void SetName(const std::wstring& name);
    void SetStartCode(const std::wstring& code);
    void SetGroup(bool group);
    void SetInactive(bool inactive);
    void SetScored(bool scored);
    void SetHasError(bool hasError) { m_hasError = hasError; }
    // Parent and display order mirror the owner's tree. They are free to set before the element has an
    // owner; once it has one, a change is reported (Field::Place) and the owner puts back what its tree says
    // unless it made the change itself.
    void SetParentId(long parentId);
    void SetOrder(double order);

    void SetObserver(ZRCCssElementObserver* observer) { m_observer = observer; }

protected:
    void Changing(Field field) const;
    void Changed(Field field, const std::wstring& previousText = {}) const;

private:
    const long m_id;
    const Css::ZRCssElemType m_kind;
    std::wstring m_name;
    std::wstring m_longName;
    std::wstring m_description;
    std::wstring m_startCode;
    std::uint32_t m_fillColor = 0x00FFFFFF;
    long m_fillPattern = -1;
    std::wstring m_pictureFile;
    std::wstring m_soundFile;
    std::wstring m_mediaFile;
    std::string m_foreign;
    bool m_addComment = false;
    bool m_group = false;
    bool m_inactive = false;
    bool m_hasError = false;
    bool m_scored = false;
    mutable bool m_expanded = true;
    long m_parentId = -1;
    double m_order = 0.0;
    ZRCCssElementObserver* m_observer = nullptr;
};
