/*
 * Turns the properties of one coding scheme element into a flat JSON object and writes such an
 * object back onto an element. Of and Apply share their keys, so a key added to one needs its
 * counterpart in the other. Both handle a common set first, then one for behaviors or for
 * attributes, chosen by which lookup finds the id. Apply reads through Flag, String and Number,
 * which tell whether a usable value was there; a missing or mistyped key thus leaves the element
 * as it was.
 */
#include "CdiOwnFields.h"

#include "CdiSchemeBuilder.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "model/CssCodingScheme.h"

#include <cfloat>
#include <cmath>

namespace {

using Json = CdiOwnFields::Json;

std::string Text(const std::wstring& text)
{
    return CdiSchemeBuilder::Utf8(text);
}

// Only a real JSON boolean counts, so 1 or "true" gives false and out keeps its old value.
bool Flag(const Json& fields, const char* key, bool& out)
{
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_boolean()) {
        return false;
    }
    out = found->get<bool>();
    return true;
}

bool String(const Json& fields, const char* key, std::wstring& out)
{
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_string()) {
        return false;
    }
    out = CdiSchemeBuilder::Wide(found->get<std::string>());
    return true;
}

// Unlike in Flag and String, out may be overwritten even when the result is false: an infinite
// number is stored first and then refused. Callers must go by the result.
bool Number(const Json& fields, const char* key, double& out)
{
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_number()) {
        return false;
    }
    out = found->get<double>();
    return std::isfinite(out);
}

} // namespace

Json CdiOwnFields::Of(const CssCodingScheme& scheme, long id)
{
    const ZRCCssElement* element = scheme.GetElement(id);
    Json fields = Json::object();
    // An unknown id gives an empty object, not null; Apply accepts that and changes nothing.
    if (element == nullptr) {
        return fields;
    }
    fields["longName"] = Text(element->GetLongName());
    fields["description"] = Text(element->GetDescription());
    fields["startCode"] = Text(element->GetStartCode());
    fields["fillColor"] = element->GetFillColor();
    fields["fillPattern"] = element->GetFillPattern();
    fields["picture"] = Text(element->GetPictureFileName());
    fields["sound"] = Text(element->GetSoundFileName());
    fields["media"] = Text(element->GetMediaFileName());
    fields["addComment"] = element->GetAddComment();
    fields["inactive"] = element->IsInactive();
    fields["scored"] = element->IsScored();
    // An element that neither lookup finds keeps just the common keys above.
    if (const ZRCCssBehavior* behavior = scheme.GetBehavior(id)) {
        fields["state"] = behavior->GetIsState();
        fields["default"] = behavior->GetIsDefault();
        fields["stopCode"] = Text(behavior->GetStopCode());
        fields["mutuallyExclusive"] = behavior->GetMutualExclusive();
        fields["exhaustive"] = behavior->GetExhaustive();
    } else if (const ZRCCssAttribute* attribute = scheme.GetAttribute(id)) {
        fields["numeric"] = attribute->IsNumeric();
        fields["predefined"] = attribute->IsPredefined();
        fields["required"] = attribute->IsRequired();
        fields["mutuallyExclusive"] = attribute->IsMutExclusive();
        fields["precision"] = attribute->GetPrecision();
        fields["rangeFrom"] = attribute->GetRangeFrom();
        fields["rangeTo"] = attribute->GetRangeTo();
    }
    return fields;
}

void CdiOwnFields::Apply(CssCodingScheme& scheme, long id, const Json& fields)
{
    ZRCCssElement* element = scheme.GetElement(id);
    if (element == nullptr || !fields.is_object()) {
        return;
    }
    // Scratch values shared by the reads below. Each is used just after its helper returned true,
    // so a value left over from an earlier key never reaches a setter.
    std::wstring text;
    bool flag = false;
    double number = 0.0;
    if (String(fields, "longName", text)) {
        element->SetLongName(text);
    }
    if (String(fields, "description", text)) {
        scheme.SetElementDescription(id, text);
    }
    if (String(fields, "startCode", text)) {
        scheme.SetElementStartCode(id, text);
    }
    // SetElementFill takes colour and pattern together, so a half that is missing or out of range
    // is filled in from the element. With fillColor 255 and fillPattern 9, hasPattern is false
    // because 9 is above 5, and 255 is set along with the present pattern.
    double colour = element->GetFillColor();
    double pattern = element->GetFillPattern();
    const bool hasColour = Number(fields, "fillColor", colour) && colour >= 0 && colour <= 0xFFFFFF;
    const bool hasPattern = Number(fields, "fillPattern", pattern) && pattern >= -1 && pattern <= 5;
    if (hasColour || hasPattern) {
        scheme.SetElementFill(id, hasColour ? static_cast<std::uint32_t>(colour) : element->GetFillColor(),
                              hasPattern ? static_cast<long>(pattern) : element->GetFillPattern());
    }
    if (String(fields, "picture", text)) {
        element->SetPictureFileName(text);
    }
    if (String(fields, "sound", text)) {
        element->SetSoundFileName(text);
    }
    if (String(fields, "media", text)) {
        element->SetMediaFileName(text);
    }
    if (Flag(fields, "addComment", flag)) {
        element->SetAddComment(flag);
    }
    if (scheme.GetBehavior(id) != nullptr) {
        if (Flag(fields, "state", flag)) {
            scheme.SetBehaviorState(id, flag);
        }
        if (Flag(fields, "default", flag)) {
            scheme.GetBehavior(id)->SetIsDefault(flag);
        }
        if (String(fields, "stopCode", text)) {
            scheme.SetBehaviorStopCode(id, text);
        }
        // Of writes this key for single behaviors as well, but it is applied to groups alone; the
        // same goes for "exhaustive".
        if (element->IsGroup() && Flag(fields, "mutuallyExclusive", flag)) {
            scheme.SetMutExclusiveBehTree(id, flag);
        }
        if (element->IsGroup() && Flag(fields, "exhaustive", flag)) {
            scheme.SetExhaustive(id, flag);
        }
    } else if (scheme.GetAttribute(id) != nullptr) {
        if (Flag(fields, "numeric", flag)) {
            scheme.SetAttribNumeric(id, flag);
        }
        if (Flag(fields, "predefined", flag)) {
            scheme.SetAttribPredefined(id, flag);
        }
        if (Flag(fields, "required", flag)) {
            scheme.SetAttribRequired(id, flag);
        }
        if (Flag(fields, "mutuallyExclusive", flag)) {
            scheme.SetAttribMutExclusive(id, flag);
        }
        // The range is checked before the cast, which drops any fraction: 2.7 becomes 2.
        if (Number(fields, "precision", number) && number >= 0 && number <= ZRCCssAttribute::kMaxPrecision) {
            scheme.SetAttribPrecision(id, static_cast<long>(number));
        }
        // C++ does not define the cast of a double beyond the float range, so a value such as
        // 1e300 is ignored.
        if (Number(fields, "rangeFrom", number) && std::fabs(number) <= FLT_MAX) {
            scheme.SetAttribRangeFrom(id, static_cast<float>(number));
        }
        if (Number(fields, "rangeTo", number) && std::fabs(number) <= FLT_MAX) {
            scheme.SetAttribRangeTo(id, static_cast<float>(number));
        }
    }
    if (Flag(fields, "inactive", flag)) {
        scheme.SetInactive(id, flag);
    }
    if (Flag(fields, "scored", flag)) {
        scheme.SetScored(id, flag);
    }
}
