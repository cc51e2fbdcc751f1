#pragma once
// A storage handle onto a storage of an open compound file; the root handle owns the
// file's commit and release.

#include <memory>

#include "platform/storage/CompoundFile.h"
#include "platform/storage/IStorage.h"

class CStorage : public IStorage {
public:
    CStorage(std::shared_ptr<CCompoundFile> file, CStorageNode& node, DWORD mode, bool root);
    ~CStorage() override;
    CStorage(const CStorage&) = delete;
    CStorage& operator=(const CStorage&) = delete;

    StgResult CreateStream(const CString& name, DWORD mode, IStreamPtr* stream) override;
    StgResult OpenStream(const CString& name, DWORD mode, IStreamPtr* stream) override;
    StgResult CreateStorage(const CString& name, DWORD mode, IStoragePtr* storage) override;
    StgResult OpenStorage(const CString& name, DWORD mode, IStoragePtr* storage) override;
    StgResult DestroyElement(const CString& name) override;
    StgResult EnumElements(std::vector<STATSTG>* elements) override;
    StgResult Stat(STATSTG* stat) override;
    StgResult Commit() override;
    StgResult Release() override;
    StgResult Abandon() override;

private:
    // Checks the handle, the mode and the name of an element to create or open.
    StgResult Prepare(const CString& name, DWORD mode, bool create, CCfbName& key) const;
    // The new element, replacing an existing one when the mode says so.
    StgResult MakeElement(const CString& name, DWORD mode, CStorageNode::Kind kind,
                          CStorageNode*& made);
    StgResult FindElement(const CString& name, DWORD mode, CStorageNode::Kind kind,
                          CStorageNode*& found) const;

    std::shared_ptr<CCompoundFile> m_file;
    CStorageNode& m_node;
    DWORD m_mode;
    bool m_root;
    bool m_released = false;
};
