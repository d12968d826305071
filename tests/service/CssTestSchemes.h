#pragma once

#include "model/CssCodingScheme.h"

#include <filesystem>
#include <memory>
#include <string>

// A small scheme with one of everything that the structure tests need:
//   continuous: s1, group sg { s3 }      instantaneous: s2
//   behaviors:  g1 { b1, b2 }  g2 { b3 }
//   modifiers:  m (nominal) { v1, v2 }  n (numeric, predefined) { "1", "2" }  r (numeric range)
//   links:      g1 -> m, b3 -> v1;  s1 -> g1, s2 -> g2
struct CssSmallScheme
{
    std::unique_ptr<CssCodingScheme> scheme = std::make_unique<CssCodingScheme>();
    long continuous = -1, instantaneous = -1, s1 = -1, s2 = -1, sg = -1, s3 = -1;
    long g1 = -1, g2 = -1, b1 = -1, b2 = -1, b3 = -1;
    long m = -1, v1 = -1, v2 = -1, n = -1, n1 = -1, n2 = -1, r = -1;

    CssSmallScheme();
    CssCodingScheme& operator*() { return *scheme; }
    CssCodingScheme* operator->() { return scheme.get(); }
};

// The examples folder of the source tree.
std::filesystem::path CssExamplesFolder();

// A fresh empty folder for one test, removed with the object.
class CssTempFolder
{
public:
    CssTempFolder();
    ~CssTempFolder();
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
