#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The header record of one column of a ZCTgcTreeGridView: what the column shows and how it is laid out.
// The control keeps one record per column in its column list, indexed by column id, and reads text, image,
// cell kind, alignment and choices from it whenever it paints or edits, so replacing or changing a record
// takes effect at the next repaint. Width, position and visible follow the control once the column exists:
// width is the last width the column was shown with (a hidden column keeps it), visible whether it is shown,
// position its display index after any move of the columns.
class ZCTgcColHeaderInfo
{
public:
    enum class CellKind
    {
        Text,       // plain text, edited in place
        ChoiceList, // text picked from a list of choices
        CheckBox,   // a check box; a cell without a check value shows nothing
        Picture,    // one image of the control's cell image list
        FillSwatch, // a colour with an optional hatch pattern
        LinkList,   // text that a dialog of the owner edits
    };

    // Text alignment in the cells of the column (the format argument of the column definitions).
    enum Format : int
    {
        FormatLeft = 0,
        FormatRight = 1,
        FormatCenter = 2,
    };

    ZCTgcColHeaderInfo(int id, const QString& text, int format, int width, int position, int image,
                       CellKind kind, bool visible);

    int GetId() const { return m_id; }

    const QString& GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }

    int GetFormat() const { return m_format; }
    void SetFormat(int format) { m_format = format; }

    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }

    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }

    // Index into the control's header image list; -1 for none.
    int GetImage() const { return m_image; }
    void SetImage(int image) { m_image = image; }

    CellKind GetCellKind() const { return m_kind; }
    void SetCellKind(CellKind kind) { m_kind = kind; }

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // The choices that the control's own editing offers in a choice-list column.
    const QStringList& GetChoiceList() const { return m_choices; }
    void SetChoiceList(const QStringList& choices) { m_choices = choices; }

private:
    int m_id;
    QString m_text;
    int m_format;
    int m_width;
    int m_position;
    int m_image;
    CellKind m_kind;
    bool m_visible;
    QStringList m_choices;
};

using ZCGuiColHeaderInfo = std::shared_ptr<ZCTgcColHeaderInfo>;
// The column list of a control: entry i is the record of column id i (null while undefined).
using ZCGuiColHeaderList = std::vector<ZCGuiColHeaderInfo>;
