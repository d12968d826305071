#pragma once

#include "CdiReport.h"
#include "CssTypes.h"

#include <memory>
#include <string>

class CssCodingScheme;

// Builds a new scheme for an import through the service's write interface, so that every rule the editor
// keeps holds for imported elements too. What the scheme changes on the way in (a name cut or cleaned) is
// reported. The scheme starts with the two sampling groups only.
class CdiSchemeBuilder
{
public:
    explicit CdiSchemeBuilder(CdiReport& report);
    ~CdiSchemeBuilder();

    CssCodingScheme& Scheme() { return *m_scheme; }
    // The finished scheme, marked modified (it has no file yet).
    std::unique_ptr<CssCodingScheme> Take();

    // A behavior or modifier group at the top level, or a subject group under the continuous group.
    long AddGroup(Css::ZRCssElemType kind, const std::string& name);
    // An element under parent (-1: the top level, or the continuous group for subjects).
    long AddElement(Css::ZRCssElemType kind, long parent, const std::string& name);
    // Sets the start code when it fits (1 to 3 characters); false when it does not.
    bool SetStartCode(long id, const std::string& code);
    void SetDescription(long id, const std::string& text);
    // Gives the id's element "name", or the first free "name (2)" style variant among its kind when
    // unique is set; reports what was changed.
    void SetName(long id, const std::string& name, bool unique = false);

    // "behavior \"walk\"" style label for report lines.
    std::string Label(long id) const;

    static std::wstring Wide(const std::string& utf8);
    static std::string Utf8(const std::wstring& text);

private:
    CdiReport& m_report;
    std::unique_ptr<CssCodingScheme> m_scheme;
};
