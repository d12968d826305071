// ZRCCdsDoc: editing one property of one element, and the display texts built from element names.
#include "ZRCCdsComponentNotices.h"
#include "ZRCCdsDoc.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "ZRICdsPropertiesPanel.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "services/ZRCFWEmsUtils.h"

#include <string_view>

namespace {

// Edits single fields of one scheme element and builds display texts from element names. Each
// setter opens an undo step, returns false without writing if editing is locked, and otherwise
// changes the scheme through the write interface or an element obtained from it. It then tells the
// views by hints and, where the field calls for it, runs the automatic check, refreshes the
// properties or sends a changed aspect. Renaming a modifier goes through the general rename unless
// the element is a numeric value, whose start code is generated again from the new number. The
// text builders at the end only read.
constexpr unsigned kErrorNotANumber = 0xA02B2E22u;

// A value of a numeric modifier group is named by a number: digits, a sign and a decimal separator.
bool IsNumericValueName(const std::wstring& name)
{
    // Both the point and the comma are accepted as decimal separator. The test looks at characters
    // and converts nothing: "-2,5" passes, "1e5" stops at the e.
    constexpr std::wstring_view kAllowed = L"0123456789-.,";
    // Without this test an empty name would pass, since the loop below would find no forbidden
    // character.
    if (name.empty()) {
        return false;
    }
    for (const wchar_t c : name) {
        if (kAllowed.find(c) == std::wstring_view::npos) {
            return false;
        }
    }
    return true;
}

QString ToQString(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

} // namespace

// Gives null both when editing is locked and when the service returns no element for the id, so a
// setter needs one test for the two cases. The pointer comes from the write interface because
// callers change the element directly.
ZRCCssElement* ZRCCdsDoc::GetEditableElement(long id)
{
    return IsEditingLocked() ? nullptr : m_writeInterface->GetElement(id);
}

// Names and texts

bool ZRCCdsDoc::SetElementName(long id, const QString& name, bool updateViews)
{
    // The step's name is built before anything is written. With an empty new name it therefore
    // quotes the name the element still has; otherwise it quotes the new one.
    const ZRCCdsUndoStep step(
        *this, QStringLiteral("Rename ") +
                   (name.isEmpty() ? QuotedName(id) : QLatin1Char('\'') + name + QLatin1Char('\'')));
    if (IsEditingLocked() || !m_readInterface->GetElement(id)) {
        return false;
    }
    std::wstring text = name.toStdWString();
    // An empty name is not refused: the service's fallback name for this element is stored in its
    // place.
    if (text.empty()) {
        text = m_readInterface->GetFallbackName(id);
    }
    m_writeInterface->SetElementName(id, text);
    // A caller that passes false gets neither hint, check nor properties refresh from here and has
    // to see to them itself. The changed aspect below goes out either way.
    if (updateViews) {
        SendHint(HintElementNameChanged, {id});
        RunAutomaticCheck(id);
        RefreshProperties(id);
    }
    SendAspect(kAspectChanged);
    return true;
}

bool ZRCCdsDoc::SetElementLongName(long id, const QString& text)
{
    // The step's name is passed as a callable because BeginUndoStep runs it only when no step is
    // open. As part of a larger operation this edit takes no name of its own, and the display name
    // is not looked up.
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change long name of ") + QuotedName(id); });
    ZRCCssElement* element = GetEditableElement(id);
    if (!element) {
        return false;
    }
    element->SetLongName(text.toStdWString());
    SendHint(HintElementLongNameChanged, {id});
    RunAutomaticCheck(id);
    return true;
}

bool ZRCCdsDoc::SetElementDesription(long id, const QString& text)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change description of ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    // An unknown id is not tested for here; the service's result is handed to the caller. The hint
    // and the refresh below do not depend on that result.
    const bool written = m_writeInterface->SetElementDescription(id, text.toStdWString());
    SendHint(HintDescriptionChanged, {id});
    RefreshProperties(id);
    return written;
}

// The two flags are independent: check decides whether the automatic check runs, updateViews only
// which of two hints is sent. The changed aspect and the properties refresh follow in every
// successful call.
bool ZRCCdsDoc::SetElementStartCode(long id, const QString& code, bool updateViews, bool check)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change start code of ") + QuotedName(id); });
    if (IsEditingLocked() || !m_readInterface->GetElement(id)) {
        return false;
    }
    m_writeInterface->SetElementStartCode(id, code.toStdWString());
    // The check runs after the write, so it judges the new code, and before the hint, so views
    // that react to the hint find its result already there.
    if (check) {
        RunAutomaticCheck(id);
    }
    SendHint(updateViews ? HintStartCodeChanged : HintStartCodeChangedQuiet, {id});
    SendAspect(kAspectChanged);
    RefreshProperties(id);
    return true;
}

