#pragma once

// Short texts the host shows in place of a value.
struct ZCGenStringDefinesTraits
{
    // Shown where a value does not apply (the durations of a point event).
    static constexpr const char16_t* ms_szHyphen = u"-";
};
