/*
 * Turns a coding scheme into JSON text and back, refusing a document with one problem and its
 * place. Loading parses by events: SchemeSax hands elements and restrictions item by item to their
 * readers and builds the rest as a small tree. ReadDocument then checks header, elements, parent
 * tree and links in that order, since later checks index into what earlier ones have established.
 * Problems travel as Failure exceptions and become a CssFileError in FromString. Saving dumps the
 * header in one piece and appends the lists item by item, using the same key names as the reading
 * side.
 */
#include "CssSchemeFile.h"

#include "WideText.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "model/CssCodingScheme.h"
#include "model/CssSchemeData.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <type_traits>
#include <unordered_map>

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Ids and the element limits are bounded to 32 bits, so the casts to long and int after the range
// check lose nothing.
constexpr long long kMaxId = std::numeric_limits<std::int32_t>::max();

// Thrown inside this file only: the first problem found while reading.
struct Failure
{
    // A path of keys and list indexes such as "/elements/3/parent"; empty when the problem
    // concerns the document as a whole.
    std::string where;
    std::string message;
};

// Does not return, so callers go on without an else branch: Required may dereference its pointer
// after the null test, and ReadElement may use its element after the unknown kind.
[[noreturn]] void Fail(std::string where, std::string message)
{
    throw Failure{std::move(where), std::move(message)};
}

// The root has the empty path, so At("", "format") gives "/format" and At("/elements", 3) gives
// "/elements/3".
std::string At(const std::string& path, const std::string& key)
{
    return path + "/" + key;
}

std::string At(const std::string& path, std::size_t index)
{
    return path + "/" + std::to_string(index);
}

// These words go into saved files as well as into messages, so they have to stay equal to those
// ReadElement compares with.
const char* KindName(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        return "subject";
    case Css::Behavior:
        return "behavior";
    case Css::Modifier:
        return "modifier";
    default:
        return "element";
    }
}

std::string Utf8(const std::wstring& text)
{
    return WideText::ToUtf8(text);
}

// ---------------------------------------------------------------------------------------------------------
// Reading values

const Json* Member(const Json& object, const char* key)
{
    // A null pointer means the key is absent. A key that is present with the JSON value null gives
    // a pointer to that value, so the typed readers below refuse it instead of using their
    // fallback.
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json& Required(const Json& object, const char* key, const std::string& path)
{
    const Json* value = Member(object, key);
    if (value == nullptr) {
        Fail(At(path, key), "missing");
    }
    return *value;
}

// The optional readers share this pattern: an absent key gives the fallback, a value of the wrong
// type is a problem. Nothing is converted, so 1 is not accepted for true.
bool ReadBool(const Json& object, const char* key, const std::string& path, bool fallback)
{
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Fail(At(path, key), "expected true or false");
    }
    return value->get<bool>();
}

long long IntegerValue(const Json& value, const std::string& where, long long min, long long max)
{
    // The test is on how the number was written: 3 passes, while 3.0 was parsed as a
    // floating-point value and is refused.
    if (!value.is_number_integer()) {
        Fail(where, "expected a whole number");
    }
    // The parser holds non-negative numbers as unsigned 64-bit values. Without this test
    // 18446744073709551615 would turn into -1 in the conversion, which could lie within the limits
    // or give a misleading result.
    const bool tooLarge =
        value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    const long long number = tooLarge ? std::numeric_limits<long long>::max() : value.get<long long>();
    if (tooLarge || number < min || number > max) {
        // The message dumps the JSON value and not the converted number, so it shows what the
        // document holds even when the number was too large to convert.
        Fail(where, "out of range: " + value.dump() + " is not within " + std::to_string(min) + " to " +
                        std::to_string(max));
    }
    return number;
}

// The same for the value of path/key; the place is written out only for a problem.
long long IntegerValue(const Json& value, const std::string& path, const char* key, long long min,
                       long long max)
{
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const long long number = value.get<long long>();
        if (number >= min && number <= max) {
            return number;
        }
    }
    return IntegerValue(value, At(path, key), min, max);
}

long long ReadInteger(const Json& object, const char* key, const std::string& path, long long fallback,
                      long long min, long long max)
{
    const Json* value = Member(object, key);
    return value == nullptr ? fallback : IntegerValue(*value, path, key, min, max);
}

double ReadNumber(const Json& object, const char* key, const std::string& path, double fallback, double min,
                  double max)
{
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    // Whole numbers are welcome here too, so a width may be written as 1 or 1.0.
    if (!value->is_number()) {
        Fail(At(path, key), "expected a number");
    }
    const double number = value->get<double>();
    // The finiteness test is needed beside the limits because a NaN compares false with both of
    // them and would slip through.
    if (!std::isfinite(number) || number < min || number > max) {
        // Dumping the limits as JSON gives their short form, such as 1.0, where std::to_string
        // would write 1.000000.
        Fail(At(path, key), "out of range: " + value->dump() + " is not within " + Json(min).dump() + " to " +
                                Json(max).dump());
    }
    return number;
}

std::wstring ReadString(const Json& object, const char* key, const std::string& path,
                        const std::wstring& fallback = {})
{
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        Fail(At(path, key), "expected a text");
    }
    std::wstring text;
    // Conversion failure is reported at the key, so text that cannot be represented is not
    // shortened or replaced silently.
    if (!WideText::FromUtf8(value->get_ref<const std::string&>(), text)) {
        Fail(At(path, key), "the text is not valid UTF-8");
    }
    return text;
}

std::wstring ReadCode(const Json& object, const char* key, const std::string& path)
{
    std::wstring code = ReadString(object, key, path);
    // The length is counted in wide characters after conversion and not in bytes, so an "é" counts
    // once although it takes two bytes in UTF-8. The limit is the fixed maximum, independent of
    // the keyCodeLength that the document's own settings choose.
    if (code.size() > static_cast<std::size_t>(ZRCCodingSchemeSettings::kMaxKeyCodeLength)) {
        Fail(At(path, key), "a key code has at most " +
                                std::to_string(ZRCCodingSchemeSettings::kMaxKeyCodeLength) +
                                " characters, \"" + Utf8(code) + "\" has " + std::to_string(code.size()));
    }
    return code;
}

const Json* ReadObject(const Json& object, const char* key, const std::string& path)
{
    // Null is returned for an absent key, and callers use that to leave their defaults alone; the
    // returned pointer refers into the caller's JSON and lives as long as that does.
    const Json* value = Member(object, key);
    if (value != nullptr && !value->is_object()) {
        Fail(At(path, key), "expected an object");
    }
    return value;
}

const Json* ReadArray(const Json& object, const char* key, const std::string& path)
{
    const Json* value = Member(object, key);
    if (value != nullptr && !value->is_array()) {
        Fail(At(path, key), "expected a list");
    }
    return value;
}

