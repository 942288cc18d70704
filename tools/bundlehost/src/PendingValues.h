#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace kolvrane::bundlehost
{

// Parameter values written by any host thread (its GUI, its automation) and taken by the audio
// thread at the start of its next block, as a host hands them over: the last value written for a
// parameter wins, and neither side locks or allocates.
class PendingValues
{
public:
    explicit PendingValues(size_t count) : values(count), dirty(count) {}

    void set(size_t index, float value)
    {
        values.at(index).store(value, std::memory_order_relaxed);
        dirty[index].store(true, std::memory_order_release);
    }

    // Calls take(index, value) for each parameter written since the last call.
    template <typename Take> void takeAll(Take&& take)
    {
        for (size_t index = 0; index < dirty.size(); ++index)
            if (dirty[index].exchange(false, std::memory_order_acquire))
                take(index, values[index].load(std::memory_order_relaxed));
    }

private:
    std::vector<std::atomic<float>> values;
    std::vector<std::atomic<bool>> dirty;
};

} // namespace kolvrane::bundlehost
