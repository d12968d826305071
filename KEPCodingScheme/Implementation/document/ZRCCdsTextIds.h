#pragma once

// The ids of the user texts the coding-scheme editor shows (Txts::GetString). Where two ids hold the same
// words they are different texts for different places, each named for its place.
enum ZRCCdsTextId : unsigned
{
    // Element kinds: pane titles, tree column header prefixes, the kind in headers and titles.
    TextSubject = 10336,
    TextBehavior = 10339,
    TextModifier = 10340,
    TextSubjects = 10337,
    TextBehaviors = 10338,
    TextModifiers = 10341,
    TextNameSuffix = 10223, // second half of a tree column header: "Behavior name"

    // Element pane column headers.
    TextDescriptionColumn = 11709,
    TextStartCodeColumn = 11703,
    TextStopCodeColumn = 11704,
    TextSoundColumn = 11705,
    TextCommentColumn = 11706,
    TextFillColumn = 11707,
    TextEventTypeColumn = 11708,
    TextBehaviorGroupsColumn = 11520,

    // Event types of a behavior.
    TextPointEvent = 11612,
    TextStateEvent = 10232,
    TextDefaultStateEvent = 11610,

    // Element pane column header tooltips; the first four also label the properties form.
    TextDescription = 10318,
    TextStartKeyCode = 10319,
    TextStopKeyCode = 10320,
    TextSoundFile = 11615,
    TextFillTip = 11617,
    TextEventTypeTip = 11510,

    // Element pane cell tooltips.
    TextStartCodeTip = 119,
    TextStopCodeTip = 120,
    TextNumericCodeTip = 11713,
    TextGroupTip = 11710,
    TextAddHereTip = 11538,
    TextHasProblems = 11543, // follows the element name
    TextSubjectCommentTip = 11700,
    TextBehaviorCommentTip = 11701,
    TextFillCellTip = 11711,
    TextModifiersCellTip = 11714,
    TextLinkModifiers = 11725, // the linked-modifiers cell of a behavior without links

    // Check-box values in copied text, and under the state-event header of the behavior group grid.
    TextYes = 11589,
    TextNo = 11590,

    // The sound file chooser.
    TextSoundExtension = 11544,
    TextSoundFilter = 11545,
    TextChooseSoundFile = 11960,

    // Element states and their commands.
    TextInactiveSuffix = 11632, // appended to the name of an inactive element
    TextInactivate = 40344,
    TextActivate = 40345,

    // Element pane confirmations.
    TextDeleteQuestion = 11541,
    TextReplaceAllStartCodesQuestion = 11591,
    TextReplaceSelectedStartCodesQuestion = 11593,
    TextReplaceAllBehaviorStartCodesQuestion = 11671,
    TextReplaceAllStopCodesQuestion = 11594,
    TextReplaceSelectedBehaviorStartCodesQuestion = 11670,
    TextReplaceSelectedStopCodesQuestion = 11595,
    TextInactivateScoredQuestion = 11620,

    // Pane header and footer bars.
    TextHideSubjectsTip = 11696,
    TextHideModifiersTip = 11697,
    TextReadOnlySuffix = 11716, // appended to a pane caption while locked
    TextAddSubject = 11621,
    TextAddSubjectTip = 11682,
    TextAddBehaviorGroup = 11630,
    TextAddBehaviorGroupTip = 11694,
    TextAddSampleGroup = 11749,
    TextAddSampleGroupTip = 11750,
    TextAddBehavior = 11622,
    TextAddBehaviorTip = 11692,
    TextAddSample = 11751,
    TextAddSampleTip = 11752,
    TextAddModifierGroup = 11631,
    TextAddModifierGroupTip = 11695,
    TextAddModifier = 11623,
    TextAddModifierTip = 11693,

    // Properties header and form.
    TextProperties = 124,
    TextShowPropertiesTip = 11698,
    TextHidePropertiesTip = 11699,
    TextEllipsis = 11717,
    TextKindAndName = 11718, // "%s: %s"
    TextSamplingGroupSection = 11742,
    TextEventTypeSection = 11743,
    TextBehaviorGroupsPerSubject = 11744, // also the title of the subject restrictions dialog
    TextName = 11950,
    TextAlwaysAddComment = 11951,
    TextInactive = 11952,
    TextExhaustive = 11953,
    TextNumeric = 11954,
    TextFreeValues = 11955,
    TextRequired = 11956,
    TextContinuousSampling = 11957,
    TextInstantaneousSampling = 11958,
    TextColourAndPattern = 11959,
    TextPlaySound = 33434,

    // The coding-scheme frame.
    TextCodingSchemeTitle = 11733,
    TextReadOnly = 10019, // appended to the window title while locked
    TextCodingSchemeCaption = 40181,
    TextCheck = 36351,
    TextSettings = 36352,

    // Help windows.
    TextHelp = 10323,
    TextHelpSubjects = 130,
    TextHelpBehaviors = 131,
    TextHelpGroups = 132,
    TextHelpLinks = 133,
    TextHelpModifiers = 134,

