-- Base tables of a new catalogue (BRSL32.MDB) in their first layout, with the fixed rows of
-- tFormats, LampGrp and tID. Columns and tables that later layouts added (tCSV, tModel3D,
-- ID_LGRP, ID_INH, PR_FACT, PR_EXP, PR_DXPL, TXT_LUM12, GRP_NUM, IMG_NAME2, SKT_NAME2) are
-- left to the upgrade sequence, which every new catalogue passes through right after this.
-- Keys are integer columns that the program fills itself; it never inserts an empty key.
-- LVK_DATA keeps the bytes of the stored form as they were given (BLOB: no conversion).
-- Statements end with ';' at the end of a line.

CREATE TABLE tProdukt (
    ID_PROD INTEGER NOT NULL PRIMARY KEY,
    PR_QVNO TEXT,
    PR_NAME TEXT,
    PR_FNAME TEXT,
    PR_BEA TEXT,
    ID_LVK INTEGER,
    ID_LVKORI INTEGER,
    PR_LASTCHANGE TEXT,
    ID_MANU INTEGER,
    PR_DELE INTEGER,
    ID_TYPE INTEGER,
    ID_LAMP INTEGER,
    PR_LEN INTEGER,
    PR_WID INTEGER,
    PR_HGT INTEGER,
    PR_LLEN INTEGER,
    PR_LWID INTEGER,
    PR_LH0 INTEGER,
    PR_LH90 INTEGER,
    PR_LH180 INTEGER,
    PR_LH270 INTEGER,
    PR_PUBLIC INTEGER,
    PR_SYSPOWER INTEGER,
    ID_TXT INTEGER,
    PR_LAMPNO INTEGER,
    ID_GRP INTEGER,
    ID_VG INTEGER,
    ID_IMG INTEGER,
    ID_SKT INTEGER,
    ID_STATUS INTEGER,
    ID_LART INTEGER,
    PR_AUSF TEXT,
    PR_LREFL TEXT,
    PR_LABD TEXT,
    PR_ZUB TEXT,
    PR_MEANO TEXT,
    PR_CMT TEXT,
    PR_DATE TEXT,
    PR_SYMM INTEGER,
    PR_VERSION INTEGER
);
CREATE INDEX tProdukt_PR_QVNO ON tProdukt (PR_QVNO COLLATE NOCASE, PR_DELE);
CREATE INDEX tProdukt_ID_TXT ON tProdukt (ID_TXT);

CREATE TABLE tLVK (
    ID_LVK INTEGER NOT NULL PRIMARY KEY,
    LVK_NAME TEXT,
    LVK_MEANUM TEXT,
    LVK_NUM TEXT,
    ID_FMT INTEGER,
    ID_MANU INTEGER,
    LVK_DATE TEXT,
    LVK_CHANGE TEXT,
    LVK_FILE TEXT,
    LVK_LAMPNO INTEGER,
    ID_LAMP INTEGER,
    LVK_BEA TEXT,
    LVK_CMT TEXT,
    LVK_LEN INTEGER,
    LVK_WID INTEGER,
    LVK_HGT INTEGER,
    LVK_LLEN INTEGER,
    LVK_LWID INTEGER,
    LVK_LH0 INTEGER,
    LVK_LH90 INTEGER,
    LVK_LH180 INTEGER,
    LVK_LH270 INTEGER,
    LVK_DEST TEXT,
    LVK_BIN INTEGER,
    LVK_DATA BLOB,
    LVK_COMPR INTEGER,
    LVK_MODIFIED INTEGER,
    LVK_ISCOPY INTEGER,
    LVK_ORI INTEGER
);
CREATE INDEX tLVK_LVK_FILE ON tLVK (LVK_FILE);

CREATE TABLE tManu (
    ID_MANU INTEGER NOT NULL PRIMARY KEY,
    MANU_NAME TEXT
);
CREATE INDEX tManu_MANU_NAME ON tManu (MANU_NAME);

CREATE TABLE tLampen (
    ID_LAMP INTEGER NOT NULL PRIMARY KEY,
    LAMP_NAME VARCHAR(50),
    LAMP_ILCOS VARCHAR(50),
    LAMP_ZVEI VARCHAR(50),
    LAMP_MANU VARCHAR(50),
    LAMP_MANU2 TEXT,
    LAMP_TC VARCHAR(16),
    LAMP_FW VARCHAR(6),
    LAMP_FLUX INTEGER,
    LAMP_WATT INTEGER,
    LAMP_LIFE INTEGER,
    LAMP_GRP1 INTEGER,
    LAMP_GRP2 INTEGER
);
CREATE INDEX tLampen_LAMP_NAME ON tLampen (LAMP_NAME, LAMP_FLUX);

