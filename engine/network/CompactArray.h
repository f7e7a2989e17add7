#pragma once
// Array of trivially copyable values held through a single pointer: the length sits in front of the values
// in the same heap block, and an empty array has no block at all. The per-pollutant arrays of every node
// and link stay empty without pollutants, so each of them costs one pointer instead of three.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace Orvo::Fluvio::Simulation {

template <class T> class CompactArray {
    static_assert(std::is_trivially_copyable_v<T>, "values are moved by copying their bytes");
    static_assert(alignof(T) <= alignof(std::size_t), "the values follow the length in the block");

public:
    CompactArray() = default;
    /// An array holding the given values.
    CompactArray(std::initializer_list<T> values) { AssignRange(values.begin(), values.size()); }
    CompactArray(const CompactArray& other) { AssignRange(other.data(), other.size()); }
    CompactArray(CompactArray&& other) noexcept : block(std::exchange(other.block, nullptr)) {}
    ~CompactArray() { Release(); }

    CompactArray& operator=(const CompactArray& other) {
        if (this != &other) {
            CompactArray copy(other);
            std::swap(block, copy.block);
        }
        return *this;
    }
    CompactArray& operator=(CompactArray&& other) noexcept {
        if (this != &other) {
            Release();
            block = std::exchange(other.block, nullptr);
        }
        return *this;
    }
    CompactArray& operator=(std::initializer_list<T> values) {
        CompactArray copy(values);
        std::swap(block, copy.block);
        return *this;
    }

    /// Number of values.
    std::size_t size() const { return block ? block->count : 0; }
    /// True when the array holds no value: only then has it no block.
    bool empty() const { return block == nullptr; }

    T* data() { return block ? Values(block) : nullptr; }
    const T* data() const { return block ? Values(block) : nullptr; }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T& operator[](std::size_t i) { return Values(block)[i]; }
    const T& operator[](std::size_t i) const { return Values(block)[i]; }

    /// Sets the length to count, keeping the values present and filling new places with fill.
    void resize(std::size_t count, const T& fill = T{}) {
        const std::size_t present = size();
        if (count == present)
            return;
        CompactArray grown;
        grown.Allocate(count);
        T* values = Values(grown.block);
        const std::size_t kept = std::min(count, present);
        std::copy_n(data(), kept, values);
        std::fill(values + kept, values + count, fill);
        std::swap(block, grown.block);
    }

    /// The first value; the array must not be empty.
    T& front() { return Values(block)[0]; }
    const T& front() const { return Values(block)[0]; }

    /// Appends a value. The block grows by exactly one place, so a long run of appends copies the values
    /// each time: meant for the short lists built while the network is read.
    void push_back(const T& value) {
        const std::size_t count = size();
        resize(count + 1, value);
    }

    /// Sets the length to count with every value equal to fill.
    void assign(std::size_t count, const T& fill) {
        if (count != size()) {
            CompactArray fresh;
            fresh.Allocate(count);
            std::swap(block, fresh.block);
        }
        std::fill(begin(), end(), fill);
    }

    /// Removes every value and frees the block.
    void clear() { Release(); }

private:
    struct Header {
        std::size_t count;
    };

    static T* Values(Header* header) { return reinterpret_cast<T*>(header + 1); }
    static const T* Values(const Header* header) { return reinterpret_cast<const T*>(header + 1); }

    // Replaces an empty array by a block of count values, none initialised; no block for count 0.
    void Allocate(std::size_t count) {
        if (count == 0)
            return;
        void* memory = ::operator new(sizeof(Header) + count * sizeof(T));
        block = ::new (memory) Header{count};
    }

    void AssignRange(const T* values, std::size_t count) {
        Allocate(count);
        std::copy_n(values, count, data());
    }

    void Release() {
        ::operator delete(block);
        block = nullptr;
    }

    Header* block = nullptr;
};

} // namespace Orvo::Fluvio::Simulation
