// The intensity lookups of PhotometricRecord and their binding.
#include <algorithm>
#include <cmath>

#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

// A step below this counts as 0 (the equidistant formulas would divide by it).
constexpr float kTinyStep = 0.005f;

// Wraps an azimuth into [0, 360), and angles already in range skip fmod. Example: -30 gives -30
// from fmod, then 330; 725 gives 5.
double ReduceC(double c)
{
    if (c >= 360.0 || c < 0.0) {
        c = std::fmod(c, 360.0);
        if (c < 0)
            c += 360.0;
    }
    return c;
}

// The symmetry rule: the stored angle that answers a request at C.
template <int Isym>
double MapC(double c)
{
    c = ReduceC(c);
    // Mirror about the C0-C180 plane: a request at 200 is answered from 160.
    if constexpr (Isym == 2) {
        if (c > 180)
            c = 360 - c;
    } else if constexpr (Isym == 3) {
        if (c > 270)
            c = 540 - c;
        if (c < 90)
            c = 180 - c;
    } else if constexpr (Isym == 4) {
        if (c > 270)
            c = 360 - c;
        else if (c > 90)
            c = std::fabs(180 - c);
    }
    return c;
}

// Index of the first angle >= x among angles[first..last], or last + 1 if none.
int FirstAtOrAbove(const float *angles, int first, int last, double x)
{
    // The slice must ascend for the binary search. The comparator promotes each float element to
    // double, so x itself is never rounded to float.
    const float *end = angles + last + 1;
    const float *it = std::lower_bound(angles + first, end, x, [](float a, double v) { return a < v; });
    return int(it - angles);
}

double Fraction(double x, double lower, double upper)
{
    // Coinciding ends give 0, so the lower node is used instead of dividing by zero. The result is
    // not clamped: x outside the pair extrapolates.
    return upper != lower ? (x - lower) / (upper - lower) : 0.0;
}

// Three-point Lagrange weights for nodes x0 < x1 < x2; false when two nodes coincide.
bool LagrangeWeights(double x, double x0, double x1, double x2, double w[3])
{
    const double d10 = x1 - x0, d21 = x2 - x1, d20 = x2 - x0;
    if (d10 == 0 || d21 == 0 || d20 == 0)
        return false;
    // Example with nodes 0, 10 and 20 and x 5: w1 = 5*15/100 = 0.75, w2 = 5*(-5)/200 = -0.125, w0
    // = 0.375. At x equal to a node, that node's weight is 1.
    w[1] = (x - x0) * (x2 - x) / (d21 * d10);
    w[2] = (x - x0) * (x - x1) / (d21 * d20);
    // w0 is taken from the other two so the weights sum to 1 exactly.
    w[0] = 1 - w[1] - w[2];
    return true;
}

// Three consecutive nodes of an ascending list 1..n (n >= 3) around x, lower node `low`:
// the third node lies above when x is closer to the upper node, else below; clamped at the ends.
int ThirdNodeStart(const float *angles, int n, int low, double x)
{
    // Clamping low to n - 1 keeps low + 1 a valid index.
    low = std::clamp(low, 1, n - 1);
    const double lower = angles[low], upper = angles[low + 1];
    // Example with nodes 0, 10, 20 and 30 at indices 1..4 and low 2: x 17 is nearer 20, so start
    // is 2 (10, 20, 30); x 12 gives start 1 (0, 10, 20).
    int start = (upper - x < x - lower) ? low : low - 1;
    return std::clamp(start, 1, n - 2);
}

}  // namespace

// Gamma bracketing shared by every C-system variant.
struct GammaBracket {
    // jl and ju are the matrix columns below and above the gamma angle (equal at the last angle or
    // with a single angle); t is the fraction from jl towards ju.
    int jl, ju;
    double t;
};