    // The choices of what to add.
    TextModifierChoiceTitle = 11689,
    TextModifierChoiceInstruction = 1105,
    TextModifierChoiceContent = 1106,
    TextNominalModifierGroup = 11672,
    TextNumericModifierGroup = 1107,
    TextBehaviorChoiceTitle = 11673,
    TextBehaviorChoiceInstruction = 11685,
    TextBehaviorChoiceContent = 11686,
    TextDefineBehaviorGroup = 11687,
    TextUseBehaviorWizard = 11688,

    // Behavior group dialogs.
    TextNewBehaviorGroupTitle = 11882,
    TextEditBehaviorGroupTitle = 11883,
    TextNewSampleGroupTitle = 11892,
    TextEditSampleGroupTitle = 11893,
    TextMutuallyExclusive = 11799, // also the properties form's check box
    TextNotMutuallyExclusive = 11801,
    TextMutuallyExclusiveHint = 11800,
    TextNotMutuallyExclusiveHint = 11802,
    TextDelete = 11877,
    TextAdd = 11884,
    TextAddBehaviorPlaceholder = 11804,
    TextDefaultBehavior = 11885,
    TextDefaultName = 11731, // "%s (default)"
    TextGroupMembers = 11886,
    TextStateEventHeader = 11887,
    TextExample = 11876,
    TextExampleHint = 11880,
    TextStatistics = 14538,
    TextStatisticsHint = 11881,
    TextOccurrences = 14564,
    TextTotalDuration = 14561,
    TextMeanDuration = 11879,
    TextHelpExclusiveHeading = 11888,
    TextHelpExclusiveText = 11889,
    TextHelpNotExclusiveHeading = 11890,
    TextHelpNotExclusiveText = 11891,
    TextDeleteRemovedBehaviorsQuestion = 11719,
    TextCloseWithoutChanges = 11808,
    TextRepeatedBehaviorName = 11809,

    // Modifier group dialogs.
    TextModifierGroupTitle = 11554, // "%s Group ‘%s’"
    TextNewKindGroupTitle = 11653,  // "New %s Group"
    TextEditKindGroupTitle = 11715, // "Edit %s Group"
    TextNewModifierGroupForTitle = 11654,
    TextEditModifierGroupForTitle = 11657,
    TextCreate = 11651,
    TextSave = 11652,
    TextNewNominalGroupHeading = 11655,
    TextEditNominalGroupHeading = 11656,
    TextNewNumericGroupHeading = 11660,
    TextEditNumericGroupHeading = 11661,
    TextNominalExplanation = 11658,
    TextNumericExplanation = 11659,
    TextGroupNameSuffix = 11592, // follows the kind text
    TextLinkedToGroup = 11729,   // "%s linked to this group:"
    TextPredefinedValues = 11662,
    TextRange = 11663,
    TextOtherModifierGroupKind = 11807,
    TextSwitchToNumericQuestion = 11525,
    TextDeleteRemovedValuesQuestion = 11611,
    TextNominalValues = 11812,
    TextNumericValues = 11813,
    TextFreeEntryRange = 11814,
    TextFrom = 11816,
    TextTo = 11817,
    TextDecimals = 11818,
    TextKeyCodeLabel = 11819,
    TextValuesLabel = 11820,
    TextModifiersExclusive = 11822,
    TextModifiersRequired = 11823,
    TextNotANumber = 11821,

    // Link trees and the assign-modifiers dialog.
    TextSelect = 14006,      // the check column of link trees and wizard trees
    TextAssignTitle = 11553, // "Assign %s to %s ‘%s’"
    TextAssignModifiersHeading = 1108,
    TextAssignModifiersExplanation = 11691,
    TextAssignModifiersHint = 11727,
    TextEditGroup = 11756,
    TextNewGroup = 11757,
    TextUnlinkScoredRestrictionQuestion = 33450,
    TextUnlinkScoredQuestion = 33451,

    // The coding-scheme errors window.
    TextErrorsTitle = 11555,
    TextErrorsHint = 11556,
    TextErrorColumn = 11513,
    TextElementColumn = 11560,
    TextConflictColumn = 11561,
    TextErrorsNoSelection = 11558,
    TextErrorGone = 40775,

    // The behavior wizard.
    TextDontShowWizardAgain = 11878,
    TextNameTaken = 11873,
    TextNameTakenTitle = 11874,
    TextDefaultGroup = 11875,
    TextCheckAll = 11786,
    TextUncheckAll = 11787,
    TextGroupsAndBehaviors = 11791,
    TextWizardNewGroup = 11792, // the grouping page's button
    TextDeleteGroup = 11793,
    TextNewGroupName = 11872, // the name of a new group
    TextBehaviorColumn = 11871,
    TextWizardExclusive = 11633, // the review page's group kinds
    TextWizardNotExclusive = 11634,
    TextWelcomeTitle = 11771,
    TextWelcomeSubtitle = 11772,
    TextWelcomeFirstStep = 11773, // the first of four steps
    TextWelcomeFirstNote = 11867, // the first of four notes
    TextNamesTitle = 11778,
    TextNamesSubtitle = 11779,
    TextNamesNote = 11780,
    TextStateEventsTitle = 11782,
    TextStateEventsSubtitle = 11784,
    TextGroupsTitle = 11789,
    TextGroupsSubtitle = 11790,
    TextReviewTitle = 11795,
    TextReviewSubtitle = 11796,
};