// The "foreign" object of other programs' fields, kept as its compact text; empty when absent.
std::string ReadForeign(const Json& object, const std::string& path)
{
    const Json* value = ReadObject(object, "foreign", path);
    // The compact dump has its keys sorted, because this Json type stores objects in a sorted map.
    // Strict handling makes invalid UTF-8 throw a JSON exception, which FromString catches.
    return value == nullptr ? std::string() : value->dump(-1, ' ', false, Json::error_handler_t::strict);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" -> COLORREF 0x00BBGGRR.
std::uint32_t ReadColour(const Json& object, const char* key, const std::string& path, std::uint32_t fallback)
{
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    // A value that is no string becomes an empty text, which ParseColour refuses, so one message
    // covers a wrong type and a malformed text.
    const std::string text = value->is_string() ? value->get<std::string>() : std::string();
    std::uint32_t colour = 0;
    if (!CssSchemeFile::ParseColour(text, colour)) {
        Fail(At(path, key), "expected a colour like \"#FF8800\"");
    }
    return colour;
}

std::string ColourText(std::uint32_t colour)
{
    static const char* digits = "0123456789ABCDEF";
    // Swaps the lowest and the third byte and leaves the middle one: 0x000088FF becomes 0xFF8800,
    // written "#FF8800". ParseColour does the reverse. Bits above the third byte are dropped.
    const std::uint32_t rgb = ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
    std::string text = "#";
    // Six digits, highest first: a shift of 20 picks the first digit of red, a shift of 0 the last
    // digit of blue.
    for (int shift = 20; shift >= 0; shift -= 4) {
        text.push_back(digits[(rgb >> shift) & 0xFu]);
    }
    return text;
}

// The shortest decimal that reads back as the same float, so that 0.1f is written 0.1.
double FloatForJson(float value)
{
    // to_chars writes no terminator, so one is set behind the digits before strtod reads them. For
    // 0.1f the text is "0.1" and the result is the double 0.1; simply widening the float would put
    // 0.10000000149011612 into the file.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Reading the document

struct LoadedElement
{
    std::unique_ptr<ZRCCssElement> element;
    std::size_t index = 0; // in the list, for the place of a problem
    std::string fixed;     // "continuous", "instantaneous" or empty
    std::string Path() const { return At("/elements", index); }
};

// Builds one element and checks what the item shows by itself; whatever depends on other elements
// is left to CheckTree and ReadLinks. The sampling word is handed back through fixed, apart from
// the element, because CheckTree turns it into the group ids of the scheme data.
std::unique_ptr<ZRCCssElement> ReadElement(const Json& item, const std::string& path, std::string& fixed)
{
    if (!item.is_object()) {
        Fail(path, "expected an object");
    }
    const long id = static_cast<long>(IntegerValue(Required(item, "id", path), path, "id", 1, kMaxId));
    const Json& kindValue = Required(item, "kind", path);
    // A kind that is no string is kept as its JSON text for the comparison. The number 5 becomes
    // "5", matches none of the words and ends in the message for an unknown kind.
    const std::string kindText = kindValue.is_string() ? kindValue.get<std::string>() : kindValue.dump();
    std::unique_ptr<ZRCCssElement> element;
    if (kindText == "subject") {
        element = std::make_unique<ZRCCssElement>(id, Css::Subject);
    } else if (kindText == "behavior") {
        element = std::make_unique<ZRCCssBehavior>(id);
    } else if (kindText == "modifier") {
        element = std::make_unique<ZRCCssAttribute>(id);
    } else {
        Fail(At(path, "kind"),
             "unknown kind " + kindValue.dump() + " (expected subject, behavior or modifier)");
    }

    const Json* parent = Member(item, "parent");
    // A missing parent and an explicit null both mean the top level, held as -1. Real ids start at
    // 1, so the marker cannot collide with one, and a literal -1 in the document is refused by the
    // range.
    element->SetParentId(parent == nullptr || parent->is_null()
                             ? -1
                             : static_cast<long>(IntegerValue(*parent, path, "parent", 1, kMaxId)));
    // Fractions and gaps are accepted as a sort value. Saving does not write this number back but
    // numbers the siblings anew from 0.
    element->SetOrder(ReadNumber(item, "position", path, 0.0, -1e15, 1e15));
    element->SetName(ReadString(item, "name", path));
    element->SetLongName(ReadString(item, "longName", path));
    element->SetDescription(ReadString(item, "description", path));
    element->SetStartCode(ReadCode(item, "startCode", path));
    element->SetGroup(ReadBool(item, "group", path, false));
    // Without a "fill" object the element keeps the colour and pattern it was built with. With
    // one, a missing colour still keeps the element's own, but a missing pattern becomes -1.
    if (const Json* fill = ReadObject(item, "fill", path)) {
        const std::string fillPath = At(path, "fill");
        element->SetFillColor(ReadColour(*fill, "color", fillPath, element->GetFillColor()));
        element->SetFillPattern(static_cast<long>(ReadInteger(*fill, "pattern", fillPath, -1, -1, 5)));
    }
    element->SetPictureFileName(ReadString(item, "picture", path));
    element->SetSoundFileName(ReadString(item, "sound", path));
    element->SetMediaFileName(ReadString(item, "media", path));
    element->SetAddComment(ReadBool(item, "addComment", path, false));
    element->SetInactive(ReadBool(item, "inactive", path, false));
    element->SetScored(ReadBool(item, "scored", path, false));
    element->SetExpanded(ReadBool(item, "expanded", path, true));
    element->SetForeign(ReadForeign(item, path));

    fixed.clear();
    if (const Json* value = Member(item, "fixed")) {
        // An absent key leaves fixed empty, which marks an ordinary element. A present value that
        // is no string also gives an empty text, but here that is refused, so a null cannot pass
        // for absence.
        fixed = value->is_string() ? value->get<std::string>() : std::string();
        if (fixed != "continuous" && fixed != "instantaneous") {
            Fail(At(path, "fixed"), "expected \"continuous\" or \"instantaneous\"");
        }
    }

    // Keys that belong to another kind are not looked at, so a "stopCode" on a modifier passes
    // without effect. "mutuallyExclusive" is read for both kinds but goes to a different setter.
    if (auto* behavior = dynamic_cast<ZRCCssBehavior*>(element.get())) {
        // Where the fallback is the element's own value, the default is set by its constructor and
        // not here; changing that default changes how documents without the key are read.
        behavior->SetIsState(ReadBool(item, "state", path, behavior->GetIsState()));
        behavior->SetIsDefault(ReadBool(item, "default", path, false));
        behavior->SetStopCode(ReadCode(item, "stopCode", path));
        behavior->SetMutualExclusive(ReadBool(item, "mutuallyExclusive", path, false));
        behavior->SetExhaustive(ReadBool(item, "exhaustive", path, false));
    } else if (auto* attribute = dynamic_cast<ZRCCssAttribute*>(element.get())) {
        attribute->SetNumeric(ReadBool(item, "numeric", path, attribute->IsNumeric()));
        attribute->SetPredefined(ReadBool(item, "predefined", path, attribute->IsPredefined()));
        attribute->SetRequired(ReadBool(item, "required", path, attribute->IsRequired()));
        attribute->SetMutExclusive(ReadBool(item, "mutuallyExclusive", path, attribute->IsMutExclusive()));
        attribute->SetPrecision(static_cast<long>(ReadInteger(
            item, "precision", path, attribute->GetPrecision(), 0, ZRCCssAttribute::kMaxPrecision)));
        // The largest float is written as its shortest decimal, which lies just above it as a double.
        const double widest = FloatForJson(FLT_MAX);
        // The limit is the slightly larger double, so that a saved FLT_MAX is accepted again. The
        // clamp then brings it down to FLT_MAX, because converting a double beyond the float range
        // has no defined result.
        attribute->SetRangeFrom(static_cast<float>(
            std::clamp(ReadNumber(item, "rangeFrom", path, attribute->GetRangeFrom(), -widest, widest),
                       -double(FLT_MAX), double(FLT_MAX))));
        attribute->SetRangeTo(static_cast<float>(
            std::clamp(ReadNumber(item, "rangeTo", path, attribute->GetRangeTo(), -widest, widest),
                       -double(FLT_MAX), double(FLT_MAX))));
    }
    return element;
}

void ReadSettings(const Json& root, CssSchemeData& data)
{
    // The settings are optional as a whole and key by key: whatever is absent keeps the value that
    // data already holds, which is passed as the fallback.
    const Json* settings = ReadObject(root, "settings", "");
    if (settings == nullptr) {
        return;
    }
    const std::string path = "/settings";
    ZRCCodingSchemeSettings& s = data.settings;
    s.SetAutomaticCheck(ReadBool(*settings, "automaticCheck", path, s.GetAutomaticCheck()));
    s.SetCheckRVCompatibility(ReadBool(*settings, "checkCompatibility", path, s.GetCheckRVCompatibility()));
    // Zero is an accepted maximum. The upper bound keeps the value within an int.
    s.SetRVMaxAllowedElements(
        Css::Subject, static_cast<int>(ReadInteger(*settings, "maxSubjects", path,
                                                   s.GetRVMaxAllowedElements(Css::Subject), 0, kMaxId)));
    s.SetRVMaxAllowedElements(
        Css::Behavior, static_cast<int>(ReadInteger(*settings, "maxBehaviors", path,
                                                    s.GetRVMaxAllowedElements(Css::Behavior), 0, kMaxId)));
    s.SetRVMaxAllowedElements(
        Css::Modifier, static_cast<int>(ReadInteger(*settings, "maxModifiers", path,
                                                    s.GetRVMaxAllowedElements(Css::Modifier), 0, kMaxId)));
    s.SetKeyCodeLength(static_cast<int>(ReadInteger(*settings, "keyCodeLength", path, s.GetKeyCodeLength(), 1,
                                                    ZRCCodingSchemeSettings::kMaxKeyCodeLength)));
    s.SetCanDeleteScoredElements(ReadBool(*settings, "canDeleteScored", path, s.CanDeleteScoredElements()));
}

void ReadPanes(const Json& root, CssSchemeData& data)
{
    const Json* panes = ReadObject(root, "panes", "");
    if (panes == nullptr) {
        return;
    }
    // The position in this list is the index into the visible and width arrays. ToString has a
    // list in the same order, and both must change together or the panes swap their states.
    const char* names[3] = {"subjects", "behaviors", "modifiers"};
    for (int i = 0; i < 3; ++i) {
        if (const Json* pane = ReadObject(*panes, names[i], "/panes")) {
            const std::string path = At("/panes", names[i]);
            data.panes.visible[i] = ReadBool(*pane, "visible", path, data.panes.visible[i]);
            // The width is a share from 0 to 1 and not a number of pixels.
            data.panes.width[i] = ReadNumber(*pane, "width", path, data.panes.width[i], 0.0, 1.0);
        }
    }
    data.panes.propertiesExpanded =
        ReadBool(*panes, "propertiesExpanded", "/panes", data.panes.propertiesExpanded);
}

// Parents exist, have the child's kind and are groups; the fixed subject groups are there once each, at the
// top; other subjects are inside them; no parent chain runs in a circle.
void CheckTree(const std::vector<LoadedElement>& loaded, const std::unordered_map<long, std::size_t>& byId,
               CssSchemeData& data)
{
    // This pass has to come first: it proves that every parent id other than -1 is known. The
    // later passes use byId.at, whose exception for an unknown id is not among those FromString
    // catches.
    for (const LoadedElement& item : loaded) {
        const ZRCCssElement& element = *item.element;
        const long parent = element.GetParentId();
        if (parent == -1) {
            continue;
        }
        const auto found = byId.find(parent);
        if (found == byId.end()) {
            Fail(At(item.Path(), "parent"), "no element has the id " + std::to_string(parent));
        }
        // The index from byId can be used on loaded directly, because ReadDocument has already
        // thrown if an item was skipped, and without skipped items the two numberings agree.
        const ZRCCssElement& parentElement = *loaded[found->second].element;
        if (parentElement.GetElemType() != element.GetElemType()) {
            Fail(At(item.Path(), "parent"), "element " + std::to_string(parent) + " is a " +
                                                KindName(parentElement.GetElemType()) + ", not a " +
                                                KindName(element.GetElemType()));
        }
        if (!parentElement.IsGroup()) {
            Fail(At(item.Path(), "parent"), "element " + std::to_string(parent) + " is not a group");
        }
        // The casts rely on the kind comparison above: both elements are modifiers here, and
        // ReadElement builds those as ZRCCssAttribute. A numeric group takes numeric values and no
        // groups; a nominal group takes nominal values and groups of either sort.
        if (element.GetElemType() == Css::Modifier) {
            const bool numericGroup = static_cast<const ZRCCssAttribute&>(parentElement).IsNumeric();
            if (numericGroup && element.IsGroup()) {
                Fail(At(item.Path(), "parent"), "element " + std::to_string(parent) +
                                                    " is a numeric modifier group, which holds values only");
            }
            if (!element.IsGroup() &&
                static_cast<const ZRCCssAttribute&>(element).IsNumeric() != numericGroup) {
                Fail(At(item.Path(), "numeric"),
                     std::string("a value of a ") + (numericGroup ? "numeric" : "nominal") +
                         " modifier group must be " + (numericGroup ? "numeric" : "nominal") + " too");
            }
        }
    }
    for (const LoadedElement& item : loaded) {
        const ZRCCssElement& element = *item.element;
        if (item.fixed.empty()) {
            // Subjects other than the fixed groups need a parent. Behaviors and modifiers may
            // stand at the top level without one.
            if (element.GetElemType() == Css::Subject && element.GetParentId() == -1) {
                Fail(At(item.Path(), "parent"), "a subject must be inside one of the two sampling groups");
            }
            continue;
        }
        const bool instantaneous = item.fixed == "instantaneous";
        // The slot must hold -1 on entry. The first group of its sampling kind fills it, so
        // finding another value below means a second one, and a slot still at -1 after the passes
        // means the group is missing.
        long& slot = instantaneous ? data.instantaneousGroup : data.continuousGroup;
        if (element.GetElemType() != Css::Subject || !element.IsGroup() || element.GetParentId() != -1) {
            Fail(At(item.Path(), "fixed"), "a sampling group must be a subject group at the top level");
        }
        if (element.IsInactive()) {
            Fail(At(item.Path(), "inactive"), "a sampling group cannot be inactive");
        }
        if (slot != -1) {
            Fail(At(item.Path(), "fixed"), "a second sampling group for " + item.fixed + " sampling");
        }
        slot = element.GetID();
    }
    for (const LoadedElement& item : loaded) {
        const long parent = item.element->GetParentId();
        // Looking at the direct parent is enough: if no active element has an inactive parent,
        // then an active element has active groups all the way up. One step also cannot get caught
        // in a cycle, which has not been ruled out yet.
        if (!item.element->IsInactive() && parent != -1 && loaded[byId.at(parent)].element->IsInactive()) {
            Fail(At(item.Path(), "inactive"), "an element inside an inactive group must be inactive too");
        }
    }
    if (data.continuousGroup == -1) {
        Fail("/elements", "the sampling group for continuous sampling is missing");
    }
    if (data.instantaneousGroup == -1) {
        Fail("/elements", "the sampling group for instantaneous sampling is missing");
    }
    // Walk up from every element; a walk that meets itself is a cycle. Each element is walked once.
    std::vector<std::size_t> walk(loaded.size(), 0); // 0 not seen, else the number of the walk that saw it
    for (std::size_t start = 0; start < loaded.size(); ++start) {
        std::size_t current = start;
        while (walk[current] == 0) {
            // The number is start + 1 because 0 stands for not seen.
            walk[current] = start + 1;
            const long parent = loaded[current].element->GetParentId();
            if (parent == -1) {
                break;
            }
            current = byId.at(parent);
            // Say the elements at indexes 0, 1 and 2 have the parents 1, 2 and 0. The first walk
            // marks all three with 1, returns to index 0, finds its own number there and fails.
            // Meeting the number of an earlier walk instead ends the loop, since that walk already
            // got to the top, and so the total work stays linear.
            if (walk[current] == start + 1) {
                Fail(At(loaded[start].Path(), "parent"),
                     "the parents form a cycle through element " +
                         std::to_string(loaded[current].element->GetID()));
            }
        }
    }
}

// The items of the "restrictions" list, taken one at a time while the document is parsed: a scheme may hold
// millions of them, and as JSON objects they would take many times the memory of the pairs. An item of the
// usual form (an object whose "subject" and "behavior" are ids) is kept as its pair; any other item is kept
// as it stands, to be read and reported as before once the elements are known.
class RestrictionReader
{
public:
    // A new list starts (of a key given twice, the last list counts, as for every other key).
    void Start()
    {
        // Both lists are emptied together, because the indexes kept in m_others refer to positions
        // in m_links.
        m_links.clear();
        m_others.clear();
    }
    void Take(Json&& item)
    {
        if (const auto link = UsualLink(item)) {
            m_links.push_back(*link);
            return;
        }
        // The index has to be taken before the placeholder is added. For a usual, an odd and
        // another usual item the links become (4,9), (0,0), (4,10) and the odd one is kept with
        // index 1. Ids start at 1, so (0,0) is not a real pair, and ReadLinks overwrites it.
        m_others.emplace_back(m_links.size(), std::move(item));
        m_links.emplace_back(0, 0);
    }
    // An item given as the values of its "subject" and "behavior" alone; false (nothing taken) when they
    // are not both ids.
    bool TakeUsual(const Json& subject, const Json& behavior)
    {
        const auto first = Id(subject);
        const auto second = Id(behavior);
        if (!first || !second) {
            return false;
        }
        m_links.emplace_back(*first, *second);
        return true;
    }

    std::vector<std::pair<long, long>>& Links() { return m_links; }
    // The items not of the usual form with their index, ascending.
    std::vector<std::pair<std::size_t, Json>>& Others() { return m_others; }

private:
    // Accepts the same values as IntegerValue with the limits 1 and kMaxId but answers with
    // nothing instead of failing, since the place and the message are worked out later by
    // ReadLinks.
    static std::optional<long> Id(const Json& value)
    {
        if (!value.is_number_integer()) {
            return std::nullopt;
        }
        // Compared as unsigned first, so that a number above the signed range is rejected and does
        // not wrap to a negative or small one.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            return number >= 1 && number <= static_cast<std::uint64_t>(kMaxId)
                       ? std::optional<long>(static_cast<long>(number))
                       : std::nullopt;
        }
        const auto number = value.get<long long>();
        return number >= 1 && number <= kMaxId ? std::optional<long>(static_cast<long>(number))
                                               : std::nullopt;
    }
    static std::optional<long> Id(const Json& item, const char* key)
    {
        const auto found = item.find(key);
        return found == item.end() ? std::nullopt : Id(*found);
    }
    static std::optional<std::pair<long, long>> UsualLink(const Json& item)
    {
        if (!item.is_object()) {
            return std::nullopt;
        }
        // Further keys in the item do not matter here; they are dropped with it, and the full
        // reading in ReadLinks does not look at them either.
        const auto subject = Id(item, "subject");
        const auto behavior = Id(item, "behavior");
        if (!subject || !behavior) {
            return std::nullopt;
        }
        return std::make_pair(*subject, *behavior);
    }

    // Holds one entry per list item, so a position here is the index used in messages.
    std::vector<std::pair<long, long>> m_links;
    std::vector<std::pair<std::size_t, Json>> m_others;
};

// The index of the first link (in list order) that repeats an earlier one among the first count links.
std::optional<std::size_t> FirstRepeat(const std::vector<std::pair<long, long>>& links, std::size_t count)
{
    // The test finds the first neighbours that are not strictly ascending; reaching the end means
    // there are none, and then no pair can repeat. This settles a sorted list in one pass without
    // the index vector and the sort below.
    if (std::adjacent_find(links.begin(), links.begin() + static_cast<std::ptrdiff_t>(count),
                           [](const auto& a, const auto& b) { return !(a < b); }) ==
        links.begin() + static_cast<std::ptrdiff_t>(count)) {
        return std::nullopt; // strictly ascending, as this program writes them
    }
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    // Equal links come together, with the earlier index first. In a run of equals the entry after
    // another one is therefore a repeat and the first is the original.
    std::sort(order.begin(), order.end(), [&links](std::size_t a, std::size_t b) {
        return links[a] != links[b] ? links[a] < links[b] : a < b;
    });
    std::optional<std::size_t> first;
    for (std::size_t i = 1; i < count; ++i) {
        // The smallest repeating index wins, not the first in sorted order. For (5,9), (3,8),
        // (5,9), (3,8) the order is 1, 3, 0, 2; the repeats are 3 and 2, and the result is 2.
        if (links[order[i]] == links[order[i - 1]] && (!first || order[i] < *first)) {
            first = order[i];
        }
    }
    return first;
}

void ReadLinks(const Json& root, const std::unordered_map<long, std::size_t>& byId,
               const std::vector<LoadedElement>& loaded, RestrictionReader& restrictionItems,
               CssSchemeData& data)
{
    // Resolves an id to its element or fails at the key. The reference stays valid because loaded
    // is not changed while the links are read.
    const auto element = [&](const Json& item, const char* key,
                             const std::string& path) -> const ZRCCssElement& {
        const std::string where = At(path, key);
        const long id = static_cast<long>(IntegerValue(Required(item, key, path), where, 1, kMaxId));
        const auto found = byId.find(id);
        if (found == byId.end()) {
            Fail(where, "no element has the id " + std::to_string(id));
        }
        return *loaded[found->second].element;
    };
    const auto isNumericValue = [&](const ZRCCssElement& modifier) {
        if (modifier.IsGroup()) {
            return false;
        }
        const auto* attribute = static_cast<const ZRCCssAttribute*>(&modifier);
        // A value at the top level has the parent -1, which is not in the map, so its own flag
        // decides alone. The cast of the parent relies on CheckTree having proved that parent and
        // child are of one kind.
        const auto parent = byId.find(modifier.GetParentId());
        return attribute->IsNumeric() ||
               (parent != byId.end() &&
                static_cast<const ZRCCssAttribute&>(*loaded[parent->second].element).IsNumeric());
    };

    std::set<std::pair<long, long>> seen;
    if (const Json* connections = ReadArray(root, "connections", "")) {
        for (std::size_t i = 0; i < connections->size(); ++i) {
            const std::string path = At("/connections", i);
            const Json& item = (*connections)[i];
            if (!item.is_object()) {
                Fail(path, "expected an object");
            }
            const ZRCCssElement& behavior = element(item, "behavior", path);
            const ZRCCssElement& modifier = element(item, "modifier", path);
            if (behavior.GetElemType() != Css::Behavior) {
                Fail(At(path, "behavior"),
                     "element " + std::to_string(behavior.GetID()) + " is not a behavior");
            }
            // The kind is tested first, because isNumericValue casts to ZRCCssAttribute and may be
            // asked about modifiers alone.
            if (modifier.GetElemType() != Css::Modifier || isNumericValue(modifier)) {
                Fail(At(path, "modifier"), "element " + std::to_string(modifier.GetID()) +
                                               " is neither a modifier group nor a nominal modifier value");
            }
            if (!seen.emplace(behavior.GetID(), modifier.GetID()).second) {
                Fail(path, "the same connection is listed twice");
            }
            data.connections.emplace_back(behavior.GetID(), modifier.GetID());
            // Foreign fields are stored beside the list, under the pair itself, and just for the
            // connections that have some.
            if (std::string foreign = ReadForeign(item, path); !foreign.empty()) {
                data.connectionForeign.emplace(data.connections.back(), std::move(foreign));
            }
        }
    }
    // The tree tells only whether the key is present and holds a list. The items went to
    // restrictionItems during parsing, so that list is empty here and must not be used to count
    // them.
    if (ReadArray(root, "restrictions", "") == nullptr) {
        return;
    }
    // An item read in full, with the messages that name what is wrong with it.
    const auto read = [&](const Json& item, const std::string& path) {
        if (!item.is_object()) {
            Fail(path, "expected an object");
        }
        const ZRCCssElement& subject = element(item, "subject", path);
        const ZRCCssElement& behavior = element(item, "behavior", path);
        if (subject.GetElemType() != Css::Subject) {
            Fail(At(path, "subject"), "element " + std::to_string(subject.GetID()) + " is not a subject");
        }
        if (behavior.GetElemType() != Css::Behavior) {
            Fail(At(path, "behavior"), "element " + std::to_string(behavior.GetID()) + " is not a behavior");
        }
        return std::make_pair(subject.GetID(), behavior.GetID());
    };
    // Whether an element of the kind has the id (the usual items are checked without building texts).
    const auto isA = [&](long id, Css::ZRCssElemType kind) {
        const auto found = byId.find(id);
        return found != byId.end() && loaded[found->second].element->GetElemType() == kind;
    };
    std::vector<std::pair<long, long>>& links = restrictionItems.Links();
    auto others = restrictionItems.Others().begin();
    // Links of one subject usually stand together, so its lookup is skipped while the subject
    // stays the same. The value -1 matches no valid id and forces the lookup for the first usual
    // link.
    long lastSubject = -1;
    for (std::size_t i = 0; i < links.size(); ++i) {
        try {
            // The odd items are in ascending index order, so one iterator moving along with i
            // finds them all. The result replaces the placeholder before FirstRepeat can see it.
            if (others != restrictionItems.Others().end() && others->first == i) {
                links[i] = read(others->second, At("/restrictions", i));
                ++others;
            } else if ((links[i].first != lastSubject && !isA(links[i].first, Css::Subject)) ||
                       !isA(links[i].second, Css::Behavior)) {
                // Called for its exception: the checks above have failed, so reading the rebuilt
                // item runs into the same problem and words it. This keeps the building of paths
                // and messages out of the normal course.
                read(Json{{"subject", links[i].first}, {"behavior", links[i].second}},
                     At("/restrictions", i));
            }
            lastSubject = links[i].first;
        } catch (const Failure&) {
            // A repeat before this item is the first problem.
            if (const auto repeat = FirstRepeat(links, i)) {
                Fail(At("/restrictions", *repeat), "the same restriction is listed twice");
            }
            throw;
        }
    }
    if (const auto repeat = FirstRepeat(links, links.size())) {
        Fail(At("/restrictions", *repeat), "the same restriction is listed twice");
    }
    // The reader gives its list away here, so it must not be asked for the links afterwards.
    data.restrictions = std::move(links);
}

// The elements, read one at a time while the document is parsed, so that the whole list never stands in
// memory as JSON. The first problem is kept and reported in its turn, after the document's header.
class ElementReader
{
public:
    void Take(const Json& item)
    {
        const std::size_t index = m_loaded.size() + m_skipped;
        // One problem is reported per document, so the items after it are counted but not read.
        if (m_failure) {
            ++m_skipped;
            return;
        }
        try {
            LoadedElement loaded;
            loaded.index = index;
            loaded.element = ReadElement(item, loaded.Path(), loaded.fixed);
            const long id = loaded.element->GetID();
            // The map serves both as the test for a repeated id and as the index for the parent
            // and link checks.
            if (!m_byId.emplace(id, index).second) {
                Fail(At(loaded.Path(), "id"), "the id " + std::to_string(id) + " is used twice");
            }
            m_highest = std::max(m_highest, id);
            m_loaded.push_back(std::move(loaded));
        } catch (const Failure& failure) {
            // Kept instead of thrown because the parser may still be ahead of "format" and
            // "version". An unknown format should be reported as that, and not as a problem in
            // some element.
            m_failure = std::make_unique<Failure>(failure);
            ++m_skipped;
        }
    }

    void ThrowFirstProblem() const
    {
        if (m_failure) {
            throw *m_failure;
        }
    }

    std::vector<LoadedElement>& Loaded() { return m_loaded; }
    const std::unordered_map<long, std::size_t>& ById() const { return m_byId; }
    long Highest() const { return m_highest; }

private:
    std::vector<LoadedElement> m_loaded;
    // Element id to its index in m_loaded.
    std::unordered_map<long, std::size_t> m_byId;
    // Zero lies below the valid ids, so a document without elements puts no demand on nextId
    // beyond its own minimum of 1.
    long m_highest = 0;
    std::size_t m_skipped = 0;
    std::unique_ptr<Failure> m_failure;
};

// The document as nlohmann-json's parser reads it, through its SAX interface: every value is built in
// place, except that each item of the top-level "elements" and "restrictions" lists is built on its own,
// handed to its reader and dropped, so that those items never stand in the document twice.
class SchemeSax
{
public:
    SchemeSax(ElementReader& reader, RestrictionReader& restrictions)
        : m_reader(reader), m_restrictions(restrictions)
    {
    }

    Json& Root() { return m_root; }

    // Returning true tells the parser to go on. The handlers do not use false to stop; problems
    // leave as exceptions.
    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return Add(value); }
    bool string(Json::string_t& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool key(Json::string_t& key)
    {
        if (m_quick) {
            const int which = key == kLinkKeys[0] ? 0 : key == kLinkKeys[1] ? 1 : -1;
            // An id already kept means the key comes a second time. The item is then built as an
            // object, where the later value overwrites the earlier one, as for keys elsewhere.
            if (which >= 0 && m_quickIds[which].is_null()) {
                m_quickKey = which;
                return true;
            }
            Unquick();
        }
        Json& object = *m_stack.back();
        // Creates the entry and remembers where the next value belongs. The pointer is used before
        // another key can arrive: Add writes through it at once, and Open places the container
        // there before keys inside it move m_slot on.
        m_slot = &object[key];
        // With one open container the key belongs to the document itself. An "elements" key deeper
        // down, for instance inside "foreign", is an ordinary key.
        if (m_stack.size() == 1) {
            m_atList = key == "elements"       ? List::Elements
                       : key == "restrictions" ? List::Restrictions
                                               : List::None;
        }
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        // Thrown again under its concrete type, since throwing the base reference would cut the
        // object down to the base class. FromString needs the parse_error to get at the byte
        // position.
        if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&error)) {
            throw *syntax;
        }
        if (const auto* range = dynamic_cast<const Json::out_of_range*>(&error)) {
            throw *range;
        }
        throw Json::other_error::create(0, error.what(), nullptr);
    }