namespace {

template <bool Search>
GammaBracket BracketGamma(const PhotometricRecord &r, const float *gammas, double g)
{
    const int ng = r.Ng;
    GammaBracket b{};
    if constexpr (!Search) {
        // Equidistant grid: the column comes from the step. Example: FirstGamma 0, Dg 5, g 12
        // gives jl 3 (10 degrees), ju 4 and t (12 - 10) / 5 = 0.4. At LastGamma the clamp makes jl
        // = ju = Ng and t 0.
        b.jl = std::clamp(int((g - r.FirstGamma) / r.Dg) + 1, 1, ng);
        b.ju = b.jl < ng ? b.jl + 1 : ng;
        b.t = b.ju != b.jl ? (g - (r.FirstGamma + double(r.Dg) * (b.jl - 1))) / r.Dg : 0.0;
    } else {
        // With one gamma angle there is nothing to interpolate: column 1 with t 0.
        if (ng < 2) {
            b.jl = b.ju = 1;
            b.t = 0;
            return b;
        }
        // The search starts at column 2, so ju is at least 2 and jl at least 1.
        b.ju = std::min(FirstAtOrAbove(gammas, 2, ng, g), ng);
        b.jl = b.ju - 1;
        b.t = Fraction(g, gammas[b.jl], gammas[b.ju]);
    }
    return b;
}

// Gamma nodes of the quadratic interpolation: the first of three consecutive nodes.
template <bool Search>
int QuadraticGammaStart(const PhotometricRecord &r, const float *gammas, double g)
{
    const int ng = r.Ng;
    if constexpr (!Search) {
        const double dg = r.Dg;
        // Within half a step of either end, the nodes are the last three or the first three
        // columns.
        if (g > r.LastGamma - dg / 2)
            return ng - 2;
        if (g - r.FirstGamma < dg / 2)
            return 1;
        const int b = int((g - r.FirstGamma) / dg);
        const double upper = r.FirstGamma + dg * (b + 1);
        // The third node goes on the side of the nearer neighbour. Example: FirstGamma 0, dg 10, g
        // 27 gives b 2 and upper 30; 3 < 7, so start is 3 and the columns 3..5 hold 20, 30 and 40.
        // For g 22, start is 2 (10, 20, 30).
        const int start = (upper - g < g - (upper - dg)) ? b + 1 : b;
        return std::clamp(start, 1, ng - 2);
    } else {
        const int ju = std::min(FirstAtOrAbove(gammas, 2, ng, g), ng);
        return ThirdNodeStart(gammas, ng, ju - 1, g);
    }
}

inline double RowValue(const float *row, const GammaBracket &b)
{
    // Linear blend along gamma within one plane's row; t 0 gives the lower node's value.
    return row[b.jl] + b.t * (double(row[b.ju]) - row[b.jl]);
}

}  // namespace

template <int Isym, bool Search>
PhotometricRecord::CBracket PhotometricRecord::BracketC(float c) const
{
    const int mc = Mc;
    // The request is folded by the symmetry first, so brackets are sought only among stored
    // planes.
    const double cm = MapC<Isym>(c);
    int il = 1, iu = 1;
    double cl = 0, cu = 0;
    if constexpr (!Search) {
        // Truncation picks the plane at or below cm, as a 1-based index clamped to 1..Mc.
        il = std::clamp(int((cm - FirstC) / Dc) + 1, 1, mc);
        cl = FirstC + double(Dc) * (il - 1);
        if constexpr (Isym == 0) {
            iu = il + 1;
            cu = cl + Dc;
            // On the full circle, past the last plane the upper neighbour is plane 1 placed at
            // FirstC + 360. Example: FirstC 0, Dc 15, Mc 24 and C 350 give il 24 at 345, iu 1 at
            // 360 and f 5/15.
            if (iu > mc) {
                iu = 1;
                cu = 360.0 + FirstC;
            }
        } else {
            // In a partial range the last plane is its own upper neighbour, which returns f 0
            // below.
            iu = std::min(il + 1, mc);
            cu = il < mc ? cl + Dc : LastC;
        }
    } else {
        const auto angle = [this](int i) { return double(Matrix.Get(i, 0)); };
        il = LastPlaneAtOrBelow(cm);
        cl = angle(il);
        if constexpr (Isym == 0) {
            if (cm < cl) {  // below the first plane: between the last plane and the first
                iu = il;
                cu = cl;
                // Example: planes 10..350 and C 5 give the last plane at -10 and plane 1 at 10, so
                // f = 15/20.
                il = mc;
                cl = angle(mc) - 360.0;
            } else {
                iu = il + 1;
                if (iu > mc) {
                    iu = 1;
                    cu = angle(1) + 360.0;
                } else {
                    cu = angle(iu);
                }
            }
        } else {
            iu = std::min(il + 1, mc);
            cu = angle(iu);
        }
    }
    if (iu == il)
        return {il, iu, 0.0};
    double f = Fraction(cm, cl, cu);
    // In symmetric ranges a folded angle beyond the end planes takes the end plane's value rather
    // than extrapolating.
    if constexpr (Isym != 0)
        f = std::clamp(f, 0.0, 1.0);
    return {il, iu, f};
}

