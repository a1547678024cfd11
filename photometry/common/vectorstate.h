// The upper halves of the AVX vector registers. Code built for 256-bit vectors that returns
// without clearing them (some library routines chosen at run time do) leaves the processor in a
// state in which every later SSE instruction of ours waits on them: the same maths runs many
// times slower (Qt's hashing of short strings is one such routine, and runs between any two
// figures). Clearing them is one instruction: the entry points of the costly numeric routines
// (reading, flux, checks, UGR, TM5, LiTG) clear them, so every caller starts clean.
#pragma once

namespace brisel {

// Clears the upper halves of the vector registers (vzeroupper) where the processor has AVX.
void ClearUpperVectorHalves();

// Whether they hold anything now (XINUSE of the AVX state); false where it cannot be read.
bool UpperVectorHalvesInUse();

}  // namespace brisel
