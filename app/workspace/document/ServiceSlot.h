#pragma once
// One process-wide place for a service that the program installs at start-up and tests
// replace with doubles; null until one is installed.

#include <utility>

template <class Service>
class CServiceSlot {
public:
    static Service* Get() { return s_service; }
    // Returns the service it replaces.
    static Service* Install(Service* service) { return std::exchange(s_service, service); }

private:
    inline static Service* s_service = nullptr;
};
