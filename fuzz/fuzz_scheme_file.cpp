// Reads arbitrary bytes as a coding-scheme file. A file that is refused must say why; one that is read
// must give a sound scheme that checks, and saving it must give a file that reads back to the same text.
#include "CssSchemeInvariants.h"
#include "ZRCCssErrorManager.h"
#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CssLoadResult loaded = CssSchemeFile::FromString(text);
    if (!loaded.scheme) {
        if (loaded.error.message.empty()) {
            Fail("a refused file gave no reason");
        }
        return 0;
    }
    for (const std::string& problem : CssSchemeProblems(*loaded.scheme)) {
        Fail("read scheme is unsound: " + problem);
    }
    loaded.scheme->GetErrorManager()->CheckAllElements();

    const std::string saved = CssSchemeFile::ToString(*loaded.scheme);
    CssLoadResult again = CssSchemeFile::FromString(saved);
    if (!again.scheme) {
        Fail("a saved scheme does not read back: " + again.error.Text());
    }
    if (CssSchemeFile::ToString(*again.scheme) != saved) {
        Fail("a saved scheme reads back different");
    }
    return 0;
}