private:
    enum class List
    {
        None,
        Elements,
        Restrictions
    };

    // Which of the lists read item by item a value that starts now is an item of.
    List AtItemOf() const
    {
        // Two open containers are the document and one of its members, so a value starting now is
        // a direct item of that member. Values inside an item find a deeper stack and are placed
        // normally.
        if (m_stack.size() != 2) {
            return List::None;
        }
        return m_elementsList == m_stack.back()       ? List::Elements
               : m_restrictionsList == m_stack.back() ? List::Restrictions
                                                      : List::None;
    }
    void TakeItem(List list, Json&& item)
    {
        // An element is read at once and its JSON can go. An odd restriction is moved into its
        // reader, because checking it needs the finished set of elements.
        if (list == List::Elements) {
            m_reader.Take(item);
        } else {
            m_restrictions.Take(std::move(item));
        }
    }

    template <class Value> Json* Place(Value&& value)
    {
        if (m_stack.empty()) {
            m_root = Json(std::forward<Value>(value));
            return &m_root;
        }
        // The returned address goes onto the stack for containers. It stays valid while the
        // container is open, because its parent receives no further value until the container has
        // been closed.
        Json& top = *m_stack.back();
        if (top.is_array()) {
            top.emplace_back(std::forward<Value>(value));
            return &top.back();
        }
        *m_slot = Json(std::forward<Value>(value));
        return m_slot;
    }
    template <class Value> bool Add(Value&& value)
    {
        if (m_quick) {
            using Type = std::decay_t<Value>;
            // Just whole numbers can be kept as ids. Another type builds the item first, which
            // also points m_slot at the waiting key, and the value then takes the normal way
            // below.
            if constexpr (std::is_same_v<Type, Json::number_integer_t> ||
                          std::is_same_v<Type, Json::number_unsigned_t>) {
                if (m_quickKey >= 0) {
                    m_quickIds[m_quickKey] = value;
                    m_quickKey = -1;
                    return true;
                }
            }
            Unquick();
        }
        // Reached for a scalar standing directly in one of the two lists, as in "elements": [5].
        // It is passed on like an object, so the reader can refuse it with its index.
        if (const List list = AtItemOf(); list != List::None) {
            TakeItem(list, Json(std::forward<Value>(value)));
            return true;
        }
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(Json::value_t type)
    {
        if (const List list = AtItemOf(); list != List::None) {
            m_itemOf = list;
            // The item stands on the stack like a placed container, so its keys and values find it
            // as their parent, but it is not part of the document tree. m_item is a member, so its
            // address does not change.
            m_stack.push_back(&m_item);
            if (list == List::Restrictions && type == Json::value_t::object) {
                // The object is not created yet; from here on m_quickIds stands in for it until
                // Close takes the pair or Unquick builds it.
                m_quick = true;
                m_quickKey = -1;
                m_quickIds[0] = nullptr;
                m_quickIds[1] = nullptr;
                return true;
            }
            m_item = Json(type);
            return true;
        }
        if (m_quick) {
            Unquick();
        }
        // The key alone does not decide: an object under "elements" is placed as an ordinary
        // value, and ReadDocument then reports that a list was expected.
        const List list = m_stack.size() == 1 && type == Json::value_t::array ? m_atList : List::None;
        Json* placed = Place(Json(type));
        if (list == List::Elements) {
            m_elementsList = placed;
        } else if (list == List::Restrictions) {
            m_restrictionsList = placed;
            m_restrictions.Start();
        }
        m_stack.push_back(placed);
        return true;
    }
    bool Close()
    {
        Json* closed = m_stack.back();
        m_stack.pop_back();
        // The address tells the end of a list item from the end of a container within it or within
        // the document.
        if (closed == &m_item) {
            if (m_quick) {
                m_quick = false;
                // {"subject":4,"behavior":9} ends here as the pair (4,9). With 0 for the subject
                // both numbers are kept but 0 is no id, so the item is built after all and goes
                // the way of the odd ones. A missing key leads there too.
                if (!m_quickIds[0].is_null() && !m_quickIds[1].is_null() &&
                    m_restrictions.TakeUsual(m_quickIds[0], m_quickIds[1])) {
                    return true;
                }
                m_quick = true;
                Unquick();
            }
            TakeItem(m_itemOf, std::move(m_item));
            // The next item starts from a null value, and what is left of this one is released.
            m_item = Json();
        }
        return true;
    }

    // A restriction item is read without building it while it holds only the ids of its "subject" and
    // "behavior" (m_quick): the ids are kept as they come. Anything else in it (another key, a value that is
    // no whole number, a key given twice, a list or object) builds the item from what was kept, and it is
    // read on as any other item.
    static constexpr const char* kLinkKeys[2] = {"subject", "behavior"};
    void Unquick()
    {
        m_quick = false;
        m_item = Json::object();
        for (int i = 0; i < 2; ++i) {
            // Null marks an id that has not been read, so a key without a value so far is not
            // invented.
            if (!m_quickIds[i].is_null()) {
                m_item[kLinkKeys[i]] = m_quickIds[i];
            }
        }
        // A key was announced but its value is still to come. For {"subject":"x"} the key left
        // only m_quickKey at 0; when the text arrives, m_slot must point to the new "subject"
        // entry, because the caller writes the value there next.
        if (m_quickKey >= 0) {
            m_slot = &m_item[kLinkKeys[m_quickKey]];
        }
        m_quickKey = -1;
    }

    ElementReader& m_reader;
    RestrictionReader& m_restrictions;
    bool m_quick = false;
    int m_quickKey = -1; // the key whose value comes next: 0 subject, 1 behavior
    // Indexed like kLinkKeys; null until the id has come.
    Json m_quickIds[2];
    Json m_root;
    Json m_item;
    List m_itemOf = List::None;
    // The open containers, outermost first; the last one receives the next value.
    std::vector<Json*> m_stack;
    Json* m_slot = nullptr;
    // Set once the list has opened and compared by address, which holds because the list's place
    // within the document object does not move.
    Json* m_elementsList = nullptr;
    Json* m_restrictionsList = nullptr;
    List m_atList = List::None;
};

