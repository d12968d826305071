#pragma once

// Numbers understood by the rights service (ZRCRmSService).
namespace Keprms {

// Functions that an installation may hide (GetIsHidden).
enum ERestrictedFunctionality : int
{
    ModifiersPane = 6,          // the modifiers pane and everything that links modifiers
    InstantaneousSampling = 32, // the instantaneous-sampling choice of a subject
};

// Limits (GetRestrictionValue).
enum ERestrictionValue : long
{
    MaxSubjects = 10003,
    MaxBehaviors = 10004,
    MaxModifiers = 10016,
    MaxHierarchyDepth = 10017,
    MaxGroupsOfAKind = 10018,
    MaxNameLength = 10019,
    MaxDescriptionLength = 10020,
};

} // namespace Keprms
