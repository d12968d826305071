#pragma once

// The command ids of the coding-scheme editor: the ids its menus, tool bars, context menus and keys issue
// and its document, frame, panes, header bars, properties view and dialogs answer. The application's menus
// issue the same ids. The edit commands carry the platform's own ids.
enum ZRCCdsCommandId : unsigned
{
    // The platform's edit commands.
    CmdCopy = 57634,
    CmdCut = 57635,
    CmdPaste = 57637,
    CmdSelectAll = 57642,
    CmdUndo = 57643,
    CmdRedo = 57644,

    // The element panes' commands (routed by the frame to the active pane).
    CmdDelete = 40318,
    CmdEditCell = 40774,
    CmdToggleActive = 40344,
    // In a pane: edit the current column's property in the properties view; in the properties view: back
    // to the pane of the shown element's kind.
    CmdEditProperty = 40768,
    CmdHideColumn = 33426,
    CmdShowAllColumns = 33427,
    CmdChooseColumns = 33446,
    // Key codes of the current column: the missing ones, all of them, those of the selected rows.
    CmdGenerateMissingStartCodes = 33429,
    CmdGenerateAllStartCodes = 33430,
    CmdGenerateSelectedKeys = 33435,
    CmdPlaySound = 33434,
    CmdClearSound = 33433,
    // Carried out outside the component; the pane only answers whether they are enabled.
    CmdElementCommandA = 40793,
    CmdElementCommandB = 40794,

    // The key-code generation of the application's menu: for the whole active pane, whatever column is
    // current.
    CmdGeneratePaneStartCodes = 33471,
    CmdGeneratePaneMissingStartCodes = 33472,
    CmdGeneratePaneStopCodes = 33473,
    CmdGeneratePaneMissingStopCodes = 33474,

    // The document's commands (coding-scheme menus and the frame's tool bars).
    CmdOpenCodingScheme = 33401,
    CmdToggleSubjects = 33402,
    CmdToggleBehaviors = 33403, // the behaviors pane is always shown
    CmdToggleModifiers = 33404,
    CmdToggleProperties = 33405,
    CmdAssignRestrictions = 33406,
    CmdSubjectColumns = 33407,
    CmdReservedA = 33408, // enabled; carried out elsewhere
    CmdReservedB = 33409,
    CmdSettings = 33410, // the menu's settings entry
    CmdCheck = 33411,    // the menu's check entry: enabled only while the editor is the active component
    CmdBehaviorColumns = 33412,
    CmdModifierColumns = 33413,
    CmdSettingsToolBar = 33414, // the frame's tool-bar button: the same as CmdSettings
    CmdCheckToolBar = 33415,    // the frame's tool-bar button: the same as CmdCheck, always enabled
    CmdHelp = 33416,
    CmdShowToolBar = 11676, // shown and hidden by the main window; the document answers its state
    CmdNewElementWizard = 33420,
    // The frame's right tool-bar button: it drops the module menu down.
    CmdModuleMenu = 33453,

    // The button bars of the group dialogs: the rows of the behavior group and modifier values lists, and
    // the modifier groups of the assign-modifiers dialog.
    CmdAddRow = 11798,
    CmdDeleteRow = 11799,
    CmdNewModifierGroup = 11795,
    CmdEditModifierGroup = 11796,
};
