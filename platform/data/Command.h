/*
 * Holds the text, the parameters and the connection of one statement until it is run.
 * Connection::Execute also builds one of these to open a record set, so the two classes work in
 * both directions.
 */
#pragma once
// An ADO command: text with positional parameters, run on its active connection.

#include "platform/data/AdoPointers.h"
#include "platform/data/AdoTypes.h"
#include "platform/data/Parameter.h"

class Command {
public:
    // The collection exists from the start, so parameters can be appended before a connection or
    // text is set.
    Command() : m_parameters(std::make_shared<Parameters>()) {}

    void PutActiveConnection(const _ConnectionPtr& connection) { m_connection = connection; }
    _ConnectionPtr GetActiveConnection() const { return m_connection; }
    void PutCommandText(const CString& text) { m_text = text; }
    CString GetCommandText() const { return m_text; }
    void PutCommandType(CommandTypeEnum type) { m_type = type; }
    CommandTypeEnum GetCommandType() const { return m_type; }

    _ParameterPtr CreateParameter(const CString& name, DataTypeEnum type,
                                  ParameterDirectionEnum direction, long size,
                                  const _variant_t& value) const;
    // Hands out the command's own collection, not a copy; what is appended here goes with the next
    // Execute.
    ParametersPtr GetParameters() const { return m_parameters; }

    // As Connection::Execute, with the command's parameters.
    _RecordsetPtr Execute(long* recordsAffected = nullptr, long options = adCmdText);

private:
    _ConnectionPtr m_connection;
    CString m_text;
    CommandTypeEnum m_type = adCmdText;
    ParametersPtr m_parameters;
};
