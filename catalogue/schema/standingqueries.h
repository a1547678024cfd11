// The standing queries of the data module: the SQL each one is opened with. Opening them at
// start proves the schema serves them; windows build their lists from the same texts.
// The display columns that the Jet originals built with '&' are written with '||' and
// coalesce(), which keeps Jet's rule that an empty operand adds nothing.
#pragma once

namespace brisel::StandingQuery {

inline constexpr const char *qID = "SELECT * FROM tID";
inline constexpr const char *qLVK = "SELECT * FROM tLVK";
inline constexpr const char *qLVK2 =
    "SELECT ID_LVK, LVK_NAME, LVK_MEANUM, LVK_NUM, ID_FMT, ID_MANU, LVK_DATE, LVK_CHANGE, LVK_FILE from TLVK ";
inline constexpr const char *qManu = "SELECT * FROM tManu";
inline constexpr const char *qLamp = "SELECT * FROM tLampen";
inline constexpr const char *qLamp2 =
    "SELECT ID_LAMP, LAMP_WATT,LAMP_FLUX, lamp_name, lamp_tc, "
    "coalesce(LAMP_NAME,'')||'  '||coalesce(LAMP_TC,'')||'  '||coalesce(CAST(LAMP_FLUX AS TEXT),'')||' lm ' as LAMP  "
    "FROM tLampen order by lamp_name, lamp_tc";
inline constexpr const char *qProd = "SELECT * FROM tProdukt";
inline constexpr const char *qTxt = "SELECT * FROM tText";
inline constexpr const char *qVG = "SELECT * FROM tBALLAST";
inline constexpr const char *qNames = "SELECT * FROM tLNames";
inline constexpr const char *qGrp = "SELECT * FROM tGrp ORDER BY GRP_NAME09";
inline constexpr const char *qLGrp =
    "SELECT ID_LGRP, coalesce(LGRPZVEI,'')||'  '||coalesce(LGRPNAME,'') as LGRPX  "
    "FROM LampGrp order by LGrpZVEI, lGRPNAme";
inline constexpr const char *qIMG = "SELECT * FROM tImage";
inline constexpr const char *qSKT = "SELECT * FROM tSketch";
inline constexpr const char *qCSV = "SELECT * FROM tCSV";

}  // namespace brisel::StandingQuery
