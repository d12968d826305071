/*
 * Holds a frame and a view class name with a list of weak document pointers, which turn null when
 * their document is destroyed. GetDocuments skips the null entries, while AddDocument and
 * RemoveDocument also purge them from the list.
 */
#include "ZCGuiSharedMultiDocTemplate.h"

#include "ZCGuiDocument.h"

#include <algorithm>

ZCGuiSharedMultiDocTemplate::ZCGuiSharedMultiDocTemplate(long resourceId, QString frameClass,
                                                         QString viewClass)
    : m_resourceId(resourceId), m_frameClass(std::move(frameClass)), m_viewClass(std::move(viewClass))
{
}

std::vector<ZCGuiDocument*> ZCGuiSharedMultiDocTemplate::GetDocuments() const
{
    std::vector<ZCGuiDocument*> documents;
    for (const QPointer<ZCGuiDocument>& document : m_documents) {
        if (document) {
            documents.push_back(document.data());
        }
    }
    return documents;
}

void ZCGuiSharedMultiDocTemplate::AddDocument(ZCGuiDocument* document)
{
    // Runs before the null check, so even adding a null document clears out dead entries.
    std::erase_if(m_documents, [](const QPointer<ZCGuiDocument>& entry) { return entry.isNull(); });
    if (!document || std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end()) {
        return;
    }
    m_documents.emplace_back(document);
}

void ZCGuiSharedMultiDocTemplate::RemoveDocument(ZCGuiDocument* document)
{
    std::erase_if(m_documents, [document](const QPointer<ZCGuiDocument>& entry) {
        // Passing null therefore removes just the dead entries.
        return entry.isNull() || entry.data() == document;
    });
}
