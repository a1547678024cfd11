// The catalogue's tables with their keys, in an order that puts each table after the tables its
// rows refer to; tID has no key (one row of counters).
#pragma once

#include <utility>

namespace brisel {

constexpr std::pair<const char *, const char *> kCatalogueTables[] = {
    {"tFormats", "ID_FMT"}, {"LampGrp", "ID_LGRP"}, {"tLNames", "ID_LN"},   {"tID", nullptr},
    {"tManu", "ID_MANU"},   {"tLampen", "ID_LAMP"}, {"tGrp", "ID_GRP"},     {"tBallast", "ID_VG"},
    {"tText", "ID_TXT"},    {"tImage", "ID_IMG"},   {"tSketch", "ID_SKT"},  {"tModel3D", "ID_M3D"},
    {"tLVK", "ID_LVK"},     {"tProdukt", "ID_PROD"}, {"tCSV", "ID_CSV"},
    {"tFigures", "ID_PROD"},
};

}  // namespace brisel
