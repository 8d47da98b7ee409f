/*
 * isPipeWireLibrary asks libjack for its version string once and caches the answer; retireObject
 * appends to a shared vector behind a mutex.
 */
#include "jacksupport/jacklibrary.h"

#ifdef QV_HAVE_JACK
#include <jack/jack.h>
#endif

#include <cstring>
#include <mutex>
#include <vector>

namespace qv::jacksupport {

bool isPipeWireLibrary()
{
#ifdef QV_HAVE_JACK
    static const bool pipewire = [] {
        const char* version = jack_get_version_string();
        return version && std::strstr(version, "PipeWire") != nullptr;
    }();
    return pipewire;
#else
    return false;
#endif
}

void retireObject(std::shared_ptr<void> object)
{
    static std::mutex lock;
    // Allocated and never deleted, so no destructor at exit releases the retired objects.
    static auto* retired = new std::vector<std::shared_ptr<void>>;
    std::lock_guard<std::mutex> guard(lock);
    retired->push_back(std::move(object));
}

} // namespace qv::jacksupport
