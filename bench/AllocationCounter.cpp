/*
 * Routes both operator new forms through Allocate, which takes memory from malloc and counts
 * requests while a flag is set; hence every delete form calls free.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made before main can already read it.
std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would throw below, so size 0 asks for 1 byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

namespace Orvo::Fluvio::Bench {

void StartCountingAllocations() {
    // Zeroed before the flag is set, or allocations counted in between would be lost.
    allocations.store(0);
    counting.store(true);
}

void StopCountingAllocations() {
    counting.store(false);
}

int64_t CountedAllocations() {
    return allocations.load();
}

} // namespace Orvo::Fluvio::Bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
