#pragma once
// The database handles the bound objects keep. The data layer defines the classes; the
// objects of this library only hold and pass the pointers.

#include <memory>

class _Connection;
class _Recordset;
using _ConnectionPtr = std::shared_ptr<_Connection>;
using _RecordsetPtr = std::shared_ptr<_Recordset>;
