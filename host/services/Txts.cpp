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
    return Current().Find(id).has_value();
}

QString Txts::MissingMarker(unsigned id)
{
    return QStringLiteral("[text %1]").arg(id);
}

ZRITxtsSource* Txts::Install(ZRITxtsSource* source)
{
    ZRITxtsSource* previous = &Current();
    g_installed = source;
    return previous;
}
