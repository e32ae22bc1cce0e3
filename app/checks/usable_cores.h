#pragma once

// The CPUs this process may run on (its affinity, as `taskset` or a container sets it), at
// least one: what threads can share, whatever the machine has.
int UsableCores();
