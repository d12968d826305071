#include "ZCTgcKeyCodeEdit.h"

#include <QValidator>

namespace {

// QLineEdit's own length limit would cut pasted text before the blanks are gone; this validator does both.
class KeyCodeValidator : public QValidator
{
public:
    KeyCodeValidator(int maxLength, QObject* parent) : QValidator(parent), m_maxLength(maxLength) {}

    State validate(QString& input, int& pos) const override
    {
        QString cleaned;
        cleaned.reserve(input.size());
        int cursor = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c.isSpace() || !c.isPrint()) {
                if (i < pos) {
                    --cursor;
                }
                continue;
            }
            cleaned.append(c);
        }
        // What was just typed or pasted ends at the cursor: the excess is taken from there.
        const int excess = static_cast<int>(cleaned.size()) - m_maxLength;
        if (excess > 0) {
            const int from = qMax(0, cursor - excess);
            cleaned.remove(from, excess);
            cursor = from;
        }
        input = cleaned;
        pos = qMin(cursor, static_cast<int>(cleaned.size()));
        return Acceptable;
    }

private:
    int m_maxLength;
};

} // namespace

ZCTgcKeyCodeEdit::ZCTgcKeyCodeEdit(QWidget* parent, int maxLength)
    : QLineEdit(parent), m_maxCodeLength(maxLength > 0 ? maxLength : kDefaultMaxLength)
{
    setObjectName(QStringLiteral("tgcKeyCodeEdit"));
    setValidator(new KeyCodeValidator(m_maxCodeLength, this));
}
