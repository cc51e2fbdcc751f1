#pragma once
// The ADO objects are shared: a connection outlives the record sets and commands that
// hold it, and callers pass them around as reference-counted pointers.

#include <memory>

class Connection;
class Recordset;
class Command;
class Field;
class Fields;
class Parameter;
class Parameters;

using _ConnectionPtr = std::shared_ptr<Connection>;
using _RecordsetPtr = std::shared_ptr<Recordset>;
using _CommandPtr = std::shared_ptr<Command>;
using FieldPtr = std::shared_ptr<Field>;
using FieldsPtr = std::shared_ptr<Fields>;
using _ParameterPtr = std::shared_ptr<Parameter>;
using ParametersPtr = std::shared_ptr<Parameters>;
