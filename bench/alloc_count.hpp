#pragma once
// The number of heap allocations the process has made so far (operator new).

namespace eggfall {
long heap_allocations();
}