float PhotometricRecord::Interpolated(const CBracket &c, const GammaBracket &g) const
{
    // Bilinear result: a gamma blend within each of the two planes, then a blend of the two by the
    // C fraction.
    const double lower = RowValue(Matrix.Row(c.il), g);
    if (c.iu == c.il)
        return float(lower);
    const double upper = RowValue(Matrix.Row(c.iu), g);
    return float(lower + (upper - lower) * c.f);
}

template <int Isym, bool Search>
float PhotometricRecord::LookupLinear(float gamma, float c) const
{
    // Outside the stored gamma range the intensity is 0.
    if (gamma < FirstGamma || gamma > LastGamma)
        return 0.0f;
    const GammaBracket gb = BracketGamma<Search>(*this, Matrix.Row(0), gamma);
    // With Isym 1 the single plane 1 answers every C.
    if constexpr (Isym == 1)
        return float(RowValue(Matrix.Row(1), gb));
    else
        return Interpolated(BracketC<Isym, Search>(c), gb);
}

template <int Isym, bool Search>
float PhotometricRecord::MeanLinear(float gamma) const
{
    // The planes each stored angle resolves to were found once, by BindLookups; the sum is
    // that of Lookup at every stored angle.
    if (gamma < FirstGamma || gamma > LastGamma)
        return 0.0f;
    const GammaBracket gb = BracketGamma<Search>(*this, Matrix.Row(0), gamma);
    double sum = 0;
    for (size_t i = 0; i < mMeanWeights.size(); ++i)
        sum += mMeanWeights[i] * Interpolated(mMeanPlanes[i], gb);
    return float(sum / mMeanDivisor);
}

// The gamma part of a quadratic lookup, found once and reused for every C angle at that gamma.
struct PhotometricRecord::QuadraticGamma {
    int j0;        // the first of the three gamma nodes
    double wg[3];  // their weights
};

template <int Isym, bool Search>
float PhotometricRecord::LookupQuadratic(float gamma, float c) const
{
    if (gamma < FirstGamma || gamma > LastGamma)
        return 0.0f;
    const float *gammas = Matrix.Row(0);
    QuadraticGamma g;
    g.j0 = QuadraticGammaStart<Search>(*this, gammas, gamma);
    // Coinciding gamma nodes leave the Lagrange weights undefined, so the linear lookup answers
    // instead.
    if (!LagrangeWeights(gamma, gammas[g.j0], gammas[g.j0 + 1], gammas[g.j0 + 2], g.wg))
        return LookupLinear<Isym, Search>(gamma, c);
    return QuadraticInC<Isym, Search>(g, gamma, c);
}

template <int Isym, bool Search>
void PhotometricRecord::QuadraticAlongC(float gamma, std::span<const float> cs, float *out) const
{
    if (gamma < FirstGamma || gamma > LastGamma) {
        // Zero fill matches what each single lookup returns outside the gamma range.
        std::fill(out, out + cs.size(), 0.0f);
        return;
    }
    const float *gammas = Matrix.Row(0);
    QuadraticGamma g;
    g.j0 = QuadraticGammaStart<Search>(*this, gammas, gamma);
    const bool quadratic = LagrangeWeights(gamma, gammas[g.j0], gammas[g.j0 + 1], gammas[g.j0 + 2], g.wg);
    for (size_t i = 0; i < cs.size(); ++i)
        out[i] = quadratic ? QuadraticInC<Isym, Search>(g, gamma, cs[i]) : LookupLinear<Isym, Search>(gamma, cs[i]);
}

