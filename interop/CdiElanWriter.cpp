/*
 * Turns a coding scheme into the XML text of an ELAN vocabulary file and saves it. ToText makes a
 * Writer, whose Run puts out the languages, hands the groups that fit to Vocabulary, and ends with
 * the external references; Vocabulary in turn uses Values for descriptions and entry texts. The
 * "elan" foreign blocks on the document, groups and entries supply ids, references and further
 * languages, while names and current descriptions come from the scheme itself. The report fills up
 * along the way.
 */
#include "CdiElanWriter.h"

#include "CdiForeign.h"
#include "CdiSchemeBuilder.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "file/CssAtomicFile.h"
#include "model/CssCodingScheme.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QXmlStreamWriter>

namespace {

using Json = nlohmann::ordered_json;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Goes through UTF-8, so that wide names take the same route as the strings from the foreign
// blocks.
QString Q(const std::wstring& text)
{
    return QString::fromStdString(CdiSchemeBuilder::Utf8(text));
}

// Good for one document: Run appends to m_bytes, so a second call would put a second document
// behind the first.
class Writer
{
public:
    Writer(const CssCodingScheme& scheme, CdiReport& report) : m_s(scheme), m_report(report), m_xml(&m_bytes)
    {
    }

    std::string Run()
    {
        const Json document = CdiForeign::Block(m_s.GetForeign(), "elan");
        const Json attributes = document.value("attributes", Json::object());
        Json languages = document.value("languages", Json::array());
        // The values written later carry a LANG_REF, so a scheme that brings no languages gets one
        // they can refer to.
        if (languages.empty()) {
            languages.push_back({{"LANG_DEF", "http://cdb.iso.org/lg/CDB-00130975-001"},
                                 {"LANG_ID", "und"},
                                 {"LANG_LABEL", "undetermined (und)"}});
        }
        // Used wherever a group or entry records no language of its own, so it has to be set
        // before Vocabulary runs. The array has at least one item by now.
        m_language = languages[0].value("LANG_ID", std::string("und"));
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(4);
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("CV_RESOURCE"));
        m_xml.writeAttribute(QStringLiteral("AUTHOR"), Q(attributes.value("AUTHOR", std::string())));
        // A date kept from an import wins; otherwise the current local time is written, so two
        // exports of the same scheme can differ here.
        m_xml.writeAttribute(
            QStringLiteral("DATE"),
            Q(attributes.value("DATE", QDateTime::currentDateTime().toString(Qt::ISODate).toStdString())));
        m_xml.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("0.2"));
        // Declared before the schema attribute, so that the writer uses the prefix xsi for it
        // instead of making one up. Attributes must also come before the first child element,
        // because that closes the start tag.
        m_xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                             QStringLiteral("xsi"));
        m_xml.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                             QStringLiteral("noNamespaceSchemaLocation"),
                             QStringLiteral("http://www.mpi.nl/tools/elan/EAFv2.8.xsd"));
        for (const Json& language : languages) {
            m_xml.writeStartElement(QStringLiteral("LANGUAGE"));
            // The fixed list sets the attribute order; a key the stored language lacks is left
            // out, not written empty.
            for (const char* key : {"LANG_DEF", "LANG_ID", "LANG_LABEL"}) {
                if (language.contains(key)) {
                    m_xml.writeAttribute(QString::fromLatin1(key), Q(language.value(key, std::string())));
                }
            }
            m_xml.writeEndElement();
        }
        for (long group : m_s.GetBehaviorGroupIds(true)) {
            Vocabulary(group);
        }
        for (long id : m_s.GetElementIds(Css::Modifier)) {
            const ZRCCssAttribute* group = m_s.GetAttribute(id);
            if (!group->IsGroup()) {
                continue;
            }
            // Without a fixed list of named values there is nothing to write as entries, so the
            // whole group is reported and skipped.
            if (group->IsNumeric() || !group->IsPredefined()) {
                m_report.Lost(Label(id), "group", "ELAN vocabularies hold named entries only");
                continue;
            }
            Vocabulary(id);
        }
        // Entries are written through their group, so a behavior with no parent (-1) would
        // otherwise vanish without a word.
        for (long id : m_s.GetElementIds(Css::Behavior)) {
            if (!m_s.IsGroup(id) && m_s.GetParentId(id) == -1) {
                m_report.Lost(Label(id), "behavior", "in no group, so in no vocabulary");
            }
        }
        for (long id : m_s.GetElementIds(Css::Subject)) {
            if (!m_s.IsGroup(id)) {
                m_report.Lost(Label(id), "subject", "a vocabulary file has no subjects");
            }
        }
        if (!m_s.GetAllConnections().empty()) {
            m_report.Lost("document", "connections", "a vocabulary file has no connections");
        }
        if (!m_s.GetAllRestrictions().empty()) {
            m_report.Lost("document", "restrictions", "a vocabulary file has no restrictions");
        }
        // Held in a named variable because items() refers to the object it walks; called on the
        // temporary from value(), it would dangle during the loop. The keys are the ids that the
        // EXT_REF attributes of vocabularies and entries point to.
        const Json refs = document.value("externalRefs", Json::object());
        for (const auto& [id, ref] : refs.items()) {
            m_xml.writeStartElement(QStringLiteral("EXTERNAL_REF"));
            m_xml.writeAttribute(QStringLiteral("EXT_REF_ID"), Q(id));
            m_xml.writeAttribute(QStringLiteral("TYPE"), Q(ref.value("TYPE", std::string())));
            m_xml.writeAttribute(QStringLiteral("VALUE"), Q(ref.value("VALUE", std::string())));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
        return m_bytes.toStdString();
    }

