#include "cli/LargePageHeap.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tolvane::cli {

namespace {

constexpr std::size_t MiB = 1024 * 1024;
constexpr std::size_t HugePage = 2 * MiB;
// More than a 64 MB file needs at its peak is not worth reserving: past it
// the heap simply grows as usual.
constexpr std::size_t Reserve = 256 * MiB;

} // namespace

// A large subtitle is held several times over while it runs through the
// tool: as bytes, as text, as lines, as records, as the written text. Taken
// in 4 KiB pages, every first touch of a page is a fault for the kernel to
// serve, and on a virtual machine that was a fifth of the whole run. So the
// heap is grown once, up front, by an amount that is only reserved (the
// system hands out memory where it is written) and the kernel is asked to
// back it with 2 MiB pages. Blocks up to the largest the allocator allows
// stay in that heap instead of each getting a mapping of its own, and freed
// memory stays in it for the next block. A kernel that refuses the advice
// leaves ordinary pages: nothing but the speed depends on it.
void reserveLargePageHeap()
{
    if (mallopt(M_MMAP_THRESHOLD, int(32 * MiB)) == 0 || mallopt(M_TRIM_THRESHOLD, int(2 * Reserve)) == 0
        || mallopt(M_TOP_PAD, int(Reserve)) == 0)
        return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A block larger than the heap's free top makes the heap grow, by the
    // block and the padding; freed, it leaves all of that as free top.
    // (Volatile, so that the pair is not optimised away.)
    void *volatile grow = std::malloc(4 * MiB);
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (before + HugePage - 1) & ~std::uintptr_t(HugePage - 1);
    if (after > first + HugePage)
        madvise(reinterpret_cast<void *>(first), after - first, MADV_HUGEPAGE);
}

} // namespace tolvane::cli
