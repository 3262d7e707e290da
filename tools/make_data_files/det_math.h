// Deterministic maths for generating the data files.
//
// The generated files are committed and checked byte for byte, so nothing here
// may depend on the C library's transcendental functions, whose last bits
// differ between versions. Only +, -, * and / are used (the build also turns
// off fused multiply-add contraction for this tool).
#pragma once

constexpr double pi = 3.14159265358979323846;

// sin(x) for any finite x, via range reduction and a Taylor series.
double det_sin(double x);
double det_cos(double x);

// sqrt by Newton iteration, for x >= 0.
double det_sqrt(double x);

// 2^(semitones / 12), used to tune notes.
double semitone_ratio(int semitones);

double clamp01(double v);
