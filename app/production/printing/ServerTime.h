#pragma once
// The print time a print mark records: the database server's clock where the engine has
// one to ask, else this computer's.

#include "platform/data/AdoPointers.h"

// An OLE date; the local time when the connection is missing or the query fails.
double GetServerTime(const _ConnectionPtr& connection);
