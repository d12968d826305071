/*
 * Converts scheme elements to clipboard records and recreates records as new elements. Copying
 * only reads the scheme. Pasting runs in a fixed order: check each record alone, build the tree
 * the records form among themselves, find where its roots go, test the placement, and only then
 * create elements and their links. No element is created before the last refusal has been passed,
 * so a refused paste needs no rollback. The working vectors (parentOf, childrenOf, height,
 * created) are all indexed by a record's position in the input, which lets the later steps join
 * them without further lookups.
 */
#include "CssClipboard.h"

#include "CssCodingScheme.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"

#include <bit>
#include <cmath>
#include <unordered_map>

namespace {

// An unknown id yields a default item instead of an error, so a list built from these items keeps
// one entry per id it was given.
ClipboardElementID IdOf(const CssCodingScheme& scheme, long id)
{
    const ZRCCssElement* element = scheme.GetElement(id);
    if (element == nullptr) {
        return {};
    }
    return {static_cast<std::int32_t>(element->GetElemType()), static_cast<std::int32_t>(id),
            element->GetName()};
}

// Appends to out without clearing it; in the copy below out is always a list of a fresh record, so
// it starts as that record left it.
void AddIds(const CssCodingScheme& scheme, const std::vector<long>& ids, std::vector<ClipboardElementID>& out)
{
    for (long id : ids) {
        out.push_back(IdOf(scheme, id));
    }
}

} // namespace

void CssClipboardCopy(const CssCodingScheme& scheme, const std::vector<long>& ids,
                      std::vector<CDSClipboardElement>& records)
{
    records.clear();
    std::vector<long> linked;
    for (long id : ids) {
        const ZRCCssElement* element = scheme.GetElement(id);
        if (element == nullptr) {
            // Unknown ids are skipped, so records can be shorter than ids and the two must not be
            // matched by position.
            continue;
        }
        CDSClipboardElement record;
        record.m_id = IdOf(scheme, id);
        // The parent is written even when it is not among the copied ids. Paste then finds no
        // record with that key and treats the record as a root.
        if (element->GetParentId() != -1) {
            record.m_parentId = IdOf(scheme, element->GetParentId());
        }
        record.m_longName = element->GetLongName();
        record.m_description = element->GetDescription();
        record.m_startCode = element->GetStartCode();
        record.m_pictureFile = element->GetPictureFileName();
        record.m_soundFile = element->GetSoundFileName();
        record.m_mediaFile = element->GetMediaFileName();
        // The colour is unsigned in the element and signed in the record. The cast keeps all 32
        // bits, and Paste casts them back the same way.
        record.m_fillColor = std::bit_cast<std::int32_t>(element->GetFillColor());
        record.m_fillPattern = static_cast<std::int32_t>(element->GetFillPattern());
        record.m_isGroup = element->IsGroup() ? 1 : 0;
        record.m_inactive = element->IsInactive() ? 1 : 0;
        record.m_alwaysAddComment = element->GetAddComment() ? 1 : 0;

        switch (element->GetElemType()) {
        case Css::Subject:
            // Kept for a subject pasted with no parent to go to: Paste uses it to choose between
            // the two fixed groups.
            record.m_subjectMembership = static_cast<std::uint8_t>(scheme.GetSubjectGroupMembership(id));
            scheme.GetRestrictions(linked, id);
            AddIds(scheme, linked, record.m_restrictions);
            break;
        case Css::Behavior: {
            const auto* behavior = static_cast<const ZRCCssBehavior*>(element);
            record.m_stopCode = behavior->GetStopCode();
            record.m_stateEvent = behavior->GetIsState() ? 1 : 0;
            record.m_default = behavior->GetIsDefault() ? 1 : 0;
            record.m_behaviorFlags = static_cast<std::uint8_t>(
                (behavior->GetMutualExclusive() ? CDSClipboardElement::MutuallyExclusive : 0) |
                (behavior->GetExhaustive() ? CDSClipboardElement::Exhaustive : 0));
            scheme.GetConnectedAttributes(linked, id, true, true);
            AddIds(scheme, linked, record.m_connections);
            scheme.GetRestrictions(linked, id);
            AddIds(scheme, linked, record.m_restrictions);
            break;
        }
        case Css::Modifier: {
            const auto* attribute = static_cast<const ZRCCssAttribute*>(element);
            record.m_precision = static_cast<std::int32_t>(attribute->GetPrecision());
            record.SetRangeFrom(attribute->GetRangeFrom());
            record.SetRangeTo(attribute->GetRangeTo());
            record.m_attributeFlags = static_cast<std::uint8_t>(
                (attribute->IsNumeric() ? CDSClipboardElement::Numeric : 0) |
                (attribute->IsPredefined() ? CDSClipboardElement::Predefined : 0) |
                (attribute->IsRequired() ? CDSClipboardElement::Required : 0) |
                (attribute->IsMutExclusive() ? CDSClipboardElement::AttribMutuallyExclusive : 0));
            // Links are written from whichever end is copied, so pasting a modifier can restore
            // its links just as pasting a behavior element can.
            AddIds(scheme, scheme.GetLinkedBehaviors(id), record.m_connections);
            break;
        }
        default:
            break;
        }
        records.push_back(std::move(record));
    }
}

