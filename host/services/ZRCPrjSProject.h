#pragma once

#include "ZRIPrjSConstInterface.h"

#include <string>
#include <utility>

// The project of a coding scheme as the host application knows it: its name and file.
class ZRCPrjSProject : public ZRIPrjSConstInterface
{
public:
    ZRCPrjSProject() = default;
    ZRCPrjSProject(std::wstring name, std::wstring filePath)
        : m_name(std::move(name)), m_filePath(std::move(filePath))
    {
    }

    std::wstring GetProjectName() const override { return m_name; }
    std::wstring GetProjectFilePath() const override { return m_filePath; }

    void SetProjectName(std::wstring name) { m_name = std::move(name); }
    void SetProjectFilePath(std::wstring filePath) { m_filePath = std::move(filePath); }

private:
    std::wstring m_name;
    std::wstring m_filePath;
};
