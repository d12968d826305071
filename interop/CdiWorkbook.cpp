/*
 * Converts between the bytes of a zipped spreadsheet and sheets of text cells, all in memory. Read
 * opens the zip over a buffer and hands it to ReadXlsx or ReadOds, which fetch their XML parts
 * through Entry, where the unpacked size is bounded, and build rows while streaming through the
 * tokens. Write goes the other way: XlsxSheet or OdsContent produce the XML of the cells, and Add
 * puts each part into the zip. Cells are found by reference in .xlsx but by counting in .ods,
 * which is why the two formats treat blank cells differently in both directions.
 */
#include "CdiWorkbook.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

namespace {

// Limit for one unpacked entry, not for the workbook as a whole.
constexpr qint64 kMaxEntryBytes = 256ll * 1024 * 1024;
// Columns run from 0 to 16383, which is A to XFD, the width of an Excel sheet.
constexpr int kMaxColumns = 16384;

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// Unpacks one named entry into out; false comes with a reason in error, and the readers pass it on
// unchanged.
bool Entry(QuaZip& zip, const QString& name, QByteArray& out, std::string& error)
{
    if (!zip.setCurrentFile(name)) {
        error = "the workbook has no " + Utf8(name);
        return false;
    }
    QuaZipFileInfo64 info;
    // The size declared in the zip is checked before unpacking, so an entry that admits to being
    // too large costs no memory.
    if (!zip.getCurrentFileInfo(&info) || static_cast<qint64>(info.uncompressedSize) > kMaxEntryBytes) {
        error = Utf8(name) + " unpacks to more than 256 MB";
        return false;
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
        error = Utf8(name) + " cannot be unpacked";
        return false;
    }
    // Asks for one byte more than allowed: an entry that holds more than it declared then shows up
    // as larger than the limit, without being unpacked to its end.
    out = file.read(kMaxEntryBytes + 1);
    file.close();
    // The error is asked for after close(), since closing a fully read entry is when its checksum
    // is compared.
    if (file.getZipError() != UNZ_OK || out.size() > kMaxEntryBytes) {
        error = Utf8(name) + " is damaged";
        return false;
    }
    return true;
}

// Refuses DTDs (entity expansion) and reports XML errors with their place.
bool Failed(const QXmlStreamReader& xml, const QString& name, std::string& error)
{
    // The reader's atEnd() also turns true after an error, so the end of a token loop does not by
    // itself mean that the document was complete.
    if (xml.hasError()) {
        error = Utf8(name) + ", line " + std::to_string(xml.lineNumber()) + ": " + Utf8(xml.errorString());
        return true;
    }
    return false;
}

// Asked after each token. A DTD comes before the root element, so the loops stop before they have
// read any content.
bool IsDtd(const QXmlStreamReader& xml, const QString& name, std::string& error)
{
    if (xml.tokenType() == QXmlStreamReader::DTD) {
        error = Utf8(name) + " declares a DTD, which is refused";
        return true;
    }
    return false;
}

// "BC12" -> 54 (zero-based column).
int ColumnOf(const QString& reference)
{
    // Counts in base 26 with digits 1 to 26 and no zero: B is 2, then C gives 2 * 26 + 3 = 55, and
    // less one that is 54. A reference without leading capitals gives -1.
    int column = 0;
    for (const QChar c : reference) {
        if (c < 'A' || c > 'Z') {
            break;
        }
        column = column * 26 + (c.unicode() - 'A' + 1);
        // Stopping here also keeps a long run of letters from overflowing the int; Put drops the
        // cell that gets -1.
        if (column > kMaxColumns) {
            return -1;
        }
    }
    return column - 1;
}

// The inverse of ColumnOf, building the name from its last letter: 54 starts with n = 55, where 54
// % 26 = 2 gives C, then n = 2 gives B, so "BC". Taking one off n in each round makes up for the
// missing zero digit.
std::string ColumnName(std::size_t column)
{
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

// Sets a cell by its index and fills the gap before it with empty cells, as .xlsx files may leave
// blank cells out. A column outside the limits is dropped, and a second cell for the same column
// replaces the first.
void Put(CdiWorkbook::Row& row, int column, std::string text)
{
    if (column < 0 || column >= kMaxColumns) {
        return;
    }
    if (row.size() <= static_cast<std::size_t>(column)) {
        row.resize(static_cast<std::size_t>(column) + 1);
    }
    row[static_cast<std::size_t>(column)] = std::move(text);
}

// Reads in the order the parts depend on each other: shared strings, relationships, the list of
// sheets, then each sheet. Sheets are appended as they are finished, so after a failure the vector
// may hold the earlier ones.
bool ReadXlsx(QuaZip& zip, std::vector<CdiWorkbook::Sheet>& sheets, std::string& error)
{
    std::vector<std::string> shared;
    // The part is optional: a workbook with only inline strings, such as Write produces, has none.
    if (zip.getFileNameList().contains(QStringLiteral("xl/sharedStrings.xml"))) {
        QByteArray bytes;
        if (!Entry(zip, QStringLiteral("xl/sharedStrings.xml"), bytes, error)) {
            return false;
        }
        QXmlStreamReader xml(bytes);
        std::string current;
        while (!xml.atEnd()) {
            xml.readNext();
            if (IsDtd(xml, "sharedStrings.xml", error)) {
                return false;
            }
            if (xml.isStartElement() && xml.name() == QStringLiteral("si")) {
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QStringLiteral("t")) {
                // An item with mixed formatting splits its text over several t elements, which are
                // joined here.
                current += Utf8(xml.readElementText());
            } else if (xml.isEndElement() && xml.name() == QStringLiteral("si")) {
                // Pushed even when empty, because cells refer to the strings by their position in
                // this list.
                shared.push_back(current);
            }
        }
        if (Failed(xml, "sharedStrings.xml", error)) {
            return false;
        }
    }
    // The sheets in the workbook's order, by their relationships.
    std::map<QString, QString> targets;
    QByteArray bytes;
    if (!Entry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), bytes, error)) {
        return false;
    }
    for (QXmlStreamReader xml(bytes); !xml.atEnd();) {
        xml.readNext();
        if (IsDtd(xml, "workbook.xml.rels", error)) {
            return false;
        }
        if (xml.isStartElement() && xml.name() == QStringLiteral("Relationship")) {
            QString target = xml.attributes().value(QStringLiteral("Target")).toString();
            // A target with a leading slash counts from the root of the zip, others from the
            // folder of workbook.xml: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both
            // become "xl/worksheets/sheet1.xml".
            target = target.startsWith('/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets[xml.attributes().value(QStringLiteral("Id")).toString()] = target;
        }
    }
    if (!Entry(zip, QStringLiteral("xl/workbook.xml"), bytes, error)) {
        return false;
    }
    std::vector<std::pair<std::string, QString>> order;
    for (QXmlStreamReader xml(bytes); !xml.atEnd();) {
        xml.readNext();
        if (IsDtd(xml, "workbook.xml", error)) {
            return false;
        }
        if (xml.isStartElement() && xml.name() == QStringLiteral("sheet")) {
            QString id;
            // The relationship id carries a namespace prefix, usually r:id, so it is searched by
            // its local name; sheetId has a different local name and does not match.
            for (const auto& attribute : xml.attributes()) {
                if (attribute.name() == QStringLiteral("id")) {
                    id = attribute.value().toString();
                }
            }
            order.emplace_back(Utf8(xml.attributes().value(QStringLiteral("name")).toString()), targets[id]);
        }
    }
    for (const auto& [name, target] : order) {
        if (!Entry(zip, target, bytes, error)) {
            return false;
        }
        CdiWorkbook::Sheet sheet;
        sheet.name = name;
        QXmlStreamReader xml(bytes);
        int column = 0;
        QString type;
        std::string text;
        while (!xml.atEnd()) {
            xml.readNext();
            if (IsDtd(xml, target, error)) {
                return false;
            }
            if (xml.isStartElement() && xml.name() == QStringLiteral("row")) {
                // Rows are appended as they come, without looking at their number, so a row the
                // file leaves out gives no blank row here.
                sheet.rows.emplace_back();
                column = 0;
            } else if (xml.isStartElement() && xml.name() == QStringLiteral("c") && !sheet.rows.empty()) {
                const QString reference = xml.attributes().value(QStringLiteral("r")).toString();
                // A cell without a reference takes the column after the previous cell: following
                // C5, the counter stands at 3, which is D.
                column = reference.isEmpty() ? column : ColumnOf(reference);
                type = xml.attributes().value(QStringLiteral("t")).toString();
                text.clear();
            } else if (xml.isStartElement() &&
                       (xml.name() == QStringLiteral("v") || xml.name() == QStringLiteral("t"))) {
                // v holds a plain value or a shared string's index, t the text of an inline
                // string, possibly in several runs. Formulas sit in another element and are passed
                // over, so a calculated cell gives its stored result.
                text += Utf8(xml.readElementText());
            } else if (xml.isEndElement() && xml.name() == QStringLiteral("c") && !sheet.rows.empty()) {
                // Only type "s" is an index into the shared strings, and one beyond the list gives
                // an empty cell. Other types keep the text as stored, so a boolean arrives as 1 or
                // 0.
                if (type == QStringLiteral("s")) {
                    const long index = std::atol(text.c_str());
                    text = index >= 0 && static_cast<std::size_t>(index) < shared.size() ? shared[index]
                                                                                         : std::string();
                }
                Put(sheet.rows.back(), column, text);
                ++column;
            }
        }
        if (Failed(xml, target, error)) {
            return false;
        }
        sheets.push_back(std::move(sheet));
    }
    return true;
}

// Streams through content.xml, which holds all sheets. Cells have no reference here, so a column
// follows from counting the cells before it, with repeat counts included.
bool ReadOds(QuaZip& zip, std::vector<CdiWorkbook::Sheet>& sheets, std::string& error)
{
    QByteArray bytes;
    if (!Entry(zip, QStringLiteral("content.xml"), bytes, error)) {
        return false;
    }
    QXmlStreamReader xml(bytes);
    std::string text;
    int repeated = 1;
    int rowsRepeated = 1;
    int pending = 0; // empty cells not yet put, so that a row's repeated blank tail costs nothing
    bool inCell = false;
    bool firstParagraph = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (IsDtd(xml, "content.xml", error)) {
            return false;
        }
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == QStringLiteral("table")) {
                sheets.push_back({Utf8(xml.attributes().value(QStringLiteral("table:name")).toString()), {}});
            } else if (name == QStringLiteral("table-row") && !sheets.empty()) {
                // A missing attribute reads as 0 and is raised to 1; the upper bound keeps a huge
                // count from filling memory.
                rowsRepeated = std::clamp(
                    xml.attributes().value(QStringLiteral("table:number-rows-repeated")).toInt(), 1, 1000000);
                sheets.back().rows.emplace_back();
                // Blanks still pending from the previous row were its tail and are forgotten here.
                pending = 0;
            } else if ((name == QStringLiteral("table-cell") ||
                        name == QStringLiteral("covered-table-cell")) &&
                       !sheets.empty() && !sheets.back().rows.empty()) {
                // Cells covered by a merged neighbour count like the others, otherwise everything
                // to their right would move left.
                repeated = std::clamp(
                    xml.attributes().value(QStringLiteral("table:number-columns-repeated")).toInt(), 1,
                    kMaxColumns);
                text.clear();
                inCell = true;
                firstParagraph = true;
            } else if (name == QStringLiteral("p") && inCell) {
                // Paragraphs are joined by a newline, the reverse of OdsContent, which writes one
                // paragraph per line: "a" and "b" give "a\nb".
                text += firstParagraph ? "" : "\n";
                firstParagraph = false;
            } else if (name == QStringLiteral("s") && inCell) {
                // One element stands for a run of spaces; without a count it means a single one.
                text += std::string(
                    std::clamp(xml.attributes().value(QStringLiteral("text:c")).toInt(), 1, 1000), ' ');
            } else if (name == QStringLiteral("tab") && inCell) {
                text += '\t';
            } else if (name == QStringLiteral("line-break") && inCell) {
                text += '\n';
            }
        } else if (xml.isCharacters() && inCell) {
            // Text inside nested elements such as spans arrives here too, so a paragraph with
            // mixed formatting is joined again.
            text += Utf8(xml.text().toString());
        } else if (xml.isEndElement()) {
            if ((name == QStringLiteral("table-cell") || name == QStringLiteral("covered-table-cell")) &&
                inCell) {
                inCell = false;
                auto& row = sheets.back().rows.back();
                if (text.empty()) {
                    pending += repeated;
                } else {
                    // The first copy also writes the blanks held back, the others follow directly.
                    // With 2 cells in the row, a blank repeated 3 times and then "x" repeated
                    // twice, the row grows to 5, then 6 and 7 cells. The condition counts the
                    // pending blanks too, so no row gets wider than kMaxColumns.
                    for (int i = 0; i < repeated && static_cast<int>(row.size()) + pending < kMaxColumns;
                         ++i) {
                        row.resize(row.size() + static_cast<std::size_t>(pending));
                        pending = 0;
                        row.push_back(text);
                    }
                }
            } else if (name == QStringLiteral("table-row") && !sheets.empty() &&
                       !sheets.back().rows.empty()) {
                auto& rows = sheets.back().rows;
                // A row of blank cells is still empty here, since blanks are only counted until a
                // text follows. Blank rows between filled ones disappear as well.
                if (rows.back().empty()) {
                    rows.pop_back(); // blank rows (often repeated to the sheet's end) carry nothing
                } else {
                    // Starts at 1 because the row itself is the first of its repeats: a count of 3
                    // adds two copies.
                    for (int i = 1; i < rowsRepeated && rows.size() < 1000000; ++i) {
                        rows.push_back(rows.back());
                    }
                }
            }
        }
    }
    return !Failed(xml, "content.xml", error);
}

