#include "core/files/CanAllocate.h"

#include <cstdlib>

bool CanAllocate(std::size_t bytes)
{
    // volatile keeps the compiler from pairing the calls away.
    void* volatile block = std::malloc(bytes);
    const bool allocated = block != nullptr;
    std::free(block);
    return allocated;
}
