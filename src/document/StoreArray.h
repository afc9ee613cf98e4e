#pragma once

#include <cstring>
#include <new>
#include <type_traits>

#include <sys/mman.h>

// The leak check of the sanitizer builds looks for pointers in the heap,
// the stacks and the globals only: the store's own mapping is made one of
// the places it looks, or every text the store holds would read as lost.
#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_LEAK_CHECK 1
#endif
#endif
#if defined(TOLVANE_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace tolvane {

// A fixed number of entries that costs memory only where entries are used.
// The store holds room for 250000 lines and records, but a subtitle uses a
// small part of it: filling the whole room at start-up made every run touch
// megabytes it never read. The entries are a mapping of their own, fresh zero
// pages that the system hands out only where they are written (whatever the
// heap does with its large pages); an entry of a type whose empty value is
// all zero bytes (numbers, QString) then needs no construction at all. A type whose empty value is not all zeros is
// constructed entry by entry, as a vector would.
//
// Only entries up to the highest one handed out for writing are destroyed,
// so the untouched rest is never read either.
template <typename T>
class StoreArray {
public:
    explicit StoreArray(std::size_t count)
        : m_size(count)
    {
        void *room = ::mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room == MAP_FAILED)
            throw std::bad_alloc();
        // A large file fills most of the room: in 2 MiB pages that is a few
        // faults instead of thousands; a small one touches one such page.
        ::madvise(room, bytes(), MADV_HUGEPAGE);
        m_data = static_cast<T *>(room);
#if defined(TOLVANE_LEAK_CHECK)
        __lsan_register_root_region(room, bytes());
#endif
        if (!emptyIsZeroBytes()) {
            for (std::size_t i = 0; i < count; ++i)
                new (m_data + i) T();
            m_used = count;
        }
    }
    ~StoreArray()
    {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (std::size_t i = 0; i < m_used; ++i)
                m_data[i].~T();
        }
#if defined(TOLVANE_LEAK_CHECK)
        __lsan_unregister_root_region(m_data, bytes());
#endif
        ::munmap(m_data, bytes());
    }
    StoreArray(const StoreArray &) = delete;
    StoreArray &operator=(const StoreArray &) = delete;

    std::size_t size() const { return m_size; }
    // Entries 0..usedCount()-1 may hold values; the rest are empty.
    std::size_t usedCount() const { return m_used; }

    T &operator[](std::size_t i)
    {
        if (i >= m_used)
            m_used = i + 1;
        return m_data[i];
    }
    const T &operator[](std::size_t i) const { return m_data[i]; }

    // Writable access to the whole array counts every entry as used.
    T *data()
    {
        m_used = m_size;
        return m_data;
    }
    T *begin() { return data(); }
    T *end() { return data() + m_size; }
    const T *data() const { return m_data; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }

private:
    std::size_t bytes() const { return (m_size > 0 ? m_size : 1) * sizeof(T); }

    static bool emptyIsZeroBytes()
    {
        alignas(T) unsigned char probe[sizeof(T)];
        std::memset(probe, 0xA5, sizeof(T));
        T *empty = new (probe) T();
        static const unsigned char zeros[sizeof(T)] = {};
        const bool zero = std::memcmp(probe, zeros, sizeof(T)) == 0;
        empty->~T();
        return zero;
    }

    T *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_used = 0; // entries 0..m_used-1 may hold values
};

} // namespace tolvane
