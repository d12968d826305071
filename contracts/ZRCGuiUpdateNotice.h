#pragma once

// The update notice (class ZRCGuiUpdateAspect) that the components of the suite exchange through the
// doc/view manager. Only the code is carried; it says what changed (element added, links changed, lock
// changed, ...) or what the receiving component is asked to do (show a pane, reload, lock).
class ZRCGuiUpdateAspect
{
public:
    explicit ZRCGuiUpdateAspect(long code) : m_code(code) {}

    long GetCode() const { return m_code; }

    bool operator==(const ZRCGuiUpdateAspect&) const = default;

private:
    long m_code;
};