// Fill and files

bool ZRCCdsDoc::SetElementFill(long id, std::uint32_t colour, long pattern)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change fill of ") + QuotedName(id); });
    ZRCCssElement* element = GetEditableElement(id);
    if (!element) {
        return false;
    }
    // The fill is set twice, by id through the service and on the element object. The hint waits
    // for both, so a view that repaints on it reads the new colour and pattern from either place.
    m_writeInterface->SetElementFill(id, colour, pattern);
    element->SetFillColor(colour);
    element->SetFillPattern(pattern);
    SendHint(HintFillChanged, {id});
    return true;
}

bool ZRCCdsDoc::SetMediaFileName(long id, const QString& path)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change media file of ") + QuotedName(id); });
    ZRCCssElement* element = GetEditableElement(id);
    if (!element) {
        return false;
    }
    // The path is stored as given, and an empty one is passed on as an empty string. No automatic
    // check follows, unlike after a change of name or code.
    element->SetMediaFileName(path.toStdWString());
    SendHint(HintMediaFileChanged, {id});
    return true;
}

bool ZRCCdsDoc::SetPicture(long id, const QString& path)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change picture of ") + QuotedName(id); });
    ZRCCssElement* element = GetEditableElement(id);
    if (!element) {
        return false;
    }
    element->SetPictureFileName(path.toStdWString());
    SendHint(HintPictureChanged, {id});
    return true;
}

bool ZRCCdsDoc::SetSoundFileName(long id, const QString& path)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change sound of ") + QuotedName(id); });
    ZRCCssElement* element = GetEditableElement(id);
    if (!element) {
        return false;
    }
    element->SetSoundFileName(path.toStdWString());
    SendHint(HintSoundFileChanged, {id});
    return true;
}

bool ZRCCdsDoc::SetAlwaysAddComment(long id, bool addComment)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change comment setting of ") + QuotedName(id); });
    ZRCCssElement* element = GetEditableElement(id);
    if (!element) {
        return false;
    }
    element->SetAddComment(addComment);
    // The properties view does not listen to hints; it shows the new state only when told.
    if (ZRICdsPropertiesPanel* panel = PropertiesPanel()) {
        panel->ShowElement(id);
    }
    SendHint(HintAlwaysAddCommentChanged, {id});
    return true;
}

// Behaviors

bool ZRCCdsDoc::SetBehaviorState(long id, bool state)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change event type of ") + QuotedName(id); });
    // Existence is asked of the read interface as a behavior, not as an element, so the id of
    // another kind of element should not get as far as the write.
    if (IsEditingLocked() || !m_readInterface->GetBehavior(id)) {
        return false;
    }
    m_writeInterface->SetBehaviorState(id, state);
    SendHint(HintBehaviorStateChanged, {id});
    RunAutomaticCheck(id);
    SendAspect(kAspectChanged);
    return true;
}

bool ZRCCdsDoc::SetBehaviorDefault(long id, bool isDefault)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change default of ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    // The flag is set on the behavior object itself, so the behavior has to come from the write
    // interface; the null test also covers an id that is no behavior.
    ZRCCssBehavior* behavior = m_writeInterface->GetBehavior(id);
    if (!behavior) {
        return false;
    }
    behavior->SetIsDefault(isDefault);
    SendHint(HintBehaviorDefaultChanged, {id});
    RunAutomaticCheck(id);
    SendAspect(kAspectChanged);
    return true;
}

bool ZRCCdsDoc::SetBehaviorStopCode(long id, const QString& code, bool)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change stop code of ") + QuotedName(id); });
    if (IsEditingLocked() || !m_readInterface->GetBehavior(id)) {
        return false;
    }
    m_writeInterface->SetBehaviorStopCode(id, code.toStdWString());
    SendHint(HintStopCodeChanged, {id});
    // Unlike for the start code, the caller cannot switch this check off.
    RunAutomaticCheck(id);
    SendAspect(kAspectChanged);
    RefreshProperties(id);
    return true;
}

