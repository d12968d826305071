/*
 * Lets the user give list elements a colour and a hatch pattern. Clicks on swatches, pattern
 * buttons and the colour dialog all end in ChooseFill, which stores the fill in the current row
 * and announces a change, while selecting a row goes through OnRowChanged, which loads that row's
 * fill. Both finish with ShowFill, which brings the controls in line with m_color and m_pattern.
 * List row i always stands for m_elements[i], and m_updating mutes the list's signal while the
 * code itself changes the list.
 */
#include "ZCGuiDlgColorHatch.h"

#include "ZCGuiColorHatchPainter.h"
#include "ZRCGuiControlColorHatch.h"
#include "ZRCGuiInteraction.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace {

constexpr int kPaletteColumns = 10;
constexpr QSize kIconSize(28, 16);

// The palette: ten hues in four tones, then a row of greys from white to black.
std::vector<COLORREF> PaletteColors()
{
    constexpr std::array<int, kPaletteColumns> hues = {0, 28, 50, 85, 135, 172, 198, 220, 265, 320};
    struct Tone
    {
        float saturation;
        float value;
    };
    constexpr std::array<Tone, 4> tones = {{{0.22f, 1.0f}, {0.45f, 0.96f}, {0.72f, 0.86f}, {0.85f, 0.58f}}};
    std::vector<COLORREF> colors;
    // The tones form the outer loop, so the colours come out row by row: index 23 is the third
    // tone with the fourth hue, 85 degrees. The greys start at index 40.
    for (const Tone& tone : tones) {
        for (const int hue : hues) {
            colors.push_back(ZRCGuiColorRef::FromQColor(
                QColor::fromHsvF(static_cast<float>(hue) / 360.0f, tone.saturation, tone.value)));
        }
    }
    for (int i = 0; i < kPaletteColumns; ++i) {
        // Integer steps from white to black: i = 0 gives 255, i = 1 gives 255 - 28 = 227, and i =
        // 9 gives exactly 0.
        const int level = 255 - i * 255 / (kPaletteColumns - 1);
        colors.push_back(ZRCGuiColorRef::Rgb(level, level, level));
    }
    return colors;
}

QString PatternName(int pattern)
{
    switch (pattern) {
    case 0:
        return ZCGuiDlgColorHatch::tr("Horizontal lines");
    case 1:
        return ZCGuiDlgColorHatch::tr("Vertical lines");
    case 2:
        return ZCGuiDlgColorHatch::tr("Forward diagonal lines");
    case 3:
        return ZCGuiDlgColorHatch::tr("Backward diagonal lines");
    case 4:
        return ZCGuiDlgColorHatch::tr("Cross hatching");
    case 5:
        return ZCGuiDlgColorHatch::tr("Diagonal cross hatching");
    default:
        return ZCGuiDlgColorHatch::tr("No pattern");
    }
}

QLabel* SectionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Patterns outside 0..5 mean none here, as they do when painted.
int NormalisedPattern(int pattern)
{
    return pattern >= 0 && pattern <= 5 ? pattern : -1;
}

} // namespace

ZCGuiDlgColorHatch::ZCGuiDlgColorHatch(COLORREF color, int pattern, QWidget* parent)
    : QDialog(parent), m_color(color & 0x00FFFFFF), m_pattern(NormalisedPattern(pattern))
{
    setObjectName(QStringLiteral("ZCGuiDlgColorHatch"));
    setWindowTitle(tr("Colour and Pattern"));
    // ShowFill uses the widgets that BuildLayout creates, so the layout must come first.
    BuildLayout();
    ShowFill();
}

ZCGuiDlgColorHatch::~ZCGuiDlgColorHatch() = default;