CssSchemeData ReadDocument(const Json& root, ElementReader& reader, RestrictionReader& restrictions)
{
    // Needed before the first lookup, so that a document such as [] gets this message and not one
    // about a missing "format".
    if (!root.is_object()) {
        Fail("", "the document is not a JSON object");
    }
    const Json& format = Required(root, "format", "");
    if (!format.is_string() || format.get<std::string>() != CssSchemeFile::kFormatName) {
        Fail("/format",
             "unknown format " + format.dump() + " (expected \"" + CssSchemeFile::kFormatName + "\")");
    }
    const Json& versionValue = Required(root, "version", "");
    const long long version = IntegerValue(versionValue, "/version", 1, std::numeric_limits<int>::max());
    if (version != CssSchemeFile::kVersion) {
        Fail("/version", "version " + std::to_string(version) +
                             " is newer than this program reads (version " +
                             std::to_string(CssSchemeFile::kVersion) + ")");
    }

    CssSchemeData data;
    // The next id may be one past the largest id, for a scheme that already uses that one.
    data.nextId = static_cast<long>(IntegerValue(Required(root, "nextId", ""), "/nextId", 1, kMaxId + 1));
    ReadSettings(root, data);
    if (const Json* observation = ReadObject(root, "observation", "")) {
        data.samplingMethod = static_cast<int>(
            ReadInteger(*observation, "samplingMethod", "/observation", data.samplingMethod, 1, 3));
    }
    ReadPanes(root, data);
    data.foreign = ReadForeign(root, "");

    // Just presence and type are tested here. The list itself is empty, since its items went to
    // the reader.
    const Json& elements = Required(root, "elements", "");
    if (!elements.is_array()) {
        Fail("/elements", "expected a list");
    }
    // Stands after the header checks so that those problems are reported first, and before the
    // first use of the loaded elements: with a skipped item the ids and indexes in the reader
    // would be incomplete.
    reader.ThrowFirstProblem();
    std::vector<LoadedElement>& loaded = reader.Loaded();
    if (data.nextId <= reader.Highest()) {
        Fail("/nextId", "must be greater than every element id (the largest is " +
                            std::to_string(reader.Highest()) + ")");
    }
    // The order is required: ReadLinks casts a modifier's parent without testing its kind, which
    // CheckTree has settled.
    CheckTree(loaded, reader.ById(), data);
    ReadLinks(root, reader.ById(), loaded, restrictions, data);
    data.elements.reserve(loaded.size());
    // The elements move out last, because both checks above reach them through loaded; afterwards
    // its pointers are empty.
    for (LoadedElement& item : loaded) {
        data.elements.push_back(std::move(item.element));
    }
    return data;
}

