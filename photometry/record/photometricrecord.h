// PhotometricRecord: one light intensity distribution with its 4096-byte photometric header, the
// intensity matrix and the bound intensity lookups.
//
// The matrix has Mc + 1 rows and Ng + 1 columns: row 0 holds the gamma angles (columns
// 1..Ng), column 0 the C angles of the stored planes (rows 1..Mc), the rest intensities in
// cd/klm. Records in the B or A system keep the file's vertical angles in the rows and its
// horizontal angles in the columns.
//
// The lookups are bound once per change of symmetry, grid or system (BindLookups) so that
// the calculations, which call Lookup millions of times, never test them per call.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "photometry/record/formatregistry.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/messagesink.h"
#include "photometry/record/photometricheader.h"
#include "photometry/record/readfacts.h"
#include "photometry/record/floatmatrix.h"

namespace brisel {

// Shape of an empty grid for CreateGrid. Without a list, angle i is First + Step * (i - 1).
struct GridSpec {
    int Mc = 0;
    int Ng = 0;
    const std::vector<float> *GammaList = nullptr;  // Ng angles, or nullptr
    const std::vector<float> *CList = nullptr;      // Mc angles, or nullptr
    uint8_t GridFlags = 0;
    uint8_t Isym = 0;
    float FirstGamma = 0, Dg = 0, LastGamma = 0;
    float FirstC = 0, Dc = 0, LastC = 0;
};

struct GammaBracket;

class PhotometricRecord : public PhotometricHeader {
public:
    // Largest file a reader is given (photometric files are a few hundred kB at most).
    static constexpr size_t kMaxFileSize = size_t(64) << 20;

    PhotometricRecord();

    // Fields outside the header block.
    std::string FileName;        // full path, at most 255 characters
    uint8_t Format = lfUnknown;  // LvkFormat
    // Year of the IES edition the file was read from (1986, 1991, 1995, 2002, 2019); 0 for
    // other formats. Format stays 5, 6 or 7: the editions from 1995 on share code 7.
    uint16_t IesEdition = 0;
    // File generation type of an IES file from 2019 on (1.00001 undefined ...); 0 when unknown.
    float IesFileGeneration = 0;
    // The file gave absolute photometry (IES lumens per lamp -1, EULUMDAT negative lamp count).
    // The record still holds cd/klm, of the measured luminaire flux, which lamp set 1 holds as
    // its total flux (light output ratio 100 %); writers write their format's absolute form.
    bool AbsolutePhotometry = false;
    // What the reader saw beyond the fields above (stated grid, corrections).
    ReadFacts Facts;
    bool Valid = false;
    bool FluxDone = false;
    bool ZonesDone = false;
    float UfTable[10][15] = {};
    uint8_t Tm5UfPercent[10][9] = {};
    uint8_t Tm5Classes[9] = {};
    float Tm5ShrNominal = 0, Tm5ShrMaximum = 0, Tm5ShrLimit = 0;
    bool Quadratic = false;
    float GammaStepMin = 0;
    float CStepMin = 0;
    FloatMatrix Matrix;

    // Messages of readers and writers go here (never to a window). Not owned.
    void SetMessageSink(MessageSink *sink) { mSink = sink ? sink : &NullMessageSink::Instance(); }
    MessageSink &Messages() const { return *mSink; }

    PhotometricHeader &Header() { return *this; }
    const PhotometricHeader &Header() const { return *this; }

    // Life cycle ---------------------------------------------------------------------------
    void Clear();
    void SetFileName(std::string_view name);
    bool CreateGrid(std::string_view name, const GridSpec &grid);
    // Reads a photometric file: by hint (0..15), else by extension, else every reader in turn.
    // False with the readers' messages when none accepts it; Format is then lfUnknown. The
    // file's bytes as read go to bytesRead where given, so that the caller need not read it again.
    bool LoadFromFile(const std::string &name, int hint = lfUnknown, std::string *bytesRead = nullptr);
    // The same for a file held in memory (the catalogue's stored form). FileName stays empty.
    bool LoadFromStream(std::string_view bytes, int hint = lfUnknown);
    // Writes the record in the given format; false when the format has no writer or the file
    // cannot be written (then a message names the file and nothing is left half-written).
    bool SaveToFile(int format, const std::string &name);
    // The same with a writer outside the format table (the INR text).
    bool SaveWith(WriterFn writer, const std::string &name);
    // The bytes the writer gives for a file of that name (writers may name the file in it).
    bool WriteBytes(WriterFn writer, const std::string &name, std::string &bytes);

