#pragma once
// Undo and redo over snapshots of both card sides, each a small compound file in a
// folder private to the document and the process.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CVellinoDoc;

struct CUndoHistory {
    CUndoHistory() = default;
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    CVellinoDoc* m_pDoc = nullptr;
    int m_nLast = -1;
    int m_nCurrent = -1;

    void Attach(CVellinoDoc* doc);
    void Clear();
    // The indexes move only when the snapshot was written.
    BOOL SaveState();
    BOOL CanUndo() const { return m_nCurrent > 0; }
    BOOL CanRedo() const { return m_nCurrent < m_nLast; }
    BOOL Undo();
    BOOL Redo();
    BOOL WriteSnapshot(const CString& path);
    // Reads the whole snapshot first; a snapshot that cannot be read changes nothing.
    BOOL RestoreSnapshot(const CString& path);

    CString SnapshotPath(int index);

private:
    CString m_folder;
};
