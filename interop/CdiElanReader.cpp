/*
 * Turns an ELAN vocabulary, template or annotation document into a coding scheme: vocabularies
 * become groups, their entries elements, and the participants of tiers subjects. Read loads the
 * document and a .pfsx beside it and passes both to FromText. There ParseXml first collects a
 * Document, because the links between tiers, types, vocabularies and external files can be
 * resolved only once the whole text is read. CdiSchemeBuilder then builds the scheme from it.
 * Details without a place of their own in the scheme go into "elan" foreign blocks, and the report
 * tells what was kept that way or lost.
 */
#include "CdiElanReader.h"

#include "CdiForeign.h"
#include "CdiSchemeBuilder.h"
#include "file/CssAtomicFile.h"
#include "model/CssCodingScheme.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <set>

namespace {

using Json = nlohmann::ordered_json;
// 128 MiB, applied separately to the document, to each external .ecv and to the .pfsx.
constexpr std::uintmax_t kMaxBytes = 128u * 1024u * 1024u;

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// One wording of an entry or of a vocabulary's description. The language is empty when the XML
// names none. For a vocabulary's description the words are in text, and description stays empty.
struct Value
{
    std::string language;
    std::string text;
    std::string description;
};

// One choice of a vocabulary, with one Value per language. The id pairs with the vocabulary's id
// to look up the key code.
struct Entry
{
    std::string id;
    std::string extRef;
    std::vector<Value> values;
};

struct Vocabulary
{
    std::string id;
    std::string extRef;
    std::vector<Value> descriptions; // text in description
    std::vector<Entry> entries;
    bool external = false; // empty, pointing to an .ecv
};

// Everything ParseXml takes from one file, before any of it becomes part of a scheme. The same
// type holds an external .ecv, of which FromText uses only the vocabularies and languages.
struct Document
{
    std::string root;
    Json attributes = Json::object();
    Json languages = Json::array();
    std::map<std::string, Json> externalRefs; // EXT_REF_ID -> {TYPE, VALUE}
    std::vector<Vocabulary> vocabularies;
    std::vector<std::string> participants;
    std::set<std::string> dependentVocabularies; // of linguistic types of dependent tiers
    Json tiers = Json::array();                  // attributes of each TIER
    Json linguisticTypes = Json::array();        // attributes of each LINGUISTIC_TYPE
    Json constraints = Json::array();            // attributes of each CONSTRAINT
    std::size_t annotations = 0;
};

Json Attributes(const QXmlStreamReader& xml)
{
    Json attributes = Json::object();
    for (const auto& attribute : xml.attributes()) {
        // The qualified name keeps the prefix, so an attribute such as xsi:type stays distinct
        // from a plain type.
        attributes[Utf8(attribute.qualifiedName().toString())] = Utf8(attribute.value().toString());
    }
    return attributes;
}

// Goes through the XML once. Nested elements are attached to the latest vocabulary or entry
// through back(), so the result depends on document order; an entry or value with nothing before
// it to belong to is ignored. On false the document may be partly filled and must not be used.
bool ParseXml(const std::string& text, Document& document, std::string& error)
{
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    std::map<std::string, std::string> tierTypes; // linguistic type -> CV
    std::set<std::string> dependentTypes;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Refusing here, as soon as the DTD is met, means that no entity it declares is ever
        // expanded in the text that follows.
        if (token == QXmlStreamReader::DTD) {
            error = "the XML declares a DTD, which is refused";
            return false;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = xml.name().toString();
        const auto attr = [&](const char* key) {
            return Utf8(xml.attributes().value(QString::fromLatin1(key)).toString());
        };
        if (document.root.empty()) {
            document.root = Utf8(name);
            document.attributes = Attributes(xml);
            if (name != "CV_RESOURCE" && name != "ANNOTATION_DOCUMENT") {
                error = "not an ELAN file: the root element is " + Utf8(name);
                return false;
            }
        } else if (name == "LANGUAGE") {
            Json language = Json::object();
            for (const auto& attribute : xml.attributes()) {
                language[Utf8(attribute.name().toString())] = Utf8(attribute.value().toString());
            }
            document.languages.push_back(language);
        } else if (name == "CONTROLLED_VOCABULARY") {
            Vocabulary vocabulary;
            vocabulary.id = attr("CV_ID");
            vocabulary.extRef = attr("EXT_REF");
            // The description can be an attribute, which has no language, or come as DESCRIPTION
            // child elements, which can name one. Both end up in the same list.
            if (xml.attributes().hasAttribute(QStringLiteral("DESCRIPTION"))) {
                vocabulary.descriptions.push_back({"", attr("DESCRIPTION"), ""});
            }
            document.vocabularies.push_back(vocabulary);
        } else if (name == "DESCRIPTION" && !document.vocabularies.empty()) {
            // Attributes have to be read before readElementText, which moves the reader on to the
            // end tag, where they are gone. The same holds for CV_ENTRY and CVE_VALUE below.
            const std::string language = attr("LANG_REF");
            document.vocabularies.back().descriptions.push_back({language, Utf8(xml.readElementText()), ""});
        } else if ((name == "CV_ENTRY_ML" || name == "CV_ENTRY") && !document.vocabularies.empty()) {
            Entry entry;
            entry.id = attr("CVE_ID");
            entry.extRef = attr("EXT_REF");
            // A CV_ENTRY carries its single value as its own text. A CV_ENTRY_ML starts with no
            // values and gets them from the CVE_VALUE elements that follow.
            if (name == "CV_ENTRY") {
                const std::string description = attr("DESCRIPTION");
                entry.values.push_back({"", Utf8(xml.readElementText()), description});
            }
            document.vocabularies.back().entries.push_back(entry);
        } else if (name == "CVE_VALUE" && !document.vocabularies.empty() &&
                   !document.vocabularies.back().entries.empty()) {
            const std::string language = attr("LANG_REF");
            const std::string description = attr("DESCRIPTION");
            document.vocabularies.back().entries.back().values.push_back(
                {language, Utf8(xml.readElementText()), description});
        } else if (name == "EXTERNAL_REF") {
            document.externalRefs[attr("EXT_REF_ID")] = {{"TYPE", attr("TYPE")}, {"VALUE", attr("VALUE")}};
        } else if (name == "TIER") {
            document.tiers.push_back(Attributes(xml));
            const std::string participant = attr("PARTICIPANT");
            if (!participant.empty()) {
                document.participants.push_back(participant);
            }
            // A tier with a parent marks its linguistic type as dependent. The vocabulary is not
            // looked up yet, because the LINGUISTIC_TYPE that names it may come later in the file.
            if (!attr("PARENT_REF").empty()) {
                dependentTypes.insert(attr("LINGUISTIC_TYPE_REF"));
            }
        } else if (name == "ALIGNABLE_ANNOTATION" || name == "REF_ANNOTATION") {
            ++document.annotations;
        } else if (name == "CONSTRAINT") {
            document.constraints.push_back(Attributes(xml));
        } else if (name == "LINGUISTIC_TYPE") {
            document.linguisticTypes.push_back(Attributes(xml));
            tierTypes[attr("LINGUISTIC_TYPE_ID")] = attr("CONTROLLED_VOCABULARY_REF");
        }
    }
    if (xml.hasError()) {
        error = "line " + std::to_string(xml.lineNumber()) + ", column " +
                std::to_string(xml.columnNumber()) + ": " + Utf8(xml.errorString());
        return false;
    }
    if (document.root.empty()) {
        error = "not an ELAN file: no XML element";
        return false;
    }
    // Joins tier to type to vocabulary now that both ends are known. One dependent tier is enough
    // to mark a vocabulary, even if an independent tier uses the same type. A type that is not
    // declared, or has no vocabulary, yields an empty string and is passed over.
    for (const std::string& type : dependentTypes) {
        if (!tierTypes[type].empty()) {
            document.dependentVocabularies.insert(tierTypes[type]);
        }
    }
    for (Vocabulary& vocabulary : document.vocabularies) {
        // Can be decided only here, since the entries come after the start tag that holds EXT_REF.
        // A vocabulary with entries of its own is not external even if it has a reference.
        vocabulary.external = vocabulary.entries.empty() && !vocabulary.extRef.empty();
    }
    return true;
}

// KeyCode of each entry, by CV_ID and CVE_ID, from a .pfsx.
std::map<std::pair<std::string, std::string>, int> KeyCodes(const std::string& text)
{
    // The code sits in an Int inside a pref with the key "KeyCode", under three nested prefGroups:
    // "CV.ML.Prefs", then the vocabulary's id, then the entry's id. The stack of open groups gives
    // the last two as the map key. Empty text gives an empty map, and broken XML gives the codes
    // found before the error, so preferences cannot make an import fail.
    std::map<std::pair<std::string, std::string>, int> codes;
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    std::vector<std::string> groups;
    std::string pref;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            return {};
        }
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            const std::string key = Utf8(xml.attributes().value(QStringLiteral("key")).toString());
            if (name == "prefGroup") {
                groups.push_back(key);
            } else if (name == "pref") {
                pref = key;
            } else if (name == "Int" && pref == "KeyCode" && groups.size() >= 3 &&
                       groups[groups.size() - 3] == "CV.ML.Prefs") {
                codes[{groups[groups.size() - 2], groups.back()}] = xml.readElementText().toInt();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QStringLiteral("prefGroup") && !groups.empty()) {
                groups.pop_back();
            } else if (xml.name() == QStringLiteral("pref")) {
                // Forgetting the key here keeps an Int outside this pref from being taken for a
                // key code.
                pref.clear();
            }
        }
    }
    return codes;
}

