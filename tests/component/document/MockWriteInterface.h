/*
 * Replaces the write side with gMock methods, so no scheme is behind it and nothing changes when
 * the document writes. It also leaves no events in DocLog, unlike WriteSpy. A test sets its
 * expectations before it lets the document act; a call without an action returns the type's
 * default, such as 0, false or null.
 */
#pragma once

#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "ZRICssSWriteInterface.h"

#include <gmock/gmock.h>

// The write interface as a mock, for tests that must see exactly what the document asks of the service.
class MockWriteInterface : public ZRICssSWriteInterface
{
public:
    // The sink is not kept, so no message comes back unless a test's action sends one.
    MOCK_METHOD(void, SetMessageSink, (ZRICssMessageSink*), (override));
    MOCK_METHOD(void, SetSettings, (const ZRCCodingSchemeSettings&), (override));
    MOCK_METHOD(void, SetSamplingMethod, (int), (override));
    // Null by default. A test whose document goes on to use the element must return a real one.
    MOCK_METHOD(ZRCCssElement*, GetElement, (long), (override));
    MOCK_METHOD(ZRCCssBehavior*, GetBehavior, (long), (override));
    MOCK_METHOD(ZRCCssAttribute*, GetAttribute, (long), (override));
    // The default result is 0, not the -1 that EditFixture::Make treats as failure, so an
    // unprepared call can look like a success. Set the returned id explicitly.
    MOCK_METHOD(long, AddNewElement, (Css::ZRCssElemType, long), (override));
    MOCK_METHOD(long, AddNewGroup, (Css::ZRCssElemType), (override));
    // Both arguments take part in matching, so an expectation should also state the updateViews
    // flag if it matters.
    MOCK_METHOD(void, DeleteElement, (long, bool), (override));
    MOCK_METHOD(void, DeleteChildren, (long, bool), (override));
    MOCK_METHOD(bool, AddWizardElements, (const std::vector<std::int32_t>&, const WizardElementRecordMap&),
                (override));
    MOCK_METHOD(void, SetElementName, (long, const std::wstring&), (override));
    MOCK_METHOD(void, SetElementStartCode, (long, const std::wstring&), (override));
    MOCK_METHOD(bool, SetElementDescription, (long, const std::wstring&), (override));
    MOCK_METHOD(void, SetElementFill, (long, std::uint32_t, long), (override));
    MOCK_METHOD(void, SetInactive, (long, bool), (override));
    MOCK_METHOD(bool, SetGroup, (long, bool), (override));
    MOCK_METHOD(void, SetBehaviorState, (long, bool), (override));
    MOCK_METHOD(void, SetBehaviorStopCode, (long, const std::wstring&), (override));
    MOCK_METHOD(bool, SetMutExclusiveBehTree, (long, bool), (override));
    MOCK_METHOD(bool, SetExhaustive, (long, bool), (override));
    MOCK_METHOD(void, SetAttribNumeric, (long, bool), (override));
    MOCK_METHOD(void, SetAttribPredefined, (long, bool), (override));
    MOCK_METHOD(void, SetAttribRequired, (long, bool), (override));
    MOCK_METHOD(void, SetAttribMutExclusive, (long, bool), (override));
    // A plain value matches by exact equality; for a computed float use the FloatEq matcher.
    MOCK_METHOD(void, SetAttribRangeFrom, (long, float), (override));
    MOCK_METHOD(void, SetAttribRangeTo, (long, float), (override));
    MOCK_METHOD(void, SetAttribPrecision, (long, long), (override));
    MOCK_METHOD(void, SetSubjectGroupMembership, (long, Css::ECssSubjectGroup), (override));
    MOCK_METHOD(void, SetScored, (long, bool), (override));
    MOCK_METHOD(bool, MoveElementUnder, (long, long), (override));
    MOCK_METHOD(bool, MoveUnderGroup, (long, long), (override));
    MOCK_METHOD(bool, MoveElementBetween, (long, long, long), (override));
    MOCK_METHOD(bool, MoveToFirstPosInGroup, (long), (override));
    MOCK_METHOD(void, SetDragOrder, (long, double), (override));
    MOCK_METHOD(void, ResetElement, (long), (override));
    MOCK_METHOD(bool, AddNewConnection, (long, long), (override));
    MOCK_METHOD(bool, RemoveConnection, (long, long), (override));
    MOCK_METHOD(bool, AddNewRestriction, (long, long), (override));
    MOCK_METHOD(bool, RemoveRestriction, (long, long), (override));
    MOCK_METHOD(void, SetAllRestrictions, (long), (override));
    // The pane calls can be expected here, while WriteSpy passes them on without an event.
    MOCK_METHOD(void, SetPaneVisible, (int, bool), (override));
    MOCK_METHOD(void, SetPaneWidth, (int, double), (override));
    MOCK_METHOD(void, SetPropertiesPaneState, (bool), (override));
    MOCK_METHOD(void, NotifyDeactivated, (), (override));
    // The first argument is an output. By default it stays untouched and the result is false; a
    // successful paste needs an action that fills the ids and returns true.
    MOCK_METHOD(bool, Paste,
                (std::vector<long>&, const std::vector<CDSClipboardElement>&, long, Css::ZRCssElemType),
                (override));
};
