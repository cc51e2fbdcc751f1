/*
 * Makes parameters for a command and runs its text, with their values, through the active
 * connection.
 */
#include "platform/data/Command.h"

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"

// The new parameter is not yet part of the command: the caller must append it to GetParameters(),
// in the order of the "?" marks.
_ParameterPtr Command::CreateParameter(const CString& name, DataTypeEnum type,
                                       ParameterDirectionEnum, long size,
                                       const _variant_t& value) const {
    return std::make_shared<Parameter>(name, type, size, value);
}

_RecordsetPtr Command::Execute(long* recordsAffected, long options) {
    if (!m_connection)
        ThrowComError(adErrObjectClosed,
                      "The connection cannot be used to perform this operation.");
    return m_connection->Execute(m_text, m_parameters->Values(), recordsAffected, options);
}
