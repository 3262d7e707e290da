// Registers every benchmark of the program with the benchmark library.
#pragma once

void register_benchmarks();