void PhotometricRecord::EachAlongC(float gamma, std::span<const float> cs, float *out) const
{
    for (size_t i = 0; i < cs.size(); ++i)
        out[i] = Lookup(gamma, cs[i]);
}

template <int Isym, bool Search>
float PhotometricRecord::QuadraticInC(const QuadraticGamma &g, float gamma, float c) const
{
    const int j0 = g.j0;
    const double *wg = g.wg;
    // Quadratic gamma interpolation within one plane row, using the shared nodes and weights.
    const auto gammaSum = [&](int row) {
        const float *r = Matrix.Row(row);
        return wg[0] * r[j0] + wg[1] * r[j0 + 1] + wg[2] * r[j0 + 2];
    };
    double result = 0;
    if constexpr (Isym == 1) {
        result = gammaSum(1);
    } else {
        const int mc = Mc;
        const double cm = MapC<Isym>(c);
        const auto angle = [this](int i) { return double(Matrix.Get(i, 0)); };
        int nodes[3];
        double x[3];
        if constexpr (Isym == 0) {
            // Lower and upper node around cm on the circle, then the third on the nearer side.
            int lower = 1;
            double lowerAngle = 0;
            if constexpr (!Search) {
                lower = std::clamp(int(cm / Dc) + 1, 1, mc);
                lowerAngle = angle(lower);
            } else {
                lower = LastPlaneAtOrBelow(cm);
                lowerAngle = angle(lower);
                if (cm < lowerAngle) {
                    lower = mc;
                    lowerAngle = angle(mc) - 360.0;
                }
            }
            // lowerShift is either 0 or -360. It records whether the lower node wrapped below 0,
            // and the other node angles get the same shift so the three x values stay ascending.
            const double lowerShift = lowerAngle - angle(lower);
            const int upper = lower < mc ? lower + 1 : 1;
            const double upperAngle = angle(upper) + (lower < mc ? lowerShift : lowerShift + 360.0);
            // Example: planes every 15 degrees from 0 (Mc 24) and cm 352 give lower 345 and upper
            // 360; 8 is not below 7, so the third node is plane 23 at 330. At cm 357 the third
            // node is plane 2, placed at 375.
            if (upperAngle - cm < cm - lowerAngle) {
                const int third = upper < mc ? upper + 1 : 1;
                const double thirdAngle = angle(third) + (upperAngle - angle(upper)) + (upper < mc ? 0.0 : 360.0);
                nodes[0] = lower; nodes[1] = upper; nodes[2] = third;
                x[0] = lowerAngle; x[1] = upperAngle; x[2] = thirdAngle;
            } else {
                const int third = lower > 1 ? lower - 1 : mc;
                const double thirdAngle = angle(third) + lowerShift - (lower > 1 ? 0.0 : 360.0);
                nodes[0] = third; nodes[1] = lower; nodes[2] = upper;
                x[0] = thirdAngle; x[1] = lowerAngle; x[2] = upperAngle;
            }
        } else {
            int lower = 1;
            if constexpr (!Search) {
                lower = std::clamp(int((cm - FirstC) / Dc) + 1, 1, mc);
            } else {
                lower = LastPlaneAtOrBelow(cm);
            }
            // Symmetric ranges do not wrap: three consecutive planes within 1..Mc, with the third
            // on the nearer side as in ThirdNodeStart. Mc is at least 3 here, because BindLookups
            // selects quadratic only then.
            int start = std::clamp(lower, 1, mc - 1);
            const double lo = angle(start), hi = angle(start + 1);
            start = std::clamp((hi - cm < cm - lo) ? start : start - 1, 1, mc - 2);
            for (int k = 0; k < 3; ++k) {
                nodes[k] = start + k;
                x[k] = angle(start + k);
            }
        }
        double wc[3];
        // Coinciding C nodes leave no quadratic weights, so the linear lookup answers.
        if (!LagrangeWeights(cm, x[0], x[1], x[2], wc))
            return LookupLinear<Isym, Search>(gamma, c);
        for (int k = 0; k < 3; ++k)
            result += wc[k] * gammaSum(nodes[k]);
    }
    // Quadratic weights can be negative, so the sum can fall below 0; such a result is returned as
    // 0.
    return result > 0 ? float(result) : 0.0f;
}

