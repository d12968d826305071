#pragma once

#include <string>

class ZRCCssElement;

// Told about every change made through an element's setters, so that the owner of the element (the service)
// keeps its indexes and its modified flag right whoever changes the element.
class ZRCCssElementObserver
{
public:
    enum class Field
    {
        Name,
        LongName,
        Description,
        StartCode,
        StopCode,
        Fill,
        Files,
        AddComment,
        Expanded,
        Group,
        Inactive,
        Scored,
        Behavior,  // state, default, mutually exclusive, exhaustive
        Attribute, // numeric, predefined, required, mutually exclusive, precision, range
        Place,     // parent or display order
        Foreign,   // the fields of other programs kept with the element
    };

    virtual ~ZRCCssElementObserver() = default;

    // Called by every setter before it changes the element (Expanded and Place excepted), so that the owner
    // can keep what the element held before.
    virtual void OnElementChanging(const ZRCCssElement& /*element*/, Field /*field*/) {}

    // previousText is the old value for Name, StartCode and StopCode, empty otherwise.
    virtual void OnElementChanged(const ZRCCssElement& element, Field field, const std::wstring& previousText) = 0;
};
