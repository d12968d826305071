// Reads arbitrary bytes as a clipboard block, as a paste from another program would, and pastes what
// decodes into a small scheme of each kind. A block must decode whole or be refused with a reason; what
// decodes must encode and decode to the same records; a paste must leave the scheme sound whether the
// service takes it or refuses it.
#include "CDSClipboardElement.h"
#include "ClipboardBlockCodec.h"
#include "CssSchemeInvariants.h"
#include "ZRCCssErrorManager.h"
#include "model/CssCodingScheme.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// A scheme with a group and an element of every kind, as a paste target.
void Populate(CssCodingScheme& scheme)
{
    for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        const long group = scheme.AddNewGroup(kind);
        scheme.AddNewElement(kind, group);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<CDSClipboardElement> records;
    std::string error;
    if (!ClipboardBlockCodec::Decode(std::span<const std::uint8_t>(data, size), records, error)) {
        if (error.empty() || !records.empty()) {
            Fail("a refused block gave no reason or kept records");
        }
        return 0;
    }
    // Compared as bytes: a record may carry a NaN, which equals nothing.
    const std::vector<std::uint8_t> encoded = ClipboardBlockCodec::Encode(records);
    std::vector<CDSClipboardElement> again;
    if (!ClipboardBlockCodec::Decode(encoded, again, error) || ClipboardBlockCodec::Encode(again) != encoded) {
        Fail("decoded records do not survive encoding: " + error);
    }

    for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        CssCodingScheme scheme;
        Populate(scheme);
        const std::vector<long> targets = scheme.GetElementIds(kind);
        const long first = targets.empty() ? -1 : targets.front();
        const long last = targets.empty() ? -1 : targets.back();
        for (const long target : {-1L, first, last}) {
            std::vector<long> newIds;
            scheme.Paste(newIds, records, target, kind);
            for (const std::string& problem : CssSchemeProblems(scheme)) {
                Fail("paste left the scheme unsound: " + problem);
            }
        }
        scheme.GetErrorManager()->CheckAllElements();
    }
    return 0;
}
