#pragma once

#include <QString>

class QLabel;
class QPushButton;
class ZRICssSReadInterface;

// What the two modifier group dialogs show by their dialog type (ZRCCdsDoc::EDialogType): 0 new group,
// 1 edit group, 2 new group for a behavior, 3 edit group for a behavior.
namespace ZRCCdsModGroupDlgTexts {

bool IsEditType(int dialogType);
// The window title; types 2 and 3 name the behavior (empty when there is none).
QString Title(int dialogType, const ZRICssSReadInterface& read, long behaviorId);
// The OK caption.
QString OkCaption(int dialogType);

} // namespace ZRCCdsModGroupDlgTexts
