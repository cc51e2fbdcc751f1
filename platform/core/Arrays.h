/*
 * Wraps a std::vector behind int indexes and array-style member names. Reads and writes by index
 * pass through at(), while insertion and removal pass through IteratorAt, so a bad index throws
 * std::out_of_range on both paths. The array holds its elements by value; a CPtrArray therefore
 * holds bare pointers and does not delete what they point to.
 */
#pragma once
// The framework's growable arrays, with the member names the object code uses.

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "platform/core/CString.h"

template <typename T>
class CArrayOf {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    // An empty array gives -1, so a loop that runs while i <= GetUpperBound() does not start.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // A negative i becomes a huge size_t in the cast, which at() rejects.
    const T& GetAt(int i) const { return m_items.at(static_cast<std::size_t>(i)); }
    T& ElementAt(int i) { return m_items.at(static_cast<std::size_t>(i)); }
    void SetAt(int i, const T& v) { ElementAt(i) = v; }
    const T& operator[](int i) const { return GetAt(i); }
    T& operator[](int i) { return ElementAt(i); }

    // Returns the index of the new element, 0 for the first one.
    int Add(const T& v) {
        m_items.push_back(v);
        return GetUpperBound();
    }
    void InsertAt(int i, const T& v) { m_items.insert(IteratorAt(i), v); }
    void RemoveAt(int i, int count = 1) { m_items.erase(IteratorAt(i), IteratorAt(i + count)); }
    void RemoveAll() { m_items.clear(); }
    void Append(const CArrayOf& other) {
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    }
    void Copy(const CArrayOf& other) { m_items = other.m_items; }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const CArrayOf&) const = default;

private:
    // An index equal to the size is allowed: InsertAt then appends, and RemoveAt can use it as the
    // end of its range.
    typename std::vector<T>::iterator IteratorAt(int i) {
        // at() semantics: an index past the end is a programming error, not undefined.
        if (i < 0 || static_cast<std::size_t>(i) > m_items.size())
            throw std::out_of_range("CArrayOf");
        return m_items.begin() + i;
    }

    std::vector<T> m_items;
};

using CStringArray = CArrayOf<CString>;
using CPtrArray = CArrayOf<void*>;
