#pragma once
// The number of heap allocations (operator new) made so far: by the whole process, and by the
// calling thread alone. A frame's cost to the game is its own thread's; the save writer's
// thread allocates apart from it.

namespace eggfall {
long heap_allocations();
long thread_heap_allocations();
}  // namespace eggfall
