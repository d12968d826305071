#pragma once

#include <QIcon>
#include <QSize>
#include <vector>

class QPainter;
class QRect;

// A list of same-sized images addressed by index, as the tree-grid control draws row icons, header images
// and cell pictures from. Indexes may have gaps: an index without an image draws nothing.
class ZCTgcImageList
{
public:
    ZCTgcImageList() = default;
    explicit ZCTgcImageList(QSize imageSize);

    // The stock image lists of the host's resources, by bitmap id: row icons 11502 (subjects), 11505
    // (behaviors), 11506 (modifiers) and 7017 (any other rows, also the state images of checked trees:
    // 1 a row with children, 2 a row without); header images 11504; cell pictures 11503. Row icon lists
    // hold 4 (an element) and 18 (an element with errors); the header images 0 (start key code), 1 (stop
    // key code), 3 (add comment) and 7 (sound file); the cell pictures 4 (no sound file) and 16 (a sound
    // file). An unknown id gives an empty list.
    static ZCTgcImageList FromResource(int bitmapId);

    QSize GetImageSize() const { return m_size; }
    bool IsEmpty() const;
    int GetImageCount() const { return static_cast<int>(m_icons.size()); }

    // Puts icon at index, growing the list as needed.
    void SetImage(int index, const QIcon& icon);
    QIcon GetImage(int index) const;
    bool HasImage(int index) const;

    // Draws image index centred in rect; nothing for an index without an image.
    void Draw(QPainter* painter, const QRect& rect, int index, QIcon::Mode mode = QIcon::Normal) const;

private:
    QSize m_size{16, 16};
    std::vector<QIcon> m_icons;
};
