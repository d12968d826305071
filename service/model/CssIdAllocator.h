#pragma once

// Hands out element ids: positive, ascending, never reused within a scheme. The file keeps the counter.
class CssIdAllocator
{
public:
    long Next() { return m_next++; }
    long Peek() const { return m_next; }
    // Moves the counter past an id read from a file; lower values leave it as it is.
    void Reserve(long id)
    {
        if (id >= m_next) {
            m_next = id + 1;
        }
    }
    void Reset(long next) { m_next = next < 1 ? 1 : next; }

private:
    long m_next = 1;
};