bool ZRCCdsDoc::SetMutExclusiveBehTree(long id, bool mutExclusive)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change mutual exclusion of ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    const bool written = m_writeInterface->SetMutExclusiveBehTree(id, mutExclusive);
    RunAutomaticCheck(id);
    // This hint carries no element ids, so a receiver cannot tell from it which element changed.
    // The result returned is the service's own.
    SendHint(HintMutExclusiveBehTreeChanged);
    return written;
}

bool ZRCCdsDoc::SetExhaustive(long id, bool exhaustive)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change exhaustive flag of ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    // As with mutual exclusion, the id is not tested first: the check and the hint follow even
    // when the service reports false.
    const bool written = m_writeInterface->SetExhaustive(id, exhaustive);
    RunAutomaticCheck(id);
    SendHint(HintExhaustiveChanged);
    return written;
}

// Modifiers

bool ZRCCdsDoc::SetAttribNumeric(long id, bool numeric)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change number kind of ") + QuotedName(id); });
    if (IsEditingLocked() || !m_readInterface->GetAttribute(id)) {
        return false;
    }
    // Setting the kind the group already has counts as success and ends here, which spares the
    // write, the full check and the notices.
    if (m_readInterface->IsAttribNumeric(id) == numeric) {
        return true;
    }
    m_writeInterface->SetAttribNumeric(id, numeric);
    // The whole scheme is checked here, where the other setters check one element.
    RunAutomaticFullCheck();
    SendHint(HintAttribNumericChanged);
    SendAspect(kAspectChanged);
    return true;
}

bool ZRCCdsDoc::SetAttribPredefined(long id, bool predefined)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change value list of ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    const ZRCCssAttribute* attribute = m_readInterface->GetAttribute(id);
    if (!attribute) {
        return false;
    }
    // This early return matters for more than speed: past it, a change to free entry deletes the
    // group's values.
    if (attribute->IsPredefined() == predefined) {
        return true;
    }
    m_writeInterface->SetAttribPredefined(id, predefined);
    // The flag is written before the values go, and the check waits until they are gone, so it
    // sees the finished state. Both changes belong to the step opened above, so one Undo restores
    // them together. Switching to a predefined list creates no values.
    if (!predefined) {
        // A free-entry group holds no values.
        for (const long child : m_readInterface->GetChildIds(id)) {
            DeleteElement(child, false);
        }
    }
    RunAutomaticCheck(id);
    SendHint(HintAttribPredefinedChanged);
    return true;
}

bool ZRCCdsDoc::SetAttribRequired(long id, bool required)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change required flag of ") + QuotedName(id); });
    if (IsEditingLocked() || !m_readInterface->GetAttribute(id)) {
        return false;
    }
    // No check follows this flag; the hint is the only notice sent.
    m_writeInterface->SetAttribRequired(id, required);
    SendHint(HintAttribRequiredChanged);
    return true;
}

bool ZRCCdsDoc::SetAttribMutExclusive(long id, bool mutExclusive)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change mutual exclusion of ") + QuotedName(id); });
    if (IsEditingLocked() || !m_readInterface->GetAttribute(id)) {
        return false;
    }
    m_writeInterface->SetAttribMutExclusive(id, mutExclusive);
    RunAutomaticCheck(id);
    SendHint(HintAttribMutExclusiveChanged);
    return true;
}

bool ZRCCdsDoc::SetAttribRangeFrom(long id, float value)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change range of ") + QuotedName(id); });
    if (IsEditingLocked() || !m_readInterface->GetAttribute(id)) {
        return false;
    }
    // The lower bound is not compared with the upper one here. Moving a range from 0 to 10 up to
    // 20 to 30 may pass through 20 to 10, and refusing that would make the order of the two edits
    // matter.
    m_writeInterface->SetAttribRangeFrom(id, value);
    // The bounds decide whether the group's range is sound: its error must not outlive the edit.
    RunAutomaticCheck(id);
    SendHint(HintAttribRangeFromChanged);
    return true;
}

bool ZRCCdsDoc::SetAttribRangeTo(long id, float value)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change range of ") + QuotedName(id); });
    if (IsEditingLocked() || !m_readInterface->GetAttribute(id)) {
        return false;
    }
    // As with the lower bound, the value is passed on without a comparison, so the bounds can be
    // edited in either order.
    m_writeInterface->SetAttribRangeTo(id, value);
    // The bounds decide whether the group's range is sound: its error must not outlive the edit.
    RunAutomaticCheck(id);
    SendHint(HintAttribRangeToChanged);
    return true;
}

