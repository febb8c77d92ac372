// The composite Simpson rule of the solver, over the points 1..2p+1 of a uniform
// grid of step h (p double intervals; a grid of an odd number of intervals leaves
// its last interval out):
//   h/3 * (v1 + 4 * (v2 + v4 + ... + v2p) + 2 * (v3 + v5 + ... + v2p-1) + v2p+1).
//
// Floating-point addition is not associative, so the order of the additions is part
// of every printed digit: each interior sum starts from 0 and adds its points in
// increasing index order, and the total is formed left to right as written above.
// A pass that integrates several functions at once, or that adds part of the
// grid at a time, uses the same pieces and so gives the same bits.
#pragma once

#include <algorithm>

namespace vorn::solver::simpson {

// The two interior sums: even points (weight 4) and odd points (weight 2).
struct Sums {
    double even = 0.0;
    double odd = 0.0;
};

// One integrand of a pass: term(i) is added to `sums`.
template <class Term>
struct Integrand {
    Sums& sums;
    Term term;
};

template <class Term>
Integrand<Term> into(Sums& sums, Term term) {
    return {sums, term};
}

// Adds term(i) of every integrand for the interior points i = lo..hi (clipped to
// 2..2p), in increasing i; at each point the integrands add in the order given.
// The points left out are not evaluated: where their terms are zero, leaving them
// out changes neither sum.
template <class... Terms>
void addInterior(int pairs, int lo, int hi, Integrand<Terms>... integrands) {
    lo = std::max(lo, 2);
    hi = std::min(hi, 2 * pairs);
    if (lo > hi) return;
    int i = lo;
    if (i % 2 == 1) {
        ((integrands.sums.odd += integrands.term(i)), ...);
        ++i;
    }
    for (; i + 1 <= hi; i += 2) {
        ((integrands.sums.even += integrands.term(i)), ...);
        ((integrands.sums.odd += integrands.term(i + 1)), ...);
    }
    if (i <= hi) ((integrands.sums.even += integrands.term(i)), ...);
}

// h/3 * (first + 4 * even + 2 * odd + last), with the values at points 1 and 2p+1.
inline double finish(const Sums& sums, double first, double last, double h) {
    const double total = first + 4.0 * sums.even + 2.0 * sums.odd + last;
    return h / 3.0 * total;
}

// The rule for value(i) over the whole grid.
template <class ValueAt>
double integral(int pairs, double h, ValueAt value) {
    Sums sums;
    addInterior(pairs, 2, 2 * pairs, into(sums, value));
    return finish(sums, value(1), value(2 * pairs + 1), h);
}

}  // namespace vorn::solver::simpson
