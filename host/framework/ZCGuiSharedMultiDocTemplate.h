#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class ZCGuiDocument;

// Ties a component's frame class and top view class together, by class name (see ZCGuiClassFactory), and
// keeps the documents opened with it. Registered with the doc/view manager under the component id, which
// owns it from then on and opens its frames.
class ZCGuiSharedMultiDocTemplate
{
public:
    // resourceId: the frame's resource and window-settings id.
    ZCGuiSharedMultiDocTemplate(long resourceId, QString frameClass, QString viewClass);

    long GetResourceId() const { return m_resourceId; }
    const QString& GetFrameClass() const { return m_frameClass; }
    const QString& GetViewClass() const { return m_viewClass; }

    // The documents opened with this template, oldest first; destroyed documents drop out by themselves.
    std::vector<ZCGuiDocument*> GetDocuments() const;
    // Adding a document twice keeps one entry.
    void AddDocument(ZCGuiDocument* document);
    void RemoveDocument(ZCGuiDocument* document);

private:
    long m_resourceId;
    QString m_frameClass;
    QString m_viewClass;
    std::vector<QPointer<ZCGuiDocument>> m_documents;
};
