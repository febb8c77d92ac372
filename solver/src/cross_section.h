// Cross sections from the tape onto the energy grid, and the Aitken-Neville
// interpolation the whole solver shares.
//
// Tables and grids are 1-based as the physics texts number them: a pointer
// `X` to element 0 of a vector whose elements 1..n are the table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/recordio/recordio.h"

namespace vorn::solver {

// First index g in 1..n with x <= X[g] (n when x exceeds every X), the bracket the
// interpolation uses. `hint` is where the search starts; any hint gives the index
// a search from point 1 would give, as long as X is strictly increasing.
int bracketIndex(double x, const double* X, int n, int hint);

// Value at x of the polynomial of order `order` (1 to 7) through table points
// around x (Neville's scheme); linear below the second point and in or beyond the
// last interval; Y[1] when n < 2. `g` is bracketIndex(x, X, n, ...).
double interpolateAt(int order, double x, const double* X, const double* Y, int n, int g);

// interpolateAt with the bracket searched from point 1.
double interpolateTable(int order, double x, const double* X, const double* Y, int n);

// The key pair of a reaction text (first 54 characters), as the reaction parser
// gives it with the run's species table.
struct ReactionKeys {
    long long left = 0;
    long long right = 0;
};
using ReactionKeyFunction = std::function<ReactionKeys(std::string_view text)>;

// The working tape as the cross-section reader sees it: header cards, reference
// card, alternating energy and sigma cards (7E10.3, three implied decimals), a
// card whose seven energies add up to 0 ending each block, a header whose code is
// below 1 ending the tape.
//
// Every search reads the tape from its start. Blocks are converted the first time
// a search reaches them and remembered, so later searches of the run cost no card
// conversions; a header's key pair is remembered too, which is exact because the
// species table only grows (a name, once entered, keeps its index). A conversion
// failure or the end of the unit inside a block throws recordio::IoError the first
// time a search reaches it, as a plain sequential reading would.
//
// "*unit" must outlive this object and must not change while it is in use.
class CrossSectionTape {
public:
    explicit CrossSectionTape(recordio::RecordUnit& unit) : m_unit(unit) {}

    struct Block {
        std::string text;               // columns 1-54 of the header
        recordio::RecordOrigin origin;  // the header's line, for messages
        double unitFactor = 1.0;        // 0 read as 1.0
        ReactionKeys keys;
        std::vector<double> energies;  // the values of the energy cards, card by card, 7 each
        std::vector<double> sigmas;    // the values of the sigma cards, 7 each
        bool keysKnown = false;
    };

    // Block `index` (0-based) of the tape, read if not read yet; nullptr when the
    // tape ends before it (its end card). Keys are computed with `keysOf` the first
    // time a block is reached.
    const Block* block(std::size_t index, const ReactionKeyFunction& keysOf);

private:
    recordio::RecordUnit& m_unit;
    std::vector<Block> m_blocks;
    bool m_endReached = false;
};

// Reading conditions of one cross-section search.
struct CrossSectionFlags {
    bool noData = false;     // no block of the tape is the wanted process
    bool dataError = false;  // non-increasing non-zero energy, or fewer than 2 usable points
    bool zeroRange = false;  // no grid point inside [Emin, Emax] of the table
    bool any() const { return noData || dataError || zeroRange; }
};

// Scratch table of one search (energies in eV, cross sections in 1e-16 cm2 times
// the unit factor), reused from call to call; capacity 20001 points.
struct CrossSectionScratch {
    std::vector<double> energy;
    std::vector<double> sigma;
};

// Finds the first block of the tape whose key pair is (wantedLeft, wantedRight) in
// either order, cleans the ends of its table and interpolates it (order `order`)
// onto the grid u[1..meshPoints]. `sigmaOut` gets sigma in cm2 at points
// 1..meshPoints (zero where nothing is interpolated). `tableEmax` gets the upper
// energy of the usable table, or 0 when none was found.
CrossSectionFlags readCrossSection(CrossSectionTape& tape, const ReactionKeyFunction& keysOf,
                                   ReactionKeys wanted, const std::vector<double>& energyGrid,
                                   int meshPoints, int order, std::vector<double>& sigmaOut,
                                   double& tableEmax, CrossSectionScratch& scratch);

}  // namespace vorn::solver
