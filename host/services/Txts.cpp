/*
 * Looks user texts up by id in the installed source, or in a built-in table when none is
 * installed, and fills their placeholders. Lookups go through Current(), so an Install takes
 * effect from the next call on. Format starts from GetString and therefore shows the marker for a
 * missing text too.
 */
#include "Txts.h"

#include "ZRCTxtsTable.h"

namespace {

ZRITxtsSource* g_installed = nullptr;

ZRITxtsSource& Current()
{
    static ZRCTxtsTable table;
    return g_installed ? *g_installed : table;
}

} // namespace

QString Txts::GetString(unsigned id)
{
    // An empty text would leave an empty label; it is shown like a missing one.
    if (auto text = Current().Find(id); text && !text->isEmpty()) {
        return *text;
    }
    return MissingMarker(id);
}

bool Txts::Contains(unsigned id)
{
    // True for an empty text as well, although GetString gives the marker for it.
    return Current().Find(id).has_value();
}

QString Txts::MissingMarker(unsigned id)
{
    return QStringLiteral("[text %1]").arg(id);
}

ZRITxtsSource* Txts::Install(ZRITxtsSource* source)
{
    // Read before the pointer changes. For the built-in table this is its address, so the result
    // can be passed to Install again to restore it.
    ZRITxtsSource* previous = &Current();
    g_installed = source;
    return previous;
}

QString Txts::Format(unsigned id, const QStringList& arguments)
{
    const QString pattern = GetString(id);
    QString result;
    result.reserve(pattern.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            const QChar kind = pattern.at(i + 1);
            if (kind == u's' || kind == u'd') {
                // A placeholder without an argument becomes nothing: "%s-%d" with the one argument
                // "a" gives "a-".
                result += next < arguments.size() ? arguments.at(next) : QString();
                ++next;
                ++i;
                continue;
            }
            if (kind == u'%') {
                result += u'%';
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}
