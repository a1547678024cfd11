// The wattage of a lamp set with the decimals its file states. The header keeps whole watts
// (LampSet::Wattage, the binary layout's int16); the reader keeps the stated value beside it
// (ReadFacts::StatedWattage), so 17.6 W makes 17.6 W of an efficacy, not 18.
#pragma once

namespace brisel {

class PhotometricRecord;

// stated where it rounds to the whole watts given (those came from it), else the whole watts:
// a wattage changed since, by a product or a transformation, is never overruled.
double WithStatedDecimals(int wholeWatts, double stated);

// Lamp set set (0 .. 4) of the record: its Wattage with the decimals the file stated.
double LampSetWattage(const PhotometricRecord &record, int set);

}  // namespace brisel