CssFileError SyntaxError(const std::string& text, const Json::parse_error& error)
{
    // error.byte counts the bytes read up to and including the offending one.
    const std::size_t offending = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offending; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    int column = 1;
    for (std::size_t i = lineStart; i < offending; ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the column
        // counts characters, not bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
            ++column;
        }
    }
    std::string message = error.what();
    // The library's text starts with its own error name and position, which are reported
    // separately here. What follows the first ": " after "parse error" is kept, or the whole text
    // if that is not found.
    const std::size_t start = message.find(": ", message.find("parse error"));
    message = start == std::string::npos ? message : message.substr(start + 2);
    CssFileError result;
    result.message = message;
    result.line = line;
    result.column = column;
    result.where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Writing

// Stored foreign text as JSON; nothing for none (or for text that is no JSON object). Keys are written
// sorted, as reading gives them, so that a saved file reads back to the same text.
OrderedJson ForeignJson(const std::string& text)
{
    if (text.empty()) {
        return OrderedJson();
    }
    // With exceptions switched off, unreadable text gives a discarded value, which is no object
    // and so leads to the same empty result as a list or a number.
    const Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_object() ? OrderedJson(parsed) : OrderedJson();
}

// The ordered type writes the keys in the order of these assignments. A key added here needs its
// counterpart in ReadElement, which otherwise ignores it without a message. The position comes
// from the caller, as it depends on the siblings.
OrderedJson ElementJson(const CssCodingScheme& scheme, const ZRCCssElement& element, long position)
{
    OrderedJson item;
    item["id"] = element.GetID();
    item["kind"] = KindName(element.GetElemType());
    if (element.GetParentId() == -1) {
        // Written as an explicit null, which ReadElement takes for the top level; the internal -1
        // would be refused there.
        item["parent"] = nullptr;
    } else {
        item["parent"] = element.GetParentId();
    }
    item["position"] = position;
    // Puts back the word from which CheckTree finds the two sampling groups again; without it a
    // saved scheme could not be loaded.
    if (scheme.IsFixedGroup(element.GetID())) {
        item["fixed"] = element.GetID() == scheme.GetSubjectGroupId(Css::InstantaneousSampling)
                            ? "instantaneous"
                            : "continuous";
    }
    item["group"] = element.IsGroup();
    item["name"] = Utf8(element.GetName());
    item["longName"] = Utf8(element.GetLongName());
    item["description"] = Utf8(element.GetDescription());
    item["startCode"] = Utf8(element.GetStartCode());
    item["fill"] = {{"color", ColourText(element.GetFillColor())}, {"pattern", element.GetFillPattern()}};
    item["picture"] = Utf8(element.GetPictureFileName());
    item["sound"] = Utf8(element.GetSoundFileName());
    item["media"] = Utf8(element.GetMediaFileName());
    item["addComment"] = element.GetAddComment();
    item["inactive"] = element.IsInactive();
    item["scored"] = element.IsScored();
    item["expanded"] = element.GetExpanded();
    if (element.GetElemType() == Css::Behavior) {
        const auto& behavior = static_cast<const ZRCCssBehavior&>(element);
        item["state"] = behavior.GetIsState();
        item["default"] = behavior.GetIsDefault();
        item["stopCode"] = Utf8(behavior.GetStopCode());
        item["mutuallyExclusive"] = behavior.GetMutualExclusive();
        item["exhaustive"] = behavior.GetExhaustive();
    } else if (element.GetElemType() == Css::Modifier) {
        const auto& attribute = static_cast<const ZRCCssAttribute&>(element);
        item["numeric"] = attribute.IsNumeric();
        item["predefined"] = attribute.IsPredefined();
        item["required"] = attribute.IsRequired();
        item["mutuallyExclusive"] = attribute.IsMutExclusive();
        item["precision"] = attribute.GetPrecision();
        // Goes through the shortest decimal, so a range set to 0.1 reads as 0.1 in the file and
        // gives the same float when loaded.
        item["rangeFrom"] = FloatForJson(attribute.GetRangeFrom());
        item["rangeTo"] = FloatForJson(attribute.GetRangeTo());
    }
    if (OrderedJson foreign = ForeignJson(element.GetForeign()); !foreign.is_null()) {
        item["foreign"] = std::move(foreign);
    }
    return item;
}

} // namespace