CREATE TABLE LampGrp (
    ID_LGRP INTEGER NOT NULL PRIMARY KEY,
    LGRP1 INTEGER,
    LGRP2 INTEGER,
    LGRPZVEI TEXT,
    LGRPNAME TEXT
);

CREATE TABLE tGrp (
    ID_GRP INTEGER NOT NULL PRIMARY KEY,
    GRP_NAME07 TEXT,
    GRP_NAME09 TEXT,
    GRP_NAME12 TEXT,
    GRP_NAME16 TEXT
);

CREATE TABLE tBallast (
    ID_VG INTEGER NOT NULL PRIMARY KEY,
    VG_NAME07 TEXT,
    VG_NAME09 TEXT,
    VG_NAME12 TEXT,
    VG_NAME16 TEXT,
    VG_NAME TEXT,
    VG_GRP1 INTEGER,
    VG_GRP2 INTEGER
);

CREATE TABLE tText (
    ID_TXT INTEGER NOT NULL PRIMARY KEY,
    TXT_LUM07 TEXT,
    TXT_LUM09 TEXT
);

CREATE TABLE tImage (
    ID_IMG INTEGER NOT NULL PRIMARY KEY,
    IMG_NAME TEXT
);
CREATE INDEX tImage_IMG_NAME ON tImage (IMG_NAME);

CREATE TABLE tSketch (
    ID_SKT INTEGER NOT NULL PRIMARY KEY,
    SKT_NAME TEXT
);
CREATE INDEX tSketch_SKT_NAME ON tSketch (SKT_NAME);

CREATE TABLE tFormats (
    ID_FMT INTEGER NOT NULL PRIMARY KEY,
    FMT_NAME TEXT
);

CREATE TABLE tLNames (
    ID_LN INTEGER NOT NULL PRIMARY KEY,
    LN_NAME TEXT
);

CREATE TABLE tID (
    ID_PROD INTEGER
);

-- Catalogue format ids and the formats they stand for (format code in brackets).
INSERT INTO tFormats (ID_FMT, FMT_NAME) VALUES
    (0, 'unknown'),
    (1, 'EULUMDAT'),            -- 2
    (2, 'EULUMDAT (alt)'),      -- 3
    (3, 'LUM'),                 -- 0
    (4, 'MQV'),                 -- 11
    (5, 'IES 1986'),            -- 5
    (6, 'IESNA91'),             -- 6
    (7, 'IESNA:LM-63-1995'),    -- 7
    (8, 'CIBSE TM14'),          -- 4
    (10, 'binary record'),      -- 1
    (11, 'reserved 10'),        -- 10
    (12, 'INR'),                -- 8
    (13, 'reserved 13'),        -- 13
    (14, 'reserved 12'),        -- 12
    (15, 'LTLI'),               -- 9
    (17, 'reserved 14'),        -- 14
    (18, 'tagged binary');      -- 15

-- Lamp groups: main group code, sub group code, ZVEI short name, name.
INSERT INTO LampGrp (ID_LGRP, LGRP1, LGRP2, LGRPZVEI, LGRPNAME) VALUES
    (1, 1, 1, 'A', 'general service incandescent lamp'),
    (2, 1, 2, 'R', 'reflector incandescent lamp'),
    (3, 2, 1, 'QT', 'tungsten halogen lamp, mains voltage'),
    (4, 2, 2, 'QT-LV', 'tungsten halogen lamp, low voltage'),
    (5, 2, 3, 'QR', 'tungsten halogen reflector lamp'),
    (6, 3, 1, 'T26', 'tubular fluorescent lamp 26 mm'),
    (7, 3, 2, 'T16', 'tubular fluorescent lamp 16 mm'),
    (8, 3, 3, 'TC', 'compact fluorescent lamp'),
    (9, 3, 4, 'TC-L', 'compact fluorescent lamp, long'),
    (10, 3, 5, 'TC-D', 'compact fluorescent lamp, double'),
    (11, 4, 1, 'HME', 'high pressure mercury lamp'),
    (12, 5, 1, 'HIT', 'metal halide lamp, tubular'),
    (13, 5, 2, 'HIE', 'metal halide lamp, elliptical'),
    (14, 5, 3, 'HIT-DE', 'metal halide lamp, double ended'),
    (15, 6, 1, 'HST', 'high pressure sodium lamp, tubular'),
    (16, 6, 2, 'HSE', 'high pressure sodium lamp, elliptical'),
    (17, 7, 1, 'LST', 'low pressure sodium lamp'),
    (18, 8, 1, 'LED', 'LED module'),
    (19, 8, 2, 'LED-R', 'LED retrofit lamp');

INSERT INTO tID (ID_PROD) VALUES (0);
