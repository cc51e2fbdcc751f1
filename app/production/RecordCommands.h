#pragma once
// The record inputs of card production and the record commands: delete the current
// record, save it, add one. Bound inputs show the columns that card objects show, plain
// inputs the other ordinary columns of the bound table.

#include <functional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/data/AdoPointers.h"

class CBaseObject;
class CInputCtrl;
class CInputList;
class CRecordSources;
class CVellinoDoc;
class IInputPane;

class CRecordCommands {
public:
    CRecordCommands(CVellinoDoc& doc, CRecordSources& sources, CInputList& inputs);

    // Without a pane the inputs have no windows.
    void BuildBoundFieldInputs(IInputPane* pane);
    void BuildFieldInputs(IInputPane* pane);

    // ID_RECORD_DELETE, ID_RECORD_SAVE, ID_RECORD_ADD.
    void OnRecordCommand(int id);
    BOOL IsRecordCommandEnabled(int id) const;
    BOOL IsNewRecordPending() const { return m_bNewRecord; }
    // The last step of starting production: a table without records starts with a new
    // record, as "添加数据" would, read-only check included; a workbook does not.
    void StartIfNoRecords();

    BOOL SaveRecord(int record, int source);
    BOOL WriteInputs(int record, int source);
    BOOL SaveImages(int record, int source);

    std::function<void()> m_redraw;

private:
    BOOL CheckWritable() const;
    void OnAdd();
    void OnSave();
    void OnDelete();
    void CancelNewRecord();
    // false when a source could not delete (after the message).
    bool DeleteCurrent();
    // A row started on the source's record set for the pending record; false on an error.
    bool StartRow(int source);
    // false when the source's row was not written.
    bool SaveSource(int source, bool adding);
    // false when the input cannot be made (out of memory, after the message).
    bool MakeInput(int column, CBaseObject* object, IInputPane* pane, int id);
    BOOL CheckInput(int column, const CString& text) const;
    // Raises on an ADO error.
    void WriteColumn(const _RecordsetPtr& records, int column, const CString& text) const;
    CString ProviderError() const;
    void Redraw() const;

    CVellinoDoc& m_doc;
    CRecordSources& m_sources;
    CInputList& m_inputs;
    int m_nBoundInputs = 0;
    int m_nPlainInputs = 0;
    BOOL m_bNewRecord = FALSE;
    std::vector<CInputCtrl*> m_written;  // the inputs the save in progress wrote
};