std::string CssFileError::Text() const
{
    // A problem without a place is shown as "document: ...", one with a place as, for example,
    // "/nextId: missing".
    return (where.empty() ? std::string("document") : where) + ": " + message;
}

CssLoadResult CssSchemeFile::FromString(const std::string& text)
{
    CssLoadResult result;
    try {
        ElementReader reader;
        RestrictionReader restrictions;
        SchemeSax sax(reader, restrictions);
        // The result needs no test, because the handler turns parse errors into exceptions and
        // does not stop the parser otherwise.
        Json::sax_parse(text, &sax);
        // Assigned last, so with an error caught below the scheme keeps the state that
        // CssLoadResult starts with.
        result.scheme = CssCodingScheme::FromData(ReadDocument(sax.Root(), reader, restrictions));
    } catch (const Json::parse_error& error) {
        result.error = SyntaxError(text, error);
    } catch (const Failure& failure) {
        result.error.where = failure.where;
        result.error.message = failure.message;
    } catch (const Json::exception& error) {
        // Has to come after the parse_error handler, which catches a derived type. It takes the
        // other errors of the library, such as a number too large to hold, for which no place is
        // known.
        result.error.message = error.what();
    }
    return result;
}

CssLoadResult CssSchemeFile::Load(const std::filesystem::path& path)
{
    std::string text;
    std::string error;
    if (!CssAtomicFile::Read(path, text, error)) {
        CssLoadResult result;
        result.error.message = error;
        // The file could not be read, so there is no place inside a document and the path is named
        // instead.
        result.error.where = path.string();
        return result;
    }
    return FromString(text);
}

