#pragma once

#include <QLineEdit>

// The in-place editor of key codes: a short code of at most maxLength characters that the user types to
// score an element. White space and control characters cannot be part of a key code; they are dropped as
// they are typed or pasted, before the length counts, so a pasted " a b c d" becomes "abc". Characters that
// would make the code longer are refused: typing into a full code changes nothing, pasting keeps the start
// of the pasted text.
class ZCTgcKeyCodeEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int kDefaultMaxLength = 3;

    explicit ZCTgcKeyCodeEdit(QWidget* parent = nullptr, int maxLength = kDefaultMaxLength);

    int GetMaxCodeLength() const { return m_maxCodeLength; }

private:
    int m_maxCodeLength;
};
