/*
 * Supplies the default AppendValue, for readers that offer only Value.
 */
#include "platform/data/DataEngine.h"

#include "platform/data/StoredCell.h"

void IResultReader::AppendValue(int i, std::string& store) {
    // Declared outside the call so that it lives until the cell is appended.
    std::string scratch;
    AppendCell(store, CellOfVariant(Value(i), scratch));
}
