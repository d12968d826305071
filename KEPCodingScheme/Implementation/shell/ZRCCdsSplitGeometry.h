#pragma once

class QWidget;

// Where the split views put their splitter: two pixels (scaled) beyond each edge, so that the splitter's
// own outer border lies outside the view and only the bars between the panes show.
class ZRCCdsSplitGeometry
{
public:
    static int Overlap();
    static void PlaceSplitter(const QWidget* view, QWidget* splitter);
};
