#include "calc/ratings/keyfigures.h"

#include "calc/planes/cone.h"
#include "calc/glare/ugr.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

namespace {

// The room 4H x 8H of the UGR table.
int UgrRoom4x8()
{
    for (int room = 0; room < kUgrRoomCount; ++room)
        if (kUgrSizes[kUgrRoomX[room]] == 4 && kUgrSizes[kUgrRoomY[room]] == 8)
            return room;
    return 0;
}

}  // namespace

KeyFigures ComputeKeyFigures(PhotometricRecord &record)
{
    KeyFigures figures;
    if (record.DownwardFraction > 0) {
        const ConeAngles beam = ValueAngles(record, 0.5f), field = ValueAngles(record, 0.1f);
        figures.angles = true;
        figures.beam0 = double(beam.Theta0 + beam.Theta180);
        figures.beam90 = double(beam.Theta90 + beam.Theta270);
        figures.field0 = double(field.Theta0 + field.Theta180);
        figures.field90 = double(field.Theta90 + field.Theta270);
    }
    if (UgrAvailable(record)) {
        static const int room = UgrRoom4x8();
        const auto cell = ComputeUgrCell(record, room, 0);  // 70/50/20
        const double fluxTerm = UgrFluxTerm(record);
        for (const auto &[view, value] : {std::pair{0, &figures.ugr0}, std::pair{1, &figures.ugr90}})
            if (const double v = cell[size_t(view)] + fluxTerm; !UgrBelowRange(v))
                *value = v;
    }
    return figures;
}

}  // namespace brisel
