/*
 * Loads the text of a static text or barcode and writes edits back. Unlike the protocol's Apply,
 * it writes only the first target, and drops the edit when that one differs in type from the shown
 * object.
 */
#include "app/properties/StaticTextInputPro.h"

#include "objects/StaticText.h"

CStaticTextInputPro::CStaticTextInputPro()
    : m_protocol({CardObjectStaticText, CardObjectStaticBarCode}) {}

bool CStaticTextInputPro::Load(CBaseObject* object, CString& text) {
    m_protocol.SetObject(object);
    const auto* shown = static_cast<const CStaticText*>(m_protocol.ShownOfKind());
    if (!shown)
        return false;
    text = shown->m_strText;
    return true;
}

void CStaticTextInputPro::SetText(const CString& text) {
    const CBaseObject* shown = m_protocol.ShownOfKind();
    if (!shown)
        return;
    const std::vector<CBaseObject*> targets = m_protocol.Targets();
    CBaseObject* first = targets.empty() ? nullptr : targets.front();
    if (!m_protocol.IsOfKind(first) || first->m_byType != shown->m_byType)
        return;
    auto* target = static_cast<CStaticText*>(first);
    // Copied before the write, so that an unchanged text is redrawn but adds no step.
    const CString before = target->m_strText;
    target->SetTextAndSpan(text, target->m_nCharExtra);
    target->Update();
    if (m_protocol.m_pEditSink)
        m_protocol.m_pEditSink->Redraw(target);
    if (text != before)
        m_protocol.Record();
}
