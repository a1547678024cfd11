-- Rows of a catalogue in the first layout (laid over the base tables of the schema script).
INSERT INTO tGrp (ID_GRP, GRP_NAME07, GRP_NAME09) VALUES (3, 'Downlights', 'downlights');
INSERT INTO tGrp (ID_GRP, GRP_NAME07, GRP_NAME09) VALUES (7, 'Strahler', 'spotlights');
INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_FLUX, LAMP_GRP1, LAMP_GRP2) VALUES (1, 'TC-D 18W', 1200, 3, 5);
INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_FLUX, LAMP_GRP1, LAMP_GRP2) VALUES (2, 'HIT 70W', 6600, 5, 1);
INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_FLUX, LAMP_GRP1, LAMP_GRP2) VALUES (3, 'special', 100, 9, 9);
INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_FLUX) VALUES (4, 'no codes', 100);
INSERT INTO tText (ID_TXT, TXT_LUM07, TXT_LUM09) VALUES (1, 'Einbauleuchte', 'recessed luminaire');
INSERT INTO tImage (ID_IMG, IMG_NAME) VALUES (1, 'DL100.JPG');
INSERT INTO tSketch (ID_SKT, SKT_NAME) VALUES (1, 'DL100.WMF');
INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_DELE, ID_LAMP, ID_GRP, ID_TXT, PR_VERSION)
    VALUES (1, 'DL100', 'downlight 100', 0, 1, 3, 1, 4);
INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_DELE, ID_LAMP, ID_GRP) VALUES (2, 'SP70', 'spot 70', 0, 2, 7);
INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_DELE) VALUES (5, 'OLD', 'deleted one', 1);
UPDATE tID SET ID_PROD = 5;
