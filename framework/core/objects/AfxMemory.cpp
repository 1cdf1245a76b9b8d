#include "AfxMemory.h"

#include <cstdlib>

bool AfxHasMemoryToSpare(size_t nBytes)
{
    // Kept in a volatile, so that the compiler cannot assume the block was had.
    void* volatile block = std::malloc(nBytes);
    std::free(block);
    return block != nullptr;
}