void ZCGuiDlgColorHatch::BuildLayout()
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("elementList"));
    m_list->setIconSize(kIconSize);
    m_list->setUniformItemSizes(true);
    m_list->setMinimumWidth(200);
    m_list->setSpacing(1);
    // Reacts to selections made by the user; AddElement and SetCurrentIndex set m_updating around
    // their own changes to the list.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_updating) {
            OnRowChanged(row);
        }
    });

    auto* paletteGrid = new QGridLayout;
    paletteGrid->setSpacing(2);
    const std::vector<COLORREF> colors = PaletteColors();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        auto* swatch = new ZRCGuiControlColorHatch(this);
        swatch->setObjectName(QStringLiteral("paletteColor%1").arg(i));
        swatch->SetColorHatch(colors[i], -1);
        // A click toggles a checkable button before clicked is sent, so clicking the chosen swatch
        // unchecks it. ShowFill, at the end of ChooseFill, checks it again.
        swatch->setCheckable(true);
        swatch->setFixedSize(24, 24);
        swatch->setFocusPolicy(Qt::TabFocus);
        swatch->setToolTip(ZRCGuiColorRef::ToQColor(colors[i]).name().toUpper());
        const COLORREF chosen = colors[i];
        // The colour is captured by value, but m_pattern is read through this at the time of the
        // click, so a swatch keeps whatever pattern is chosen then. The pattern buttons do the
        // same with m_color.
        connect(swatch, &QAbstractButton::clicked, this, [this, chosen] { ChooseFill(chosen, m_pattern); });
        const int index = static_cast<int>(i);
        // Ten to a row: index 23 lands in row 2, column 3.
        paletteGrid->addWidget(swatch, index / kPaletteColumns, index % kPaletteColumns);
        m_palette.push_back(swatch);
    }

    auto* other = new QPushButton(tr("Other colour..."), this);
    other->setObjectName(QStringLiteral("otherColorButton"));
    other->setAutoDefault(false);
    connect(other, &QPushButton::clicked, this, &ZCGuiDlgColorHatch::ChooseOtherColor);

    auto* patternRow = new QHBoxLayout;
    patternRow->setSpacing(4);
    // Starts at -1 for "none", so the button for a pattern is at index pattern + 1 in m_patterns.
    // ShowFill relies on this order.
    for (int pattern = -1; pattern <= 5; ++pattern) {
        auto* button = new ZRCGuiControlColorHatch(this);
        button->setObjectName(pattern < 0 ? QStringLiteral("patternNone")
                                          : QStringLiteral("pattern%1").arg(pattern));
        button->setCheckable(true);
        button->setFixedSize(34, 30);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTip(PatternName(pattern));
        connect(button, &QAbstractButton::clicked, this, [this, pattern] { ChooseFill(m_color, pattern); });
        patternRow->addWidget(button);
        m_patterns.push_back(button);
    }
    patternRow->addStretch(1);

    m_preview = new ZRCGuiControlColorHatch(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(72, 44);
    m_preview->setFocusPolicy(Qt::NoFocus);
    // The preview is the same button type as the choices, but it only displays: the mouse passes
    // through it and it takes no focus.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_previewName = new QLabel(this);
    m_previewName->setObjectName(QStringLiteral("previewName"));
    m_previewName->setWordWrap(true);
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(m_preview);
    previewRow->addWidget(m_previewName, 1);

    auto* choices = new QVBoxLayout;
    choices->addWidget(SectionLabel(tr("Colour"), this));
    choices->addLayout(paletteGrid);
    choices->addWidget(other, 0, Qt::AlignLeft);
    choices->addSpacing(8);
    choices->addWidget(SectionLabel(tr("Pattern"), this));
    choices->addLayout(patternRow);
    choices->addSpacing(8);
    choices->addWidget(SectionLabel(tr("Preview"), this));
    choices->addLayout(previewRow);
    choices->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addSpacing(8);
    body->addLayout(choices);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
}

int ZCGuiDlgColorHatch::AddElement(const QString& name, COLORREF color, int pattern, qint64 elementData)
{
    m_elements.push_back(Element{name, color & 0x00FFFFFF, NormalisedPattern(pattern), elementData});
    // This reference holds only until the next push_back, which may move the elements.
    const Element& element = m_elements.back();
    auto* item = new QListWidgetItem(
        QIcon(ZCGuiColorHatchPainter::Pixmap(kIconSize, element.color, element.pattern, devicePixelRatioF())),
        name);
    // Keeps a row change caused by adding the item from replacing the fill the dialog opened with.
    m_updating = true;
    m_list->addItem(item);
    m_updating = false;
    return GetElementCount() - 1;
}

