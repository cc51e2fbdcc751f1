#include "platform/storage/CompoundFile.h"

#include "platform/storage/AtomicFileWrite.h"
#include "platform/storage/CfbWriter.h"

CCompoundFile::CCompoundFile(std::string path, std::unique_ptr<CStorageNode> root, bool writable, bool changed)
    : m_path(std::move(path)), m_root(std::move(root)), m_writable(writable), m_changed(changed) {}

StgResult CCompoundFile::Commit() {
    if (m_closed || !m_writable || !m_changed) return StgResult::Ok;
    const CCfbWriter writer(*m_root);
    const StgResult result = WriteFileAtomically(m_path, writer.Pieces());
    if (result == StgResult::Ok) m_changed = false;
    return result;
}

StgResult CCompoundFile::Close() {
    const StgResult result = Commit();
    m_closed = true;
    return result;
}