float PhotometricRecord::LookupB(float gamma, float c) const
{
    double g = std::fabs(double(gamma));
    if (g > LastC || g < FirstC)
        return 0.0f;
    double cc = ReduceC(c);
    double v = 0;
    // At gamma 90 the tangent is unbounded: vertical is +90 towards C0 (C up to 90 or above 270)
    // and -90 otherwise.
    if (RoundEven(100 * g) == 9000) {
        const int64_t c100 = RoundEven(100 * cc);
        v = (c100 <= 9000 || c100 > 27000) ? 90.0 : -90.0;
    } else if (RoundEven(1000 * g) != 0) {
        v = std::atan(CosDeg(cc) * Tangent(g)) / kDegToRad;
    }
    // Example: C 90 and gamma 30 give vertical 0 and horizontal 30; C 0 and gamma 30 give vertical
    // 30 and horizontal 0.
    const double h = ArcSin(SinDeg(cc) * SinDeg(g));
    return RawLookup(float(h), float(v));
}

template <int Isym>
float PhotometricRecord::RawLookupB(float horizontal, float vertical) const
{
    double h = horizontal, v = vertical;
    // Symmetric B data hold only non-negative horizontal and/or vertical angles, so the request is
    // folded to its absolute value.
    if constexpr (Isym == 2 || Isym == 4)
        h = std::fabs(h);
    if constexpr (Isym == 3 || Isym == 4)
        v = std::fabs(v);
    if (h < FirstGamma || h > LastGamma || v < FirstC || v > LastC)
        return 0.0f;
    const float *columns = Matrix.Row(0);
    const int ng = Ng, mc = Mc;
    // Row 0 holds the horizontal angles; with a single one, column 1 is used with t 0.
    int ju = ng >= 2 ? std::min(FirstAtOrAbove(columns, 2, ng, h), ng) : 1;
    int jl = std::max(ju - 1, 1);
    const double t = Fraction(h, columns[jl], columns[ju]);
    int first = 1;
    // Linear scan for the first plane whose angle reaches v; the plane angles sit in column 0.
    while (first <= mc && v > Matrix.Get(first, 0))
        ++first;
    // Clamped to 1..Mc, so a v at or below the first plane uses plane 1 and the last plane pairs
    // with itself.
    const int lower = std::max(first - 1, 1);
    const int upper = std::min(lower + 1, mc);
    const auto at = [&](int row) {
        const float *r = Matrix.Row(row);
        return r[jl] + t * (double(r[ju]) - r[jl]);
    };
    const double a = at(lower);
    if (upper == lower)
        return float(a);
    const double f = Fraction(v, Matrix.Get(lower, 0), Matrix.Get(upper, 0));
    return float(a + (at(upper) - a) * f);
}

