#pragma once

// The notices (aspect codes of ZRCGuiUpdateAspect) the coding-scheme editor exchanges with the host's other
// components through the doc/view manager.

// Sent by the editor after a change that the other components must see.
inline constexpr long kAspectSubjectAdded = 110;  // a subject or a subject group
inline constexpr long kAspectBehaviorAdded = 111; // a behavior or a behavior group
inline constexpr long kAspectModifierAdded = 112; // a modifier or a modifier group
inline constexpr long kAspectConnectionAdded = 113;
inline constexpr long kAspectRestrictionAdded = 114; // also sent for a new behavior group
inline constexpr long kAspectDeleted = 115;          // elements deleted
inline constexpr long kAspectRestrictionRemoved = 116;
inline constexpr long kAspectConnectionRemoved = 117;
inline constexpr long kAspectChanged = 118;         // properties, place or activity of elements changed
inline constexpr long kAspectLockChanged = 120;     // also received: re-activate and reopen when active
inline constexpr long kAspectSubjectsChanged = 303; // a subject's sampling group; received: reload subjects
inline constexpr long kAspectShowSettings = 305;    // show the coding-scheme settings
inline constexpr long kAspectActivated = 311;

// Sent to the editor by the host.
inline constexpr long kAspectForbidDelete = 4;
inline constexpr long kAspectAllowDelete = 5;
inline constexpr long kAspectCloseFrame = 31;
inline constexpr long kAspectShowSubjects = 32;
inline constexpr long kAspectShowBehaviors = 33;
inline constexpr long kAspectShowModifiers = 34;
inline constexpr long kAspectHideSubjects = 35;
inline constexpr long kAspectHideBehaviors = 36;
inline constexpr long kAspectHideModifiers = 37; // then the views are reloaded
// Three codes that each reload the views.
inline constexpr long kAspectReloadViewsA = 38;
inline constexpr long kAspectReloadViewsB = 39;
inline constexpr long kAspectReloadViewsC = 40;
inline constexpr long kAspectAddBehaviorGroup = 41;
inline constexpr long kAspectAddModifierGroup = 42;
inline constexpr long kAspectLock = 87;
inline constexpr long kAspectUnlock = 88;
inline constexpr long kAspectReopen = 119;
inline constexpr long kAspectSettingsEdited = 309;