bool CssSchemeFile::ParseColour(const std::string& text, std::uint32_t& colour)
{
    if (text.size() != 7 || text[0] != '#') {
        return false;
    }
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        // Upper and lower case digits are both accepted, while ColourText writes upper case.
        const int digit = HexDigit(text[i]);
        if (digit < 0) {
            return false;
        }
        rgb = (rgb << 4) | static_cast<std::uint32_t>(digit);
    }
    // "#FF8800" gives 0xFF8800 and from it 0x000088FF: red moves to the lowest byte and blue to
    // the third. The output is assigned here alone, so a refused text leaves the caller's value
    // untouched.
    colour = ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
    return true;
}

std::string CssSchemeFile::ToString(const CssCodingScheme& scheme)
{
    // Positions among siblings, 0, 1, ...
    std::unordered_map<long, long> positions;
    // Worked out for the whole scheme beforehand, because the elements are written in the order of
    // the element map and not sibling by sibling.
    positions.reserve(scheme.GetElementMap().size());
    Css::OrderedIdMap top;
    for (auto kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        scheme.GetTopLevelElements(kind, top, true);
        for (const auto& [position, id] : top) {
            positions[id] = position;
        }
    }
    for (const auto& [id, element] : scheme.GetElementMap()) {
        if (element->IsGroup()) {
            // The children are numbered in the order in which the scheme returns them, starting at
            // 0 in each group.
            long position = 0;
            for (long child : scheme.GetChildIds(id)) {
                positions[child] = position++;
            }
        }
    }

    const ZRCCodingSchemeSettings& settings = scheme.GetSettings();
    const CssPaneState& panes = scheme.GetPaneState();
    OrderedJson root;
    root["format"] = kFormatName;
    root["version"] = kVersion;
    root["nextId"] = scheme.PeekNextId();
    root["settings"] = {
        {"automaticCheck", settings.GetAutomaticCheck()},
        {"checkCompatibility", settings.GetCheckRVCompatibility()},
        {"maxSubjects", settings.GetRVMaxAllowedElements(Css::Subject)},
        {"maxBehaviors", settings.GetRVMaxAllowedElements(Css::Behavior)},
        {"maxModifiers", settings.GetRVMaxAllowedElements(Css::Modifier)},
        {"keyCodeLength", settings.GetKeyCodeLength()},
        {"canDeleteScored", settings.CanDeleteScoredElements()},
    };
    root["observation"] = {{"samplingMethod", scheme.GetSamplingMethod()}};
    // Must keep the order used in ReadPanes, as the index selects the pane state.
    const char* paneNames[3] = {"subjects", "behaviors", "modifiers"};
    OrderedJson paneJson;
    for (int i = 0; i < 3; ++i) {
        paneJson[paneNames[i]] = {{"visible", panes.visible[i]}, {"width", panes.width[i]}};
    }
    paneJson["propertiesExpanded"] = panes.propertiesExpanded;
    root["panes"] = paneJson;
    if (OrderedJson foreign = ForeignJson(scheme.GetForeign()); !foreign.is_null()) {
        root["foreign"] = std::move(foreign);
    }

    // The lists are written element by element, so that the document never stands in memory as JSON;
    // the layout is that of dump(2) on the whole document.
    std::string text = root.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
    // Takes off the end of the header object so that the lists can follow as further members; the
    // closing brace is put back at the very end.
    text.erase(text.size() - 2); // "\n}"
    const auto appendList = [&text](const char* key, auto&& forEach) {
        // The leading comma is right for the first list too, since the header before it is not
        // empty.
        text += ",\n  \"";
        text += key;
        text += "\": [";
        bool first = true;
        forEach([&](const OrderedJson& item) {
            text += first ? "\n    " : ",\n    ";
            first = false;
            for (char c : item.dump(2, ' ', false, OrderedJson::error_handler_t::replace)) {
                text += c;
                // An item is dumped as if it stood alone, but lies two levels deep, so its lines
                // after the first get four more spaces. Line breaks inside texts are escaped in
                // JSON, so a real one here belongs to the layout.
                if (c == '\n') {
                    text += "    ";
                }
            }
        });
        // An empty list closes on the same line as "[]", as dump(2) writes it.
        text += first ? "]" : "\n  ]";
    };
    appendList("elements", [&](const auto& write) {
        for (const auto& [id, element] : scheme.GetElementMap()) {
            write(ElementJson(scheme, *element, positions[id]));
        }
    });
    appendList("connections", [&](const auto& write) {
        for (const auto& [behavior, modifier] : scheme.GetAllConnections()) {
            OrderedJson item{{"behavior", behavior}, {"modifier", modifier}};
            if (OrderedJson foreign = ForeignJson(scheme.GetConnectionForeign(behavior, modifier));
                !foreign.is_null()) {
                item["foreign"] = std::move(foreign);
            }
            write(item);
        }
    });
    appendList("restrictions", [&](const auto& write) {
        for (const auto& [subject, behavior] : scheme.GetAllRestrictions()) {
            write(OrderedJson{{"subject", subject}, {"behavior", behavior}});
        }
    });
    text += "\n}\n";
    return text;
}

std::string CssSchemeFile::Save(const CssCodingScheme& scheme, const std::filesystem::path& path,
                                const CssAtomicFile::AfterTempWritten& afterTempWritten)
{
    // The text is finished before the file system is touched, so an exception while building it
    // leaves the old file as it was. The result is empty on success and the reason otherwise.
    return CssAtomicFile::Write(path, ToString(scheme), afterTempWritten);
}
