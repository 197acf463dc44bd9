// The three rules of the convolution exercise over the lab state: the spectra
// of the typed sequences by the forward transform; the product sequence,
// spectra multiplied pointwise and by InvN; the convolution, the inverse
// transform of the product sequence.
// All arithmetic wraps to 32 bits; remainders keep the sign of the dividend.
#pragma once

#include "labstate.h"

namespace orvel {

// Automatic mode convolves S with itself; two-sequence mode convolves S with h.
enum class ConvMode { Automatic, TwoSequences };

// Spectra: SpecS := forward transform of SeqS; in two-sequence mode also
// SpecH := forward transform of SeqH. Automatic mode leaves SpecH alone.
void computeSpectra(LabState &lab, ConvMode mode);

// Product sequence: SpecP[k] = ((SpecS[k] * F[k]) * InvN) mod M with F = SpecS in
// automatic mode and F = SpecH otherwise. Both products wrap to 32 bits
// before the single remainder. Elements N..16 are 0.
LabArray productSequence(const LabState &lab, ConvMode mode);

// Convolution: ConvY := inverse transform of specP. InvN is not applied again.
void computeConvolution(LabState &lab, const LabArray &specP);

} // namespace orvel