// Tries the id first, because within the same scheme it picks the right element even among equal
// names. The kind and name must match too, since in another scheme the same number may belong to
// something unrelated.
long CssClipboardPaster::ResolveLink(const ClipboardElementID& item) const
{
    // The kind comes from clipboard data and indexes m_byName below, so a value outside the known
    // kinds has to stop here.
    if (!Css::IsElementKind(item.m_kind)) {
        return -1;
    }
    const auto kind = static_cast<Css::ZRCssElemType>(item.m_kind);
    const ZRCCssElement* same = m_scheme.GetElement(item.m_key);
    if (same != nullptr && same->GetElemType() == kind && same->GetName() == item.m_name) {
        return same->GetID();
    }
    const auto found = m_scheme.m_byName[kind].find(item.m_name);
    // Two or more elements with the name make the link ambiguous, and it is dropped rather than
    // tied to an arbitrary one.
    if (found != m_scheme.m_byName[kind].end() && found->second.size() == 1) {
        return *found->second.begin();
    }
    return -1;
}

bool CssClipboardPaster::Paste(std::vector<long>& newIds, const std::vector<CDSClipboardElement>& records,
                               long targetId, Css::ZRCssElemType kind)
{
    newIds.clear();
    m_refusal.clear();
    // Stores the reason and returns false, so that each check can refuse in a single return
    // statement.
    const auto refuse = [this](std::wstring why) {
        m_refusal = std::move(why);
        return false;
    };
    if (!Css::IsElementKind(kind)) {
        return refuse(L"Unknown element kind.");
    }
    if (records.empty()) {
        return refuse(L"Nothing to paste.");
    }

    // Keys and values.
    const std::size_t count = records.size();
    // Maps the key a record had in its source scheme to its position in records; parent references
    // are resolved through it.
    std::unordered_map<std::int32_t, std::size_t> byKey;
    for (std::size_t i = 0; i < count; ++i) {
        const CDSClipboardElement& record = records[i];
        if (record.m_id.m_kind != kind) {
            return refuse(L"A record holds another kind of element than the pane.");
        }
        // emplace reports false when the key is already present, which catches duplicates.
        // Requiring a positive key also keeps own keys apart from -1, the mark for no parent.
        if (record.m_id.m_key <= 0 || !byKey.emplace(record.m_id.m_key, i).second) {
            return refuse(L"A record has a missing or repeated key.");
        }
        if (record.m_fillPattern < -1 || record.m_fillPattern > 5) {
            return refuse(L"A record has an unknown fill pattern.");
        }
        if (kind == Css::Modifier &&
            (record.m_precision < 0 || record.m_precision > ZRCCssAttribute::kMaxPrecision ||
             !std::isfinite(record.RangeFrom()) || !std::isfinite(record.RangeTo()))) {
            return refuse(L"A record has an impossible precision or range.");
        }
    }

    // Checked before anything is created, since running out of ids halfway would leave part of the
    // paste in the scheme.
    if (!m_scheme.IdsLeft(count)) {
        return refuse(L"The scheme has used up its element ids.");
    }

    // Tree of the records: parent index per record (-1 for the paste's top level).
    std::vector<long> parentOf(count, -1);
    std::vector<std::vector<std::size_t>> childrenOf(count);
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < count; ++i) {
        const ClipboardElementID& parent = records[i].m_parentId;
        // A parent key of -1 and a key that no record carries both make the record a root of the
        // paste.
        const auto found = parent.m_key == -1 ? byKey.end() : byKey.find(parent.m_key);
        if (found == byKey.end()) {
            roots.push_back(i);
            continue;
        }
        const CDSClipboardElement& parentRecord = records[found->second];
        // A parent kind of 0 counts as not stated and passes; any other value has to equal the
        // kind of the record it points to.
        if ((parent.m_kind != 0 && parent.m_kind != parentRecord.m_id.m_kind) ||
            parentRecord.m_isGroup == 0) {
            return refuse(L"A record's parent record is not a group of the same kind.");
        }
        parentOf[i] = static_cast<long>(found->second);
        childrenOf[found->second].push_back(i);
    }
    // Every record must hang from a root; records on a parent cycle never do.
    std::vector<long> height(count, 0);
    std::vector<std::size_t> preorder;
    preorder.reserve(count);
    {
        // Depth-first walk with an explicit stack. Roots and children are pushed in reverse so
        // that they pop in record order: with roots 0 and 2 and record 1 under 0, preorder becomes
        // 0, 1, 2.
        std::vector<std::size_t> pending(roots.rbegin(), roots.rend());
        while (!pending.empty()) {
            const std::size_t i = pending.back();
            pending.pop_back();
            preorder.push_back(i);
            for (auto child = childrenOf[i].rbegin(); child != childrenOf[i].rend(); ++child) {
                pending.push_back(*child);
            }
        }
    }
    if (preorder.size() != count) {
        return refuse(L"The records' parents form a cycle.");
    }
    // Going backwards through preorder meets children before their parents, so a height is final
    // when it is passed up. A single record has height 0, a group holding a group with one value
    // has 2.
    for (auto it = preorder.rbegin(); it != preorder.rend(); ++it) {
        if (parentOf[*it] != -1) {
            long& parentHeight = height[static_cast<std::size_t>(parentOf[*it])];
            parentHeight = std::max(parentHeight, height[*it] + 1);
        }
    }

    // Where the roots go.
    long anchor = -1;
    long targetParent = targetId;
    if (targetId != -1) {
        const ZRCCssElement* target = m_scheme.GetElement(targetId);
        if (target == nullptr || target->GetElemType() != kind) {
            return refuse(L"The paste target is not an element of the pane's kind.");
        }
        // A target that is not a group becomes the anchor the roots are inserted after, and its
        // parent receives them.
        if (!target->IsGroup()) {
            anchor = targetId;
            targetParent = target->GetParentId();
        }
    }
    // A subject root never lands at the top level itself: without a target parent, a nonzero
    // membership selects the second fixed group and zero the first.
    const auto rootParent = [&](std::size_t i) {
        if (kind == Css::Subject && targetParent == -1) {
            return m_scheme.m_fixedGroups[records[i].m_subjectMembership != 0 ? 1 : 0];
        }
        return targetParent;
    };

    // The tree rules, for the roots against the scheme and for the others against their parent record.
    for (std::size_t i : preorder) {
        const CDSClipboardElement& record = records[i];
        const bool group = record.m_isGroup != 0;
        if (parentOf[i] == -1) {
            const long parent = rootParent(i);
            const bool numericValue =
                kind == Css::Modifier && !group && m_scheme.IsNumericAttribGroup(parent);
            // Passing the height of the record's subtree lets one call per root cover the depth of
            // everything below it.
            std::wstring why = m_scheme.PlacementRefusal(kind, group, numericValue, parent, height[i]);
            if (!why.empty()) {
                return refuse(why);
            }
        } else if (kind == Css::Modifier) {
            const CDSClipboardElement& parent = records[static_cast<std::size_t>(parentOf[i])];
            // A numeric group record may hold plain values, and only when it is predefined.
            // Neither side is in the scheme yet, so the flags of the records decide.
            if ((parent.m_attributeFlags & CDSClipboardElement::Numeric) != 0 &&
                (group || (parent.m_attributeFlags & CDSClipboardElement::Predefined) == 0)) {
                return refuse(L"A numeric modifier group record holds records it cannot hold.");
            }
        }
    }

    // Create, parents before children, siblings in record order.
    std::vector<long> created(count, -1);
    // Moves along with each root placed. Pasting X and Y next to A gives A, X, Y; inserting both
    // directly after A would give A, Y, X.
    long previous = anchor;
    for (std::size_t i : preorder) {
        const CDSClipboardElement& record = records[i];
        // Preorder guarantees that the parent record's element exists by now, so created already
        // holds its id.
        const long parent =
            parentOf[i] == -1 ? rootParent(i) : created[static_cast<std::size_t>(parentOf[i])];
        ZRCCssElement* element =
            m_scheme.CreateElement(kind, parent, record.m_isGroup != 0, record.m_id.m_name);
        created[i] = element->GetID();
        if (parentOf[i] == -1 && anchor != -1) {
            // CreateElement has put the new element at the end of its list; this moves it next to
            // the anchor.
            m_scheme.m_order.InsertAfter(element->GetID(), CssCodingScheme::ListKey(kind, parent), previous);
            previous = element->GetID();
        }
        element->SetLongName(record.m_longName);
        element->SetDescription(record.m_description);
        element->SetStartCode(record.m_startCode.substr(0, ZRCCodingSchemeSettings::kMaxKeyCodeLength));
        element->SetPictureFileName(record.m_pictureFile);
        element->SetSoundFileName(record.m_soundFile);
        element->SetMediaFileName(record.m_mediaFile);
        element->SetFillColor(std::bit_cast<std::uint32_t>(record.m_fillColor));
        element->SetFillPattern(record.m_fillPattern);
        element->SetAddComment(record.m_alwaysAddComment != 0);
        // Called for true only. CreateElement has already made the element inactive under an
        // inactive parent, and setting it active again would make the scheme activate that parent
        // as well.
        if (record.m_inactive != 0) {
            element->SetInactive(true);
        }
        if (kind == Css::Behavior) {
            auto* behavior = static_cast<ZRCCssBehavior*>(element);
            behavior->SetIsState(record.m_stateEvent != 0);
            behavior->SetIsDefault(record.m_default != 0);
            behavior->SetStopCode(record.m_stopCode.substr(0, ZRCCodingSchemeSettings::kMaxKeyCodeLength));
            behavior->SetMutualExclusive((record.m_behaviorFlags & CDSClipboardElement::MutuallyExclusive) !=
                                         0);
            behavior->SetExhaustive((record.m_behaviorFlags & CDSClipboardElement::Exhaustive) != 0);
        } else if (kind == Css::Modifier) {
            auto* attribute = static_cast<ZRCCssAttribute*>(element);
            attribute->SetNumeric((record.m_attributeFlags & CDSClipboardElement::Numeric) != 0);
            attribute->SetPredefined((record.m_attributeFlags & CDSClipboardElement::Predefined) != 0);
            attribute->SetRequired((record.m_attributeFlags & CDSClipboardElement::Required) != 0);
            attribute->SetMutExclusive(
                (record.m_attributeFlags & CDSClipboardElement::AttribMutuallyExclusive) != 0);
            attribute->SetPrecision(record.m_precision);
            attribute->SetRangeFrom(record.RangeFrom());
            attribute->SetRangeTo(record.RangeTo());
        }
        m_scheme.FitToPlace(element->GetID());
    }

    // Links to elements of this scheme.
    for (std::size_t i = 0; i < count; ++i) {
        const long id = created[i];
        for (const ClipboardElementID& item : records[i].m_connections) {
            const long other = ResolveLink(item);
            // AddNewConnection takes the behavior element first and the modifier second, so the
            // arguments swap with the kind being pasted.
            if (other != -1 && kind == Css::Behavior) {
                m_scheme.AddNewConnection(id, other);
            } else if (other != -1) {
                m_scheme.AddNewConnection(other, id);
            }
        }
        for (const ClipboardElementID& item : records[i].m_restrictions) {
            const long other = ResolveLink(item);
            if (other != -1) {
                m_scheme.AddNewRestriction(id, other);
            }
        }
    }
    // created is indexed by record position, so the ids come out in record order although the
    // elements were made in preorder. Refusals return earlier and leave newIds empty.
    newIds = created;
    return true;
}