bool ZRCCdsDoc::SetAttribPrecision(long id, long precision)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Change precision of ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    ZRCCssAttribute* attribute = m_writeInterface->GetAttribute(id);
    if (!attribute) {
        return false;
    }
    // The precision is set on the attribute and through the service; the check comes after both,
    // so it meets one value wherever it reads.
    attribute->SetPrecision(precision);
    m_writeInterface->SetAttribPrecision(id, precision);
    RunAutomaticCheck(id);
    SendHint(HintAttribPrecisionChanged);
    return true;
}

bool ZRCCdsDoc::SetAttributeName(long id, const QString& name)
{
    const ZRCCdsUndoStep step(
        *this, QStringLiteral("Rename ") +
                   (name.isEmpty() ? QuotedName(id) : QLatin1Char('\'') + name + QLatin1Char('\'')));
    if (IsEditingLocked()) {
        return false;
    }
    // Anything but a value of a numeric group takes the general rename, where an empty name
    // becomes the fallback name. The step opened there lies inside this one.
    if (!m_readInterface->IsNumericAttribValue(id)) {
        return SetElementName(id, name, true);
    }
    const std::wstring text = name.toStdWString();
    // An empty name is an error here, with no fallback. The test comes before the write, so a
    // refused name leaves both the old number and its code in place.
    if (!IsNumericValueName(text)) {
        ReportError(kErrorNotANumber, {}, ZRC_FWEMS_HERE);
        return false;
    }
    // The new name must be stored before the start code is generated, because the code is made to
    // follow the number.
    m_writeInterface->SetElementName(id, text);
    // The code followed the old number; the new one gets its own.
    GenerateStartCode(id, true, true);
    SendHint(HintElementNameChanged, {id});
    RunAutomaticCheck(id);
    SendAspect(kAspectChanged);
    return true;
}

// Display texts

QString ZRCCdsDoc::GetAttributeValueText(long id) const
{
    const ZRCCssAttribute* attribute = m_readInterface->GetAttribute(id);
    if (!attribute) {
        return {};
    }
    // A predefined group lists its values in child order: "low" and "high" give "low; high". A
    // child without an element is skipped and leaves no stray separator.
    if (attribute->IsPredefined() && m_readInterface->HasAttribValueList(id)) {
        QString text;
        for (const long child : m_readInterface->GetChildIds(id)) {
            const ZRCCssElement* value = m_readInterface->GetElement(child);
            if (!value) {
                continue;
            }
            if (!text.isEmpty()) {
                text += QStringLiteral("; ");
            }
            text += ToQString(value->GetName(true));
        }
        return text;
    }
    // A free-entry group has no value names to join, so its text comes from the attribute, and
    // only if the group is numeric.
    if (!attribute->IsPredefined() && m_readInterface->IsNumericAttribGroup(id)) {
        return ToQString(attribute->GetFreeItemsText());
    }
    // What remains, such as a free-entry group that is not numeric, gets an empty text, the same
    // answer as for an unknown id.
    return {};
}

// Groups and values are both of the modifier type, so both are listed, in the order of the element
// map. Without includeNumericValues the values of numeric groups drop out while the groups
// themselves stay.
QString ZRCCdsDoc::GetAllAttribNames(const QString& separator, bool includeNumericValues) const
{
    QString names;
    bool first = true;
    for (const auto& [id, element] : m_readInterface->GetElementMap()) {
        if (element->GetElemType() != Css::Modifier ||
            (!includeNumericValues && m_readInterface->IsNumericAttribValue(id))) {
            continue;
        }
        // The flag, not the length of the text, decides about the separator, so an element with an
        // empty name still keeps its place: "" and "A" joined by "," give ",A".
        if (!first) {
            names += separator;
        }
        first = false;
        names += ToQString(element->GetName(true));
    }
    return names;
}

QString ZRCCdsDoc::GetAllElementNames(Css::ZRCssElemType kind, const QString& separator,
                                      bool topLevelOnly) const
{
    QString names;
    bool first = true;
    for (const auto& [id, element] : m_readInterface->GetElementMap()) {
        // A parent id of -1 marks an element at the top level. With topLevelOnly set, a group at
        // the top is listed and the elements inside it are not.
        if (element->GetElemType() != kind || (topLevelOnly && m_readInterface->GetParentId(id) != -1)) {
            continue;
        }
        if (!first) {
            names += separator;
        }
        first = false;
        names += ToQString(element->GetName(true));
    }
    return names;
}