ZCGuiDlgColorHatch::Element ZCGuiDlgColorHatch::GetElement(int index) const
{
    if (index < 0 || index >= GetElementCount()) {
        // A default Element, so GetElementData returns -1 for a bad index.
        return {};
    }
    return m_elements[static_cast<std::size_t>(index)];
}

int ZCGuiDlgColorHatch::FindElement(const QString& name) const
{
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ZCGuiDlgColorHatch::SetCurrentIndex(int index)
{
    // With three rows, 2 is accepted while 3 and -2 both become -1, no current row.
    if (index < -1 || index >= GetElementCount()) {
        index = -1;
    }
    // The list sends no signal when the row is already current, so its signal is muted and
    // OnRowChanged is called directly. It then runs exactly once either way.
    m_updating = true;
    m_list->setCurrentRow(index);
    m_updating = false;
    OnRowChanged(index);
}

int ZCGuiDlgColorHatch::DoModal()
{
    if (m_current >= 0) {
        m_list->scrollToItem(m_list->item(m_current));
    }
    return ZRCGuiInteraction::Instance().RunModal(*this);
}

void ZCGuiDlgColorHatch::OnRowChanged(int row)
{
    m_current = row;
    // With row -1 the colour and pattern stay as they were, so the fill last shown becomes the
    // dialog's own.
    if (row >= 0 && row < GetElementCount()) {
        const Element& element = m_elements[static_cast<std::size_t>(row)];
        m_color = element.color;
        m_pattern = element.pattern;
    }
    ShowFill();
}

void ZCGuiDlgColorHatch::ChooseFill(COLORREF color, int pattern)
{
    color &= 0x00FFFFFF;
    pattern = NormalisedPattern(pattern);
    // Compared before the members are overwritten. Choosing the same fill again still refreshes
    // the controls but sends no FillChanged.
    const bool changed = color != m_color || pattern != m_pattern;
    m_color = color;
    m_pattern = pattern;
    if (m_current >= 0) {
        Element& element = m_elements[static_cast<std::size_t>(m_current)];
        element.color = color;
        element.pattern = pattern;
        m_list->item(m_current)->setIcon(
            QIcon(ZCGuiColorHatchPainter::Pixmap(kIconSize, color, pattern, devicePixelRatioF())));
    }
    ShowFill();
    if (changed) {
        // Sent last, so a slot that calls GetColor, GetPattern or GetElement already sees the new
        // fill.
        emit FillChanged(m_current, m_color, m_pattern);
    }
}

void ZCGuiDlgColorHatch::ChooseOtherColor()
{
    QColorDialog dialog(ZRCGuiColorRef::ToQColor(m_color), this);
    dialog.setObjectName(QStringLiteral("otherColorDialog"));
    dialog.setWindowTitle(tr("Other Colour"));
    // Cancelling leaves the fill untouched. An accepted colour takes the same path as a swatch
    // click and keeps the current pattern.
    if (ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted) {
        ChooseFill(ZRCGuiColorRef::FromQColor(dialog.currentColor()), m_pattern);
    }
}

void ZCGuiDlgColorHatch::ShowFill()
{
    for (ZRCGuiControlColorHatch* swatch : m_palette) {
        // setChecked does not send clicked, so this cannot lead back into ChooseFill. A colour
        // outside the palette leaves all swatches unchecked.
        swatch->setChecked(swatch->GetColor() == m_color);
    }
    for (std::size_t i = 0; i < m_patterns.size(); ++i) {
        const int pattern = static_cast<int>(i) - 1;
        // Each pattern button is repainted in the chosen colour, so the row shows how every
        // pattern would look with it.
        m_patterns[i]->SetColorHatch(m_color, pattern);
        m_patterns[i]->setChecked(pattern == m_pattern);
    }
    m_preview->SetColorHatch(m_color, m_pattern);
    const QString colorName = ZRCGuiColorRef::ToQColor(m_color).name().toUpper();
    const QString fill = colorName + QStringLiteral(", ") + PatternName(m_pattern).toLower();
    // Without a current row the text is the fill alone, such as "#000000, no pattern" for colour 0
    // and pattern -1; otherwise the element's name goes on a line above it.
    m_previewName->setText(m_current >= 0 ? m_elements[static_cast<std::size_t>(m_current)].name +
                                                QStringLiteral("\n") + fill
                                          : fill);
}
