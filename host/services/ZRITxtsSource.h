#pragma once

#include <QString>
#include <optional>

// Where Txts finds the user text of a text id. The built-in source is the compiled text table
// (ZRCTxtsTable); tests may install another one.
class ZRITxtsSource
{
public:
    virtual ~ZRITxtsSource() = default;

    // The text of id, or nothing when the source has no text for it.
    virtual std::optional<QString> Find(unsigned id) const = 0;
};
