#pragma once

#include <memory>

namespace qv::jacksupport {

// Which JACK library the process runs on: jackd's own, or PipeWire's
// (pw-jack), which behaves otherwise where a server dies and where
// connections are made. False without JACK.
bool isPipeWireLibrary();

// Keeps an object of a dead server's JACK client alive and untouched until
// the process ends: after jackd dies, jackd's libjack deletes the clients
// left from it when the next client opens, and their owners' destructors
// would call into freed memory. A small, bounded leak per server death.
// Any thread.
void retireObject(std::shared_ptr<void> object);

template <typename T>
void retire(std::unique_ptr<T>& object)
{
    if (object)
        retireObject(std::shared_ptr<T>(std::move(object)));
}

} // namespace qv::jacksupport