// Writes each cell as an inline string, so the workbook needs no shared strings part, and texts
// that look like numbers stay text.
QByteArray XlsxSheet(const CdiWorkbook::Sheet& sheet)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("worksheet"));
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    xml.writeStartElement(QStringLiteral("sheetData"));
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            // Blank cells can be left out because each written cell names its own column and row
            // in the r attribute, counted from A1.
            if (sheet.rows[r][c].empty()) {
                continue;
            }
            xml.writeStartElement(QStringLiteral("c"));
            xml.writeAttribute(QStringLiteral("r"),
                               QString::fromStdString(ColumnName(c) + std::to_string(r + 1)));
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            xml.writeStartElement(QStringLiteral("is"));
            xml.writeStartElement(QStringLiteral("t"));
            // Without this, a spreadsheet program may trim spaces at the ends of the text.
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            xml.writeCharacters(QString::fromStdString(sheet.rows[r][c]));
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // Also closes sheetData and worksheet, which are still open.
    xml.writeEndDocument();
    return bytes;
}

QByteArray OdsContent(const std::vector<CdiWorkbook::Sheet>& sheets)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    const QString text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    // Declared before the first element is started, the namespaces are written on that element,
    // the root, and hold for the whole document.
    xml.writeNamespace(office, QStringLiteral("office"));
    xml.writeNamespace(table, QStringLiteral("table"));
    xml.writeNamespace(text, QStringLiteral("text"));
    xml.writeStartElement(office, QStringLiteral("document-content"));
    xml.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(office, QStringLiteral("body"));
    xml.writeStartElement(office, QStringLiteral("spreadsheet"));
    for (const CdiWorkbook::Sheet& sheet : sheets) {
        xml.writeStartElement(table, QStringLiteral("table"));
        xml.writeAttribute(table, QStringLiteral("name"), QString::fromStdString(sheet.name));
        for (const CdiWorkbook::Row& row : sheet.rows) {
            xml.writeStartElement(table, QStringLiteral("table-row"));
            // Unlike in XlsxSheet, a blank cell is written too, as an empty element: without it
            // the cells after it would move to the left.
            for (const std::string& cell : row) {
                xml.writeStartElement(table, QStringLiteral("table-cell"));
                if (!cell.empty()) {
                    xml.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("string"));
                    // One paragraph per line; runs of spaces need text:s to survive.
                    const QStringList lines = QString::fromStdString(cell).split('\n');
                    for (const QString& line : lines) {
                        xml.writeStartElement(text, QStringLiteral("p"));
                        QString run;
                        for (int i = 0; i < line.size(); ++i) {
                            // OpenDocument collapses runs of spaces and drops them at the ends of
                            // a paragraph. In " a  b " the first space, the second of the two in
                            // the middle and the last become text:s, while the one right after "a"
                            // stays a plain character.
                            if (line[i] == ' ' && (i == 0 || line[i - 1] == ' ' || i + 1 == line.size())) {
                                // The text collected so far has to go out before the space element
                                // to keep the order.
                                xml.writeCharacters(run);
                                run.clear();
                                xml.writeEmptyElement(text, QStringLiteral("s"));
                            } else {
                                run += line[i];
                            }
                        }
                        xml.writeCharacters(run);
                        xml.writeEndElement();
                    }
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

void Add(QuaZip& zip, const QString& name, const QByteArray& bytes, bool stored = false)
{
    QuaZipFile file(&zip);
    // Method 0 stores the bytes uncompressed, which the mimetype entry needs.
    file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, stored ? 0 : Z_DEFLATED);
    file.write(bytes);
    file.close();
}

} // namespace

bool CdiWorkbook::IsWorkbook(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can have for bytes outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == ".xlsx" || extension == ".ods";
}

// The caller says which format the bytes have; nothing here detects it. When the bytes do not open
// as a zip, sheets keeps its old content, otherwise it is cleared first.
bool CdiWorkbook::Read(const std::string& bytes, bool openDocument, std::vector<Sheet>& sheets,
                       std::string& error)
{
    QByteArray data = QByteArray::fromStdString(bytes);
    // The buffer works on data and the zip on the buffer, so they must be declared in this order
    // to be destroyed in reverse.
    QBuffer buffer(&data);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) {
        error = "the workbook is no zip file";
        return false;
    }
    sheets.clear();
    const bool read = openDocument ? ReadOds(zip, sheets, error) : ReadXlsx(zip, sheets, error);
    zip.close();
    // Success therefore means at least one sheet, though that sheet may have no rows.
    if (read && sheets.empty()) {
        error = "the workbook has no sheet";
        return false;
    }
    return read;
}

