#include "CssElementSnapshot.h"

#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"

namespace {

std::size_t TextBytes(const std::wstring& text)
{
    // Short texts live inside the string object itself.
    return text.capacity() > 3 ? (text.capacity() + 1) * sizeof(wchar_t) : 0;
}

} // namespace

std::unique_ptr<CssElementSnapshot> CssElementSnapshot::Capture(const ZRCCssElement& element)
{
    auto snapshot = std::make_unique<CssElementSnapshot>();
    CssElementSnapshot& s = *snapshot;
    s.id = element.GetID();
    s.kind = element.GetElemType();
    s.parent = element.GetParentId();
    s.order = element.GetOrder();
    s.name = element.GetName();
    s.longName = element.GetLongName();
    s.description = element.GetDescription();
    s.startCode = element.GetStartCode();
    s.pictureFile = element.GetPictureFileName();
    s.soundFile = element.GetSoundFileName();
    s.mediaFile = element.GetMediaFileName();
    s.fillColor = element.GetFillColor();
    s.fillPattern = element.GetFillPattern();
    s.addComment = element.GetAddComment();
    s.group = element.IsGroup();
    s.inactive = element.IsInactive();
    s.scored = element.IsScored();
    s.expanded = element.GetExpanded();
    if (s.kind == Css::Behavior) {
        const auto& behavior = static_cast<const ZRCCssBehavior&>(element);
        s.stopCode = behavior.GetStopCode();
        s.state = behavior.GetIsState();
        s.isDefault = behavior.GetIsDefault();
        s.mutualExclusive = behavior.GetMutualExclusive();
        s.exhaustive = behavior.GetExhaustive();
    } else if (s.kind == Css::Modifier) {
        const auto& attribute = static_cast<const ZRCCssAttribute&>(element);
        s.numeric = attribute.IsNumeric();
        s.predefined = attribute.IsPredefined();
        s.required = attribute.IsRequired();
        s.attribMutExclusive = attribute.IsMutExclusive();
        s.precision = attribute.GetPrecision();
        s.rangeFrom = attribute.GetRangeFrom();
        s.rangeTo = attribute.GetRangeTo();
    }
    return snapshot;
}

void CssElementSnapshot::ApplyFields(ZRCCssElement& e) const
{
    // Structure first: the group flag decides what the other fields mean to the scheme's indexes.
    if (e.IsGroup() != group) {
        e.SetGroup(group);
    }
    if (e.IsInactive() != inactive) {
        e.SetInactive(inactive);
    }
    if (e.GetName() != name) {
        e.SetName(name);
    }
    if (e.GetLongName() != longName) {
        e.SetLongName(longName);
    }
    if (e.GetDescription() != description) {
        e.SetDescription(description);
    }
    if (e.GetStartCode() != startCode) {
        e.SetStartCode(startCode);
    }
    if (e.GetPictureFileName() != pictureFile) {
        e.SetPictureFileName(pictureFile);
    }
    if (e.GetSoundFileName() != soundFile) {
        e.SetSoundFileName(soundFile);
    }
    if (e.GetMediaFileName() != mediaFile) {
        e.SetMediaFileName(mediaFile);
    }
    if (e.GetFillColor() != fillColor) {
        e.SetFillColor(fillColor);
    }
    if (e.GetFillPattern() != fillPattern) {
        e.SetFillPattern(fillPattern);
    }
    if (e.GetAddComment() != addComment) {
        e.SetAddComment(addComment);
    }
    if (e.IsScored() != scored) {
        e.SetScored(scored);
    }
    if (kind == Css::Behavior) {
        auto& b = static_cast<ZRCCssBehavior&>(e);
        if (b.GetIsState() != state) {
            b.SetIsState(state);
        }
        if (b.GetStopCode() != stopCode) {
            b.SetStopCode(stopCode);
        }
        if (b.GetIsDefault() != isDefault) {
            b.SetIsDefault(isDefault);
        }
        if (b.GetMutualExclusive() != mutualExclusive) {
            b.SetMutualExclusive(mutualExclusive);
        }
        if (b.GetExhaustive() != exhaustive) {
            b.SetExhaustive(exhaustive);
        }
    } else if (kind == Css::Modifier) {
        auto& a = static_cast<ZRCCssAttribute&>(e);
        if (a.IsNumeric() != numeric) {
            a.SetNumeric(numeric);
        }
        if (a.IsPredefined() != predefined) {
            a.SetPredefined(predefined);
        }
        if (a.IsRequired() != required) {
            a.SetRequired(required);
        }
        if (a.IsMutExclusive() != attribMutExclusive) {
            a.SetMutExclusive(attribMutExclusive);
        }
        if (a.GetPrecision() != precision) {
            a.SetPrecision(precision);
        }
        // Compared bitwise, so that a value is put back exactly.
        if (!(a.GetRangeFrom() == rangeFrom)) {
            a.SetRangeFrom(rangeFrom);
        }
        if (!(a.GetRangeTo() == rangeTo)) {
            a.SetRangeTo(rangeTo);
        }
    }
}

std::unique_ptr<ZRCCssElement> CssElementSnapshot::Make() const
{
    std::unique_ptr<ZRCCssElement> element;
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
    ApplyFields(*element);
    element->SetExpanded(expanded);
    element->SetParentId(parent);
    element->SetOrder(order);
    return element;
}

std::size_t CssElementSnapshot::Bytes() const
{
    return sizeof(CssElementSnapshot) + TextBytes(name) + TextBytes(longName) + TextBytes(description) +
           TextBytes(startCode) + TextBytes(stopCode) + TextBytes(pictureFile) + TextBytes(soundFile) +
           TextBytes(mediaFile);
}
