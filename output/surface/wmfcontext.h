// WmfContext: a device context that records what is drawn as Windows metafile records (the
// metafile bits, without the placeable header). Any WMF reader plays them: libwmf, office
// programs, Windows itself.
//
// Text is 8-bit in a metafile: runs are written as Windows-1252 in an ANSI font, Greek letters
// as their Symbol-encoded letters in a "Symbol" font of the same size (libwmf and GDI show
// those as Greek; the Greek charset of a font record is ignored by libwmf). Runs of a mixed text
// are placed one after the other by their measured widths. Coordinates beyond 16 bits are
// clamped. A metafile cannot measure text.
#pragma once

#include "output/surface/devicecontext.h"

#include <QByteArray>

#include <array>
#include <initializer_list>

namespace brisel {

class WmfContext : public DeviceContext {
public:
    WmfContext() = default;

    // Metafile header, the records so far and the end record.
    QByteArray Bits() const;

protected:
    void ApplyState(const ContextState &state, uint32_t changes) override;
    void SaveState() override;
    void RestoreState() override;
    void DrawPolyline(std::span<const Point> points) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawEllipse(const Rect &box) override;
    void DrawText(Point p, const QString &text) override;

private:
    enum Kind { PenObject, BrushObject, FontObject };
    using Selection = std::array<int, 3>;

    void Record(uint16_t function, std::initializer_list<uint16_t> words,
                const QByteArray &bytes = {});
    void Points(uint16_t function, std::span<const Point> points);
    int CreateObject(uint16_t function, const QByteArray &parameters);
    void Select(Kind kind, int slot);
    void DeleteObject(int slot);
    bool Saved(int slot) const;
    QByteArray FontRecord(const FontSpec &font, uint8_t charset) const;
    void Text(Point p, uint32_t align, const std::string &bytes);

    QByteArray mRecords;
    uint32_t mMaxRecordWords = 0;
    std::vector<bool> mSlots;       // object table: true while the slot holds an object
    size_t mMaxObjects = 0;
    Selection mSelected{-1, -1, -1};
    std::vector<Selection> mSavedSelections;
    uint32_t mWrittenAlign = 0;
};

}  // namespace brisel
