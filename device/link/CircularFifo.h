#pragma once
// A fixed ring for exactly one producer thread and one consumer thread. It never locks,
// never waits and never allocates: a full ring drops the newest element, an empty ring
// returns at once.
//
// Size + 1 slots hold at most Size elements, so "full" and "empty" are told apart by the
// indexes alone. Each side publishes its own index only after copying the element in or
// out, so the other side never sees a half-written slot.

#include <atomic>
#include <cstddef>
#include <cstdint>

template <typename Element, std::size_t Size> class CircularFifo
{
public:
    static constexpr std::size_t kCapacity = Size + 1;

    CircularFifo() = default;
    CircularFifo(const CircularFifo&) = delete;
    CircularFifo& operator=(const CircularFifo&) = delete;
    virtual ~CircularFifo() = default;

    // Producer only. False, and nothing changes, when the ring is full.
    bool push(const Element& element)
    {
        const uint64_t write = writeIndex_.load();
        const uint64_t next = increment(write);
        if (next == readIndex_.load())
            return false;
        array_[write] = element;
        writeIndex_.exchange(next);
        return true;
    }

    // Consumer only. Copies the oldest element out and leaves it in the ring; false when the ring
    // is empty.
    bool peek(Element& element) const
    {
        const uint64_t read = readIndex_.load();
        if (read == writeIndex_.load())
            return false;
        element = array_[read];
        return true;
    }

    // Consumer only. False, and nothing changes, when the ring is empty.
    bool pop(Element& element)
    {
        const uint64_t read = readIndex_.load();
        if (read == writeIndex_.load())
            return false;
        element = array_[read];
        readIndex_.exchange(increment(read));
        return true;
    }

private:
    static constexpr uint64_t increment(uint64_t index) { return (index + 1) % kCapacity; }

    std::atomic<uint64_t> writeIndex_{0};
    Element array_[kCapacity] = {};
    std::atomic<uint64_t> readIndex_{0};
};