int PhotometricRecord::LastPlaneAtOrBelow(double c) const
{
    // The search returns the highest plane whose angle is at or below c, or 1 when c lies below
    // every plane, so callers compare again. Rounding mid up guarantees progress. Example: planes
    // 0, 90, 180 and 270 with c 100 give 2.
    int lo = 1, hi = Mc;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (CAngle(mid) <= c)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

float PhotometricRecord::MeanWeighted(float gamma) const
{
    double sum = 0;
    // General mean: a full Lookup at each stored plane angle. It stays bound for quadratic C grids
    // and the B system, where no brackets are prebuilt.
    for (size_t i = 0; i < mMeanWeights.size(); ++i)
        sum += mMeanWeights[i] * Lookup(gamma, CAngle(int(i) + 1));
    return float(sum / mMeanDivisor);
}

bool PhotometricRecord::SearchingGrid() const
{
    // A zero step or a single angle cannot be divided by: search instead.
    return GridFlags != 0 || Ng < 2 || std::fabs(Dg) < kTinyStep
        || (Isym != 1 && std::fabs(Dc) < kTinyStep);
}

PhotometricRecord::AlongCFn PhotometricRecord::AlongCVariant(bool quadratic) const
{
    static constexpr AlongCFn kVariants[5][2] = {
        {&PhotometricRecord::QuadraticAlongC<0, false>, &PhotometricRecord::QuadraticAlongC<0, true>},
        {&PhotometricRecord::QuadraticAlongC<1, false>, &PhotometricRecord::QuadraticAlongC<1, true>},
        {&PhotometricRecord::QuadraticAlongC<2, false>, &PhotometricRecord::QuadraticAlongC<2, true>},
        {&PhotometricRecord::QuadraticAlongC<3, false>, &PhotometricRecord::QuadraticAlongC<3, true>},
        {&PhotometricRecord::QuadraticAlongC<4, false>, &PhotometricRecord::QuadraticAlongC<4, true>}};
    // Linear lookups and symmetries beyond 4 take EachAlongC; the table is indexed by Isym, then
    // by search.
    if (!quadratic || Isym > 4)
        return &PhotometricRecord::EachAlongC;
    return kVariants[Isym][SearchingGrid() ? 1 : 0];
}

PhotometricRecord::LookupFn PhotometricRecord::Variant(bool quadratic) const
{
    // [quadratic][Isym][search]
    static constexpr LookupFn kVariants[2][5][2] = {
        {{&PhotometricRecord::LookupLinear<0, false>, &PhotometricRecord::LookupLinear<0, true>},
         {&PhotometricRecord::LookupLinear<1, false>, &PhotometricRecord::LookupLinear<1, true>},
         {&PhotometricRecord::LookupLinear<2, false>, &PhotometricRecord::LookupLinear<2, true>},
         {&PhotometricRecord::LookupLinear<3, false>, &PhotometricRecord::LookupLinear<3, true>},
         {&PhotometricRecord::LookupLinear<4, false>, &PhotometricRecord::LookupLinear<4, true>}},
        {{&PhotometricRecord::LookupQuadratic<0, false>, &PhotometricRecord::LookupQuadratic<0, true>},
         {&PhotometricRecord::LookupQuadratic<1, false>, &PhotometricRecord::LookupQuadratic<1, true>},
         {&PhotometricRecord::LookupQuadratic<2, false>, &PhotometricRecord::LookupQuadratic<2, true>},
         {&PhotometricRecord::LookupQuadratic<3, false>, &PhotometricRecord::LookupQuadratic<3, true>},
         {&PhotometricRecord::LookupQuadratic<4, false>, &PhotometricRecord::LookupQuadratic<4, true>}}};
    // Symmetries beyond 4 have no variant and answer 0.
    if (Isym > 4)
        return &PhotometricRecord::LookupZero;
    return kVariants[quadratic ? 1 : 0][Isym][SearchingGrid() ? 1 : 0];
}

void PhotometricRecord::BindLookups(int isym)
{
    Isym = uint8_t(isym);
    // Every pointer is reset to the zero lookups first, so any early return leaves a record that
    // answers 0.
    mLookup = &PhotometricRecord::LookupZero;
    mAlongC = &PhotometricRecord::EachAlongC;
    mRawLookup = &PhotometricRecord::LookupZero;
    mMeanLookup = &PhotometricRecord::MeanZero;
    mMeanWeights.clear();
    mMeanPlanes.clear();
    // The matrix must hold rows 0..Mc and columns 0..Ng: row 0 carries the gamma angles and column
    // 0 the plane angles.
    const bool matrixOk = !Matrix.Empty() && Mc >= 1 && Ng >= 1 && Matrix.MaxRow() >= Mc
        && Matrix.MaxColumn() >= Ng;
    if (!matrixOk || isym < 0 || isym > 4)
        return;

    // Quadratic interpolation needs three nodes each way, for the clamps to Mc - 2 and Ng - 2.
    const bool quadratic = Quadratic && Mc >= 3 && Ng >= 3;
    if (PhotometricSystem == 0) {
        mLookup = Variant(quadratic);
        mAlongC = AlongCVariant(quadratic);
    } else if (PhotometricSystem == 1 && isym != 1) {
        mLookup = &PhotometricRecord::LookupB;
        switch (isym) {
        case 0: mRawLookup = &PhotometricRecord::RawLookupB<0>; break;
        case 2: mRawLookup = &PhotometricRecord::RawLookupB<2>; break;
        case 3: mRawLookup = &PhotometricRecord::RawLookupB<3>; break;
        default: mRawLookup = &PhotometricRecord::RawLookupB<4>; break;
        }
    } else {
        return;  // A system, or a B system without a usable symmetry: every intensity is 0
    }

    if (isym == 1) {
        mMeanLookup = &PhotometricRecord::MeanPlaneOne;
        return;
    }
    // Each plane weighs half the distance to each neighbour. Over the full circle the first
    // and the last plane close the gap across 360; over a half or quarter range the end planes
    // get only their inner half.
    const int mc = Mc;
    // Example: full circle with planes 0, 90, 180 and 270 gives a gap across 360 of 90, so each
    // weight is 90 and the sum is 360, the divisor. A half range with planes 0, 90 and 180 gives
    // 45, 90, 45 over 180.
    mMeanWeights.assign(size_t(mc), 0.0);
    const bool fullCircle = isym == 0;
    mMeanDivisor = fullCircle ? 360.0 : double(LastC) - FirstC;
    // A single plane or an empty range gets weight 1 on plane 1 and divisor 1, so the mean is
    // plane 1's value.
    if (mc == 1 || mMeanDivisor <= 0) {
        mMeanWeights[0] = 1.0;
        mMeanDivisor = 1.0;
    } else {
        for (int i = 1; i <= mc; ++i) {
            double w = 0;
            const double gapAcross360 = 360.0 + CAngle(1) - CAngle(mc);
            if (i > 1)
                w += (CAngle(i) - double(CAngle(i - 1))) / 2;
            else if (fullCircle)
                w += gapAcross360 / 2;
            if (i < mc)
                w += (CAngle(i + 1) - double(CAngle(i))) / 2;
            else if (fullCircle)
                w += gapAcross360 / 2;
            mMeanWeights[size_t(i - 1)] = w;
        }
    }
    mMeanLookup = &PhotometricRecord::MeanWeighted;
    // Linear C-system lookups bracket each stored plane once. The Isym 1 row stays null because
    // that case returned above.
    if (PhotometricSystem == 0 && !quadratic) {
        static constexpr void (PhotometricRecord::*kBinders[5][2])() = {
            {&PhotometricRecord::BindMeanPlanes<0, false>, &PhotometricRecord::BindMeanPlanes<0, true>},
            {nullptr, nullptr},
            {&PhotometricRecord::BindMeanPlanes<2, false>, &PhotometricRecord::BindMeanPlanes<2, true>},
            {&PhotometricRecord::BindMeanPlanes<3, false>, &PhotometricRecord::BindMeanPlanes<3, true>},
            {&PhotometricRecord::BindMeanPlanes<4, false>, &PhotometricRecord::BindMeanPlanes<4, true>}};
        (this->*kBinders[isym][SearchingGrid() ? 1 : 0])();
    }
}

template <int Isym, bool Search>
void PhotometricRecord::BindMeanPlanes()
{
    // Each stored angle is folded and bracketed in advance, so MeanLinear only blends along gamma.
    mMeanPlanes.resize(size_t(Mc));
    for (int i = 1; i <= Mc; ++i)
        mMeanPlanes[size_t(i - 1)] = BracketC<Isym, Search>(CAngle(i));
    mMeanLookup = &PhotometricRecord::MeanLinear<Isym, Search>;
}

void PhotometricRecord::SetQuadratic(bool on)
{
    // Fewer than three planes or gamma angles turn quadratic off and return before rebinding, so
    // the current lookups stay bound.
    if (on && (Mc < 3 || Ng < 3)) {
        Quadratic = false;
        return;
    }
    Quadratic = on;
    // Rebinding with the current symmetry picks the variant for the new setting.
    BindLookups(Isym);
}

}  // namespace brisel
