#pragma once

#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssElement.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Layout of the editor's panes, kept with the scheme: visibility and width (a fraction of the split view's
// client width) of the subjects, behaviors and modifiers panes, and whether the properties pane is expanded.
struct CssPaneState
{
    bool visible[3] = {true, true, true};
    double width[3] = {0.3, 0.4, 0.3};
    bool propertiesExpanded = true;

    bool operator==(const CssPaneState&) const = default;
};

// Everything a coding scheme holds, as plain data: what the file reader builds a scheme from.
// Each element carries its parent id and its order value among its siblings.
struct CssSchemeData
{
    std::vector<std::unique_ptr<ZRCCssElement>> elements;
    long continuousGroup = -1;                       // the fixed subject group of continuous sampling
    long instantaneousGroup = -1;                    // the fixed subject group of instantaneous sampling
    std::vector<std::pair<long, long>> connections;  // behavior element, modifier
    std::vector<std::pair<long, long>> restrictions; // subject element, behavior element
    // Other programs' fields (JSON object text): the document's, and the connections' by their link.
    std::string foreign;
    std::map<std::pair<long, long>, std::string> connectionForeign;
    long nextId = 1;
    ZRCCodingSchemeSettings settings;
    int samplingMethod = 1;
    CssPaneState panes;
};
