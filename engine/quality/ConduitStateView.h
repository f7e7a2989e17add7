#pragma once
// The end-of-step state of the true conduits where a routing model keeps it in an array of records of its
// own, read in place, so that the quality routing need not visit every conduit object for it.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvo::Fluvio::Simulation {

/// Records that follow one another stride bytes apart, one per true conduit in link order, each holding the
/// values of the end of the step at the offsets given. Empty (count 0) where the model keeps no such array,
/// or where the element objects were written since it last wrote them, so that only the objects tell.
struct ConduitStateView {
    const std::byte* first = nullptr;   ///< the first record
    std::size_t count = 0;              ///< records
    std::size_t stride = 0;             ///< [bytes] from one record to the next
    const int32_t* linkIndex = nullptr; ///< position of each record's conduit in the link list
    // Offsets [bytes] of the values in a record.
    std::size_t newFlow = 0;   ///< flow of the conduit [ft3/s]
    std::size_t q1 = 0;        ///< flow per barrel at the node1 end [ft3/s]
    std::size_t q2 = 0;        ///< flow per barrel at the node2 end [ft3/s]
    std::size_t newDepth = 0;  ///< [ft]
    std::size_t newVolume = 0; ///< [ft3]
    std::size_t surfArea1 = 0; ///< surface area per barrel the node1 equation counted [ft2]
    std::size_t surfArea2 = 0; ///< surface area per barrel the node2 equation counted [ft2]

    /// Record k.
    const std::byte* Record(std::size_t k) const { return first + k * stride; }
    /// The value at offset of a record.
    [[gnu::always_inline]] static double Read(const std::byte* record, std::size_t offset) {
        double value = 0.0;
        std::memcpy(&value, record + offset, sizeof value);
        return value;
    }
};

} // namespace Orvo::Fluvio::Simulation