    // Access to the distribution ---------------------------------------------------------
    float Value(int row, int column) const { return Matrix.Get(row, column); }
    void SetValue(int row, int column, float value) { Matrix.Set(row, column, value); }
    float CAngle(int i) const { return Matrix.Get(i, 0); }
    float GammaAngle(int j) const { return Matrix.Get(0, j); }

    // Intensity in cd/klm at (gamma, C); 0 outside the measured gamma range.
    float Lookup(float gamma, float c) const { return (this->*mLookup)(gamma, c); }
    // Lookup(gamma, cs[i]) into out[i] for every i, the same values: the interpolation between
    // the gamma angles is found once for the row.
    void LookupAlongC(float gamma, std::span<const float> cs, float *out) const { (this->*mAlongC)(gamma, cs, out); }
    // Mean intensity over all azimuths at gamma.
    float MeanLookup(float gamma) const { return (this->*mMeanLookup)(gamma); }
    // Intensity at (horizontal, vertical) of the stored B/A grid.
    float RawLookup(float horizontal, float vertical) const
    {
        return (this->*mRawLookup)(horizontal, vertical);
    }

    void BindLookups(int isym);
    void SetQuadratic(bool on);
    void FindMaximum();
    // Smallest step of the C / gamma angle list; sets or clears the GridFlags bit.
    float CStep();
    float GammaStep();

private:
    // The stored planes, and the fraction between them, that answer a lookup at one C angle.
    struct CBracket {
        int il, iu;
        double f;
    };
    using LookupFn = float (PhotometricRecord::*)(float, float) const;
    using AlongCFn = void (PhotometricRecord::*)(float, std::span<const float>, float *) const;
    struct QuadraticGamma;  // the gamma nodes and weights of a quadratic lookup
    using MeanFn = float (PhotometricRecord::*)(float) const;

    bool RunReaders(std::string_view bytes, int hint, std::string_view extension, std::optional<double> fileDate);

    // Lookup variants bound by BindLookups and SetQuadratic (lookup.cpp).
    template <int Isym, bool Search> CBracket BracketC(float c) const;
    float Interpolated(const CBracket &c, const GammaBracket &g) const;
    template <int Isym, bool Search> float LookupLinear(float gamma, float c) const;
    template <int Isym, bool Search> float LookupQuadratic(float gamma, float c) const;
    template <int Isym, bool Search> float QuadraticInC(const QuadraticGamma &g, float gamma, float c) const;
    template <int Isym, bool Search> void QuadraticAlongC(float gamma, std::span<const float> cs, float *out) const;
    void EachAlongC(float gamma, std::span<const float> cs, float *out) const;
    float LookupB(float gamma, float c) const;
    template <int Isym> float RawLookupB(float horizontal, float vertical) const;
    float LookupZero(float, float) const { return 0.0f; }
    float MeanZero(float) const { return 0.0f; }
    float MeanWeighted(float gamma) const;
    template <int Isym, bool Search> float MeanLinear(float gamma) const;
    template <int Isym, bool Search> void BindMeanPlanes();
    float MeanPlaneOne(float gamma) const { return Lookup(gamma, 0.0f); }
    bool SearchingGrid() const;
    int LastPlaneAtOrBelow(double c) const;  // 1 when c lies below the first plane
    LookupFn Variant(bool quadratic) const;
    AlongCFn AlongCVariant(bool quadratic) const;

    MessageSink *mSink;
    LookupFn mLookup;
    AlongCFn mAlongC;
    LookupFn mRawLookup;
    MeanFn mMeanLookup;
    // Plane weights of the mean over the azimuth, set by BindLookups.
    std::vector<double> mMeanWeights;
    // Linear C-system lookups: the planes each stored angle resolves to, found once.
    std::vector<CBracket> mMeanPlanes;
    double mMeanDivisor = 360.0;
};

}  // namespace brisel
