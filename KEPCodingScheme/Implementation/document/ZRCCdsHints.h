#pragma once

// The update hints the coding-scheme document sends to its views (UpdateAllViews); a hint about some
// elements carries their ids (ZRCCdsHintElements). Values 202, 215 and 220 are not used.
enum ZRCCdsHint : long
{
    HintSettingsChanged = 200,
    HintElementNameChanged = 201,
    HintElementLongNameChanged = 203,
    HintStartCodeChanged = 204,
    HintStartCodeChangedQuiet = 205, // inside a batch; no view reacts
    HintDescriptionChanged = 206,
    HintSoundFileChanged = 207,
    HintMediaFileChanged = 208,
    HintPictureChanged = 209,
    HintAlwaysAddCommentChanged = 210,
    HintFillChanged = 211,
    HintReloadAll = 212, // the tree changed wholesale; element views rebuild
    HintElementMoved = 213,
    HintElementDeleted = 214,
    HintElementDeletedQuiet = 216, // the caller has updated its view already
    HintSubjectAdded = 217,
    HintBehaviorStateChanged = 218,
    HintBehaviorDefaultChanged = 219,
    HintStopCodeChanged = 221,
    HintBehaviorAdded = 222,
    HintAttribRequiredChanged = 223,
    HintAttribPredefinedChanged = 224,
    HintAttribNumericChanged = 225,
    HintAttribMutExclusiveChanged = 226,
    HintAttribRangeFromChanged = 227,
    HintAttribRangeToChanged = 228,
    HintAttribPrecisionChanged = 229,
    HintAttributeAdded = 230,
    HintAttributeGroupsCreated = 231,
    HintConnectionAdded = 232, // also sent when the lock changes
    HintConnectionRemoved = 233,
    HintRestrictionAdded = 234,
    HintRestrictionRemoved = 235,
    HintMutExclusiveBehTreeChanged = 236,
    HintExhaustiveChanged = 237,
    HintAttributeGroupsEdited = 238,
    HintBehaviorGroupsEdited = 239,
    HintActiveStateChanged = 240,
    HintSubjectsReloaded = 241,
};
