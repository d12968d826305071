#pragma once

#include <string>

// Read access to the project that a coding scheme belongs to. Handed to the coding-scheme document at
// construction; the host owns it and keeps it alive as long as the document.
class ZRIPrjSConstInterface
{
public:
    virtual ~ZRIPrjSConstInterface() = default;

    virtual std::wstring GetProjectName() const = 0;
    // Full path of the project's file; empty while the project has not been saved.
    virtual std::wstring GetProjectFilePath() const = 0;
};