private:
    // Names an element for the report, for example: behavior group "Play". What is neither subject
    // nor behavior is called a modifier.
    std::string Label(long id) const
    {
        const ZRCCssElement* element = m_s.GetElement(id);
        std::string word = element->GetElemType() == Css::Subject    ? "subject"
                           : element->GetElemType() == Css::Behavior ? "behavior"
                                                                     : "modifier";
        return word + (element->IsGroup() ? " group" : "") + " \"" +
               CdiSchemeBuilder::Utf8(element->GetName(true)) + "\"";
    }

    // The values kept from an import in their languages, ours in its own; with present, ours is written
    // even when it is empty.
    void Values(const Json& stored, const std::string& language, const std::string& text,
                const std::string& description, const char* element, bool entry, bool present = false)
    {
        // Example: stored holds eng "Run" and nld "Rennen", language is eng and text is "Sprint".
        // The loop writes "Sprint" for eng and "Rennen" for nld, and nothing is added after it.
        // With stored empty, the block below writes "Sprint" alone.
        bool written = false;
        for (const Json& value : stored) {
            const std::string lang = value.value("lang", std::string());
            // Just the first value in our language takes the scheme's text; a second one with the
            // same language keeps what was stored.
            const bool ours = lang == language && !written;
            m_xml.writeStartElement(QString::fromLatin1(element));
            if (entry) {
                m_xml.writeAttribute(QStringLiteral("DESCRIPTION"),
                                     Q(ours ? description : value.value("description", std::string())));
            }
            m_xml.writeAttribute(QStringLiteral("LANG_REF"), Q(lang));
            m_xml.writeCharacters(Q(ours ? text : value.value("text", std::string())));
            m_xml.writeEndElement();
            written |= ours;
        }
        // An entry must end up with a value in its own language, even an empty one. A vocabulary
        // description is left out when it is empty, unless present asks for it.
        if (!written && (entry || present || !text.empty())) {
            m_xml.writeStartElement(QString::fromLatin1(element));
            if (entry) {
                m_xml.writeAttribute(QStringLiteral("DESCRIPTION"), Q(description));
            }
            m_xml.writeAttribute(QStringLiteral("LANG_REF"), Q(language));
            m_xml.writeCharacters(Q(text));
            m_xml.writeEndElement();
        }
    }

    void Vocabulary(long group)
    {
        const ZRCCssElement* element = m_s.GetElement(group);
        const Json foreign = CdiForeign::Block(element->GetForeign(), "elan");
        m_xml.writeStartElement(QStringLiteral("CONTROLLED_VOCABULARY"));
        m_xml.writeAttribute(QStringLiteral("CV_ID"), Q(element->GetName(true)));
        if (foreign.contains("extRef")) {
            m_xml.writeAttribute(QStringLiteral("EXT_REF"), Q(foreign.value("extRef", std::string())));
        }
        // A recorded descriptionLang means a description is written even if its text is now empty.
        // The empty fourth argument is not used, since only entries carry a DESCRIPTION attribute.
        Values(foreign.value("descriptions", Json::array()), foreign.value("descriptionLang", m_language),
               CdiSchemeBuilder::Utf8(element->GetDescription()), {}, "DESCRIPTION", false,
               foreign.contains("descriptionLang"));
        // Vocabularies cannot nest here: the loop below passes over child groups, so a subgroup
        // appears only if Run hands it over by itself, and its place in the tree is lost.
        if (m_s.GetParentId(group) != -1) {
            m_report.Changed(Label(group), "parent", "written as a vocabulary of its own");
        }
        Css::OrderedIdMap children;
        m_s.GetOrderedChildren(group, children, true);
        for (const auto& [position, child] : children) {
            if (m_s.IsGroup(child)) {
                continue;
            }
            const ZRCCssElement* item = m_s.GetElement(child);
            const Json entry = CdiForeign::Block(item->GetForeign(), "elan");
            std::string id = entry.value("cveId", std::string());
            // Entries without a stored id get a new one on each export, since the scheme is const
            // and the id is not saved back. The prefix keeps the id from starting with a digit,
            // which XML names do not allow.
            if (id.empty()) {
                id = "cveid_" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            }
            m_xml.writeStartElement(QStringLiteral("CV_ENTRY_ML"));
            m_xml.writeAttribute(QStringLiteral("CVE_ID"), Q(id));
            if (entry.contains("extRef")) {
                m_xml.writeAttribute(QStringLiteral("EXT_REF"), Q(entry.value("extRef", std::string())));
            }
            // An entry may record another language than the document's first; its current name and
            // description then belong to that one.
            const std::string language = entry.value("lang", m_language);
            Values(entry.value("values", Json::array()), language, CdiSchemeBuilder::Utf8(item->GetName()),
                   CdiSchemeBuilder::Utf8(item->GetDescription()), "CVE_VALUE", true);
            m_xml.writeEndElement();
            // The start code is not written in either case; the loss goes unreported when the
            // entry's foreign block already holds a keyCode.
            if (!item->GetStartCode().empty() && !entry.contains("keyCode")) {
                m_report.Lost(Label(child), "start code", "kept in the .pfsx by ELAN, not in the vocabulary");
            }
            // The null test lets this loop serve modifier values as well as behaviors.
            if (const ZRCCssBehavior* behavior = m_s.GetBehavior(child)) {
                if (!behavior->GetStopCode().empty() || behavior->GetIsDefault()) {
                    m_report.Lost(Label(child), "stop code, default", "ELAN has no field for them");
                }
            }
            if (!item->GetLongName().empty()) {
                m_report.Lost(Label(child), "long name", "ELAN has no field for it");
            }
        }
        m_xml.writeEndElement();
    }

    // The scheme and the report are borrowed and must outlive the Writer; ToText meets this by
    // using it within one expression.
    const CssCodingScheme& m_s;
    CdiReport& m_report;
    // Must stay declared before m_xml: members are built in declaration order, and m_xml is given
    // the address of this buffer.
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
    std::string m_language;
};

} // namespace

std::string CdiElanWriter::ToText(const CssCodingScheme& scheme, CdiReport& report)
{
    return Writer(scheme, report).Run();
}

// The text is built in full, and the report filled, before the file write starts. A failed write
// shows up in error, with the report still set.
CdiExportResult CdiElanWriter::Write(const CssCodingScheme& scheme, const std::filesystem::path& path)
{
    CdiExportResult result;
    result.error = CssAtomicFile::Write(path, ToText(scheme, result.report));
    return result;
}
