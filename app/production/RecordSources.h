#pragma once
// The record sources of card production: the bound table first, then each photo table of
// its own; the card objects each feeds, and every source stepped through its records in
// step with the others.

#include <functional>

#include "app/production/SDataBase.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/data/AdoPointers.h"

class CBaseObject;
class CInputList;
class CVellinoDoc;

class CRecordSources {
public:
    CRecordSources(CVellinoDoc& doc, CInputList& inputs);
    ~CRecordSources();
    CRecordSources(const CRecordSources&) = delete;
    CRecordSources& operator=(const CRecordSources&) = delete;

    // Once per production view, before any record set is opened.
    void BuildSources();
    CBaseObject* FindObjectByField(const CString& column, int* shownAsText, int* isImage) const;
    BOOL IsFieldOnSide(const CString& column, BOOL front) const;
    void BindObjectToSource(CBaseObject* object);
    // Whether a source feeds the object its records' values: what a step changes.
    bool HoldsObject(const CBaseObject* object) const;

    void OpenDataSources();
    BOOL OpenRecordset(int source, BOOL readOnly);
    // -1 when it cannot be counted.
    int CountRecords(const _ConnectionPtr& connection, int source) const;
    // 1 loaded, 0 nothing to load, -1 out of memory.
    int LoadRecord(int source, int record, BOOL force, BOOL reportErrors);
    void OnMoveRecord(int id);
    BOOL IsMoveEnabled(int id, BOOL newRecordPending) const;
    void CloseDataSource(int source);
    void CloseAllRecordsets();
    BOOL ReopenRecordsets(BOOL readOnly);

    BOOL CanMovePrev() const;
    BOOL CanMoveNext() const;
    BOOL AreAllSourcesOpen() const;
    BOOL HasRecords() const;
    void ClearFieldValues();
    void RemoveField(int source, int record);
    int GetMaxRecordCount() const;
    int GetCurrentRecordIndex() const;

    // The source's record set to the row of its current record; raises on an ADO error.
    void MoveToCurrent(int source) const;
    // The statement a source opens with: its whole table, ordered by the key when there
    // is one.
    CString SelectStatement(const SDataBase& source) const;

    int GetSize() const { return m_arrSources.GetSize(); }
    SDataBase* GetAt(int source) const { return m_arrSources[source]; }
    // Handed to the table-edit grid.
    CArrayOf<SDataBase*>* GetSourceList() { return &m_arrSources; }

    BOOL m_bPhotoImport = FALSE;
    BOOL m_bIdCardReader = FALSE;
    CPtrArray m_arrIdCardPhotos;  // the dynamic images that take the identity card's photo
    std::function<void()> m_redraw;
    // After a step to other records, where only the bound objects changed; without it the
    // step redraws everything.
    std::function<void()> m_recordMoved;

private:
    SDataBase* AddSource(int kind, const CString& table, CTableInfo* tableInfo);
    SDataBase* FindSource(const CString& table) const;
    void NoteMarks(CBaseObject* object);
    void JoinPhotoTableSource(CBaseObject* object);
    void PrepareTable(SDataBase& source) const;
    BOOL OpenOnConnection(SDataBase& source, BOOL readOnly);
    void SetInputFromObject(CBaseObject* object, int record);
    void Redraw() const;
    _ConnectionPtr Connection() const;

    CVellinoDoc& m_doc;
    CInputList& m_inputs;
    CArrayOf<SDataBase*> m_arrSources;
};
