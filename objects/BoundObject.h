/*
 * Adds a column binding to a barcode, text or other object class by deriving from it. LoadFiled or
 * SetFiledValue fills m_arrValues, SetCurDrawField then copies a record's value into m_strText and
 * calls Update, and SetCurPrintField notes just the record number for printing to look up. A
 * record must therefore be loaded before it is chosen.
 */
#pragma once
// What every object bound to a column adds to its kind: the binding, the values of the
// records with their small cache, and the choice of the record shown and printed.

#include "objects/BaseObject.h"
#include "objects/RecordValues.h"

// Base must derive from CBaseObject and supply m_strText; its members need this-> because they
// depend on the template argument.
template <class Base>
class TBoundObject : public Base {
public:
    using Base::Base;

    void Destory() override {
        this->m_strText.clear();
        m_arrValues.RemoveAll();
        m_strFieldName.clear();
        CBaseObject::Destory();
    }

    int SetCurDrawField(int record) override {
        if (!m_arrValues.Has(record)) {
            this->m_strText.clear();
            this->Update();
            return 0;
        }
        const CString value = m_arrValues.Get(record);
        // The record number is compared as well, since two records can hold equal text and
        // m_nDrawRecord must still follow.
        if (value != this->m_strText || record != this->m_nDrawRecord) {
            this->m_strText = value;
            this->m_nDrawRecord = record;
            this->Update();
        }
        return 1;
    }

    int SetCurPrintField(int record) override {
        // A refused record prints nothing rather than the previous card's value.
        if (!m_arrValues.Has(record)) {
            this->m_nPrintRecord = -1;
            return 0;
        }
        this->m_nPrintRecord = record;
        return 1;
    }

    int FreeFiled() override {
        m_arrValues.RemoveAll();
        return 1;
    }

    int LoadFiled(_RecordsetPtr records, int record, int force) override {
        // Without a field name the object is unbound and nothing is loaded.
        if (m_strFieldName.empty())
            return 0;
        return m_arrValues.Load(records, m_strFieldName, record, force, this->m_nRecordCache);
    }

    int Copy(CBaseObject* source) override {
        // The cast fails for a null source or another kind of object; the binding then stays and
        // Base decides the result. Cached values are not copied.
        if (const auto* bound = dynamic_cast<const TBoundObject*>(source)) {
            m_strFieldName = bound->m_strFieldName;
            m_nFieldLength = bound->m_nFieldLength;
            m_nIdCardItem = bound->m_nIdCardItem;
        }
        return Base::Copy(source);
    }

    void SetFiledValue(int record, CString value) {
        if (!m_strFieldName.empty())
            m_arrValues.Store(record, value, this->m_nRecordCache);
    }
    CString GetFiledValue(int record) const { return m_arrValues.Get(record); }
    void RemoveFiled(int record) {
        if (!m_arrValues.Has(record))
            return;
        m_arrValues.Remove(record);
        if (record == this->m_nDrawRecord) {
            // Reset here because SetCurDrawField leaves m_nDrawRecord alone when it refuses a
            // record; the call then blanks the shown text.
            this->m_nDrawRecord = -1;
            SetCurDrawField(-1);
        }
    }
    int ValueCount() const { return m_arrValues.GetSize(); }

    CString m_strFieldName;
    int m_nFieldLength = 0;
    int m_nIdCardItem = -1;
    CRecordValues m_arrValues;

protected:
    void FreeRedundantText(int record) { m_arrValues.FreeRedundant(record, this->m_nRecordCache); }
};