std::string CdiWorkbook::Write(const std::vector<Sheet>& sheets, bool openDocument)
{
    QByteArray data;
    QBuffer buffer(&data);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    if (openDocument) {
        // OpenDocument wants this entry first and uncompressed, so that a program can tell the
        // file type from the leading bytes.
        Add(zip, QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true);
        // The manifest names the parts of the package, so a further part added to the zip needs an
        // entry here.
        Add(zip, QStringLiteral("META-INF/manifest.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
            "manifest:version=\"1.2\">"
            "<manifest:file-entry manifest:full-path=\"/\" "
            "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
            "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
            "</manifest:manifest>");
        Add(zip, QStringLiteral("content.xml"), OdsContent(sheets));
    } else {
        // types and relations stay without their closing tags while the loop adds a piece per
        // sheet; the tags are appended when the parts go into the zip.
        QByteArray types =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
        QByteArray relations =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        QByteArray workbook;
        QXmlStreamWriter xml(&workbook);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
        xml.writeNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
            QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("sheets"));
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            // One number, from 1, ties a sheet's pieces together: the first has sheet1.xml as its
            // part, rId1 as its relationship and 1 as its sheetId. All must agree, or the sheet
            // cannot be found from workbook.xml.
            const QByteArray number = QByteArray::number(static_cast<qulonglong>(i + 1));
            types +=
                "<Override PartName=\"/xl/worksheets/sheet" + number +
                ".xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
            relations +=
                "<Relationship Id=\"rId" + number +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" +
                number + ".xml\"/>";
            xml.writeStartElement(QStringLiteral("sheet"));
            xml.writeAttribute(QStringLiteral("name"), QString::fromStdString(sheets[i].name));
            xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            // Comes out as r:id through the prefix declared above, the attribute ReadXlsx follows
            // to the sheet's part.
            xml.writeAttribute(
                QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                QStringLiteral("id"), QStringLiteral("rId") + QString::number(i + 1));
            xml.writeEndElement();
            Add(zip, QStringLiteral("xl/worksheets/sheet") + QString::number(i + 1) + QStringLiteral(".xml"),
                XlsxSheet(sheets[i]));
        }
        xml.writeEndDocument();
        Add(zip, QStringLiteral("[Content_Types].xml"), types + "</Types>");
        // Leads from the package to workbook.xml. Relationship ids count per .rels part, so this
        // rId1 does not clash with the first sheet's.
        Add(zip, QStringLiteral("_rels/.rels"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"xl/workbook.xml\"/></Relationships>");
        Add(zip, QStringLiteral("xl/workbook.xml"), workbook);
        Add(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), relations + "</Relationships>");
    }
    // Closing writes the zip's directory, so data is a complete file only from here on.
    zip.close();
    return data.toStdString();
}