// Falls back to the first value when none is in the wanted language, and gives null only for an
// empty list. The pointer refers into the given vector, so it is valid only while that vector is
// unchanged.
const Value* InLanguage(const std::vector<Value>& values, const std::string& language)
{
    for (const Value& value : values) {
        if (value.language == language) {
            return &value;
        }
    }
    return values.empty() ? nullptr : &values.front();
}

Json ValuesJson(const std::vector<Value>& values)
{
    Json list = Json::array();
    for (const Value& value : values) {
        list.push_back({{"lang", value.language}, {"text", value.text}, {"description", value.description}});
    }
    return list;
}

} // namespace

CdiImportResult CdiElanReader::FromText(const std::string& xml, const std::filesystem::path& folder,
                                        const std::string& preferences, const CdiImportOptions& options)
{
    CdiImportResult result;
    Document document;
    if (!ParseXml(xml, document, result.error)) {
        return result;
    }
    // External vocabularies: the .ecv they refer to, by a relative or file: path.
    for (Vocabulary& vocabulary : document.vocabularies) {
        // Each problem with an external file is reported as lost and the loop goes on: the
        // vocabulary then still becomes a group, just without entries, and the rest of the
        // document is imported.
        if (!vocabulary.external) {
            continue;
        }
        const std::string label = "vocabulary \"" + vocabulary.id + "\"";
        const auto ref = document.externalRefs.find(vocabulary.extRef);
        const std::string url =
            ref == document.externalRefs.end() ? std::string() : ref->second.value("VALUE", "");
        if (url.empty()) {
            result.report.Lost(label, "EXT_REF",
                               "the reference \"" + vocabulary.extRef + "\" is not in the file");
            continue;
        }
        // An address with any scheme but file: is reported and left alone, so an import makes no
        // network request.
        if (url.find("://") != std::string::npos && url.rfind("file:", 0) != 0) {
            result.report.Lost(label, "entries", "in " + url + ", which is not fetched");
            continue;
        }
        std::string local = url.rfind("file:", 0) == 0 ? url.substr(5) : url;
        while (local.rfind("//", 0) == 0) {
            local = local.substr(1);
        }
        std::filesystem::path path = local;
        if (path.is_relative()) {
            path = folder / path;
        }
        std::string text;
        std::string error;
        Document external;
        if (!CssAtomicFile::Read(path, text, error, kMaxBytes) || !ParseXml(text, external, error)) {
            result.report.Lost(label, "entries", path.string() + ": " + error);
            continue;
        }
        // Only the vocabulary with the same id is taken over. References inside the .ecv itself
        // are not followed, so files that point to each other cannot cause a loop.
        for (const Vocabulary& other : external.vocabularies) {
            if (other.id == vocabulary.id) {
                vocabulary.entries = other.entries;
                vocabulary.descriptions = other.descriptions;
            }
        }
        // Entries from the .ecv use its language ids, so a document that declares no languages
        // takes over the list of the first .ecv that was read.
        if (document.languages.empty()) {
            document.languages = external.languages;
        }
    }
    // The first declared language supplies the names and descriptions. With none declared this is
    // empty, which matches values that name no language.
    const std::string language =
        document.languages.empty() ? std::string() : document.languages[0].value("LANG_ID", std::string());
    const auto keyCodes = KeyCodes(preferences);

    CdiSchemeBuilder builder(result.report);
    CssCodingScheme& scheme = builder.Scheme();
    std::size_t done = 0;
    for (const Vocabulary& vocabulary : document.vocabularies) {
        // Asked before each vocabulary, so four of them report 0, 0.25, 0.5 and 0.75, and 1 is not
        // reported. On cancelling, the scheme stays null because Take is reached only at the end.
        if (options.progress &&
            !options.progress(static_cast<double>(done++) / document.vocabularies.size())) {
            result.cancelled = true;
            result.error = "cancelled";
            return result;
        }
        // A vocabulary of a dependent tier's type qualifies what its parent tier holds: a modifier group.
        const bool asModifier =
            options.vocabulariesAsModifiers || document.dependentVocabularies.count(vocabulary.id) != 0;
        const Css::ZRCssElemType kind = asModifier ? Css::Modifier : Css::Behavior;
        const long group = builder.AddGroup(kind, vocabulary.id);
        Json groupForeign = {{"cvId", vocabulary.id}};
        if (const Value* description = InLanguage(vocabulary.descriptions, language)) {
            builder.SetDescription(group, description->text);
            groupForeign["descriptionLang"] = description->language;
        }
        if (!vocabulary.extRef.empty()) {
            groupForeign["extRef"] = vocabulary.extRef;
            // Stays true after the entries were filled in from the .ecv, so the block still tells
            // that they came from outside the document.
            groupForeign["external"] = vocabulary.external;
            result.report.Kept(builder.Label(group), "EXT_REF", vocabulary.extRef);
        }
        // The scheme takes one description, so the block stores the whole list, the chosen one
        // included.
        if (vocabulary.descriptions.size() > 1) {
            groupForeign["descriptions"] = ValuesJson(vocabulary.descriptions);
            result.report.Kept(builder.Label(group), "DESCRIPTION", "other languages");
        }
        scheme.GetElement(group)->SetForeign(CdiForeign::WithBlock({}, "elan", groupForeign));
        for (const Entry& entry : vocabulary.entries) {
            const Value* value = InLanguage(entry.values, language);
            // An entry without values is still passed on, with an empty name. The builder answers
            // -1 when it adds no element, and there is then nothing to attach the description, key
            // or block to.
            const long id = builder.AddElement(kind, group, value ? value->text : std::string());
            if (id == -1) {
                continue;
            }
            if (value != nullptr) {
                builder.SetDescription(id, value->description);
            }
            // Records which language the name was taken from, as InLanguage may have fallen back
            // to another one.
            Json foreign = {{"cveId", entry.id}, {"lang", value ? value->language : std::string()}};
            if (!entry.extRef.empty()) {
                foreign["extRef"] = entry.extRef;
            }
            if (entry.values.size() > 1) {
                foreign["values"] = ValuesJson(entry.values);
                result.report.Kept(builder.Label(id), "CVE_VALUE", "other languages");
            }
            if (const auto code = keyCodes.find({vocabulary.id, entry.id}); code != keyCodes.end()) {
                const int key = code->second;
                // In these two ranges the code equals the ASCII digit or capital letter, so 65 is
                // 'A' and becomes the start code "a". The range test comes first, so SetStartCode
                // is not called for other codes. A code that is out of range or that the builder
                // turns down is kept as a number in the block.
                const bool letterOrDigit = (key >= 48 && key <= 57) || (key >= 65 && key <= 90);
                if (!letterOrDigit ||
                    !builder.SetStartCode(id, std::string(1, static_cast<char>(std::tolower(key))))) {
                    foreign["keyCode"] = key;
                    result.report.Kept(builder.Label(id), "KeyCode",
                                       std::to_string(key) + " is no letter or digit");
                }
            }
            scheme.GetElement(id)->SetForeign(CdiForeign::WithBlock({}, "elan", foreign));
        }
    }
    std::set<std::string> participants;
    for (const std::string& participant : document.participants) {
        // Several tiers often share a participant. The set lets the first one through, so there is
        // one subject per name, in the order of the tiers.
        if (participants.insert(participant).second) {
            const long id = builder.AddElement(Css::Subject, -1, participant);
            scheme.SetAllRestrictions(id);
        }
    }
    // The document's own block holds what belongs to no single group or entry: the root's
    // attributes, the languages, the external references and the attributes of tiers, types and
    // constraints. Lists that are empty are left out.
    Json documentForeign = {
        {"root", document.root}, {"attributes", document.attributes}, {"languages", document.languages}};
    Json refs = Json::object();
    for (const auto& [id, ref] : document.externalRefs) {
        refs[id] = ref;
    }
    if (!refs.empty()) {
        documentForeign["externalRefs"] = refs;
    }
    for (const auto& [key, list] : {std::pair<const char*, const Json*>{"tiers", &document.tiers},
                                    {"linguisticTypes", &document.linguisticTypes},
                                    {"constraints", &document.constraints}}) {
        if (!list->empty()) {
            documentForeign[key] = *list;
            result.report.Kept("document", key);
        }
    }
    // Annotations are counted, not stored, so this number is all that remains of them.
    if (document.annotations > 0) {
        result.report.Lost("document", "annotations",
                           std::to_string(document.annotations) + " annotations: a coding scheme holds none");
    }
    scheme.SetForeign(CdiForeign::WithBlock({}, "elan", documentForeign));
    // Take hands the scheme over to the result, so everything set through the scheme reference has
    // to come before it.
    result.scheme = builder.Take();
    return result;
}

CdiImportResult CdiElanReader::Read(const std::filesystem::path& path, const CdiImportOptions& options)
{
    CdiImportResult result;
    std::string text;
    // The reason for a failure goes straight into the result, whose scheme is still null.
    if (!CssAtomicFile::Read(path, text, result.error, kMaxBytes)) {
        return result;
    }
    std::string preferences;
    std::filesystem::path preferencesPath = path;
    // For "study.eaf" this looks for "study.pfsx" in the same folder.
    preferencesPath.replace_extension(".pfsx");
    std::error_code ignored;
    // The error_code overload does not throw, so a path that cannot be checked counts as having no
    // preferences.
    if (std::filesystem::exists(preferencesPath, ignored)) {
        std::string error;
        // The outcome is ignored on purpose: preferences add only start codes, and the document
        // can be imported without them.
        CssAtomicFile::Read(preferencesPath, preferences, error, kMaxBytes);
    }
    // The document's folder goes along because relative .ecv references start from it.
    return FromText(text, path.parent_path(), preferences, options);
}
