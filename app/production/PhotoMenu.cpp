/*
 * Checks the selection, the record and the object's type before casting to CDynamicImage, then
 * hands the caller's menu to the image and returns what it gives back.
 */
#include "app/production/PhotoMenu.h"

#include "objects/CardObjectType.h"
#include "objects/DynamicImage.h"

IObjectMenu* PhotoMenuFor(const CPtrArray& side, int selected, BOOL recordShown,
                          IObjectMenu& menu) {
    if (selected < 0 || !recordShown || selected >= side.GetSize())
        return nullptr;
    auto* object = static_cast<CBaseObject*>(side.GetAt(selected));
    if (object->m_byType != CardObjectDynamicImage)
        return nullptr;
    auto* image = static_cast<CDynamicImage*>(object);
    // An image with no field name or a negative draw record gets no menu.
    if (image->m_strFieldName.empty() || image->m_nDrawRecord < 0)
        return nullptr;
    return image->OnDynamicContextMenu(&menu);
}
