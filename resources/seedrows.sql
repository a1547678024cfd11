-- The rows a new catalogue starts with besides the fixed ones: common lamp types and the
-- product groups. Products find their lamp type by name and flux when they are imported.
INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_ILCOS, LAMP_ZVEI, LAMP_TC, LAMP_FW, LAMP_FLUX, LAMP_WATT, LAMP_LIFE, LAMP_GRP1, LAMP_GRP2, ID_LGRP) VALUES
    (1, 'LED module 2000 lm', 'LED', 'LED', '3000 K', '1B', 2000, 17, 50000, 8, 1, 18),
    (2, 'LED strip 4400 lm', 'LED', 'LED', '4000 K', '1B', 4400, 33, 50000, 8, 1, 18),
    (3, 'HIT 70W', 'MT-70', 'HIT', '3000 K', '1B', 6600, 70, 12000, 5, 1, 12),
    (4, 'T16 28W', 'FD-28', 'T16', '4000 K', '1B', 2600, 28, 20000, 3, 2, 7),
    (5, 'TC-D 18W', 'FSQ-18', 'TC-D', '3000 K', '1B', 1200, 18, 10000, 3, 5, 10),
    (6, 'T26 58W', 'FD-58', 'T26', '4000 K', '1B', 5200, 58, 20000, 3, 1, 6),
    (7, 'HST 150W', 'ST-150', 'HST', '2000 K', '4', 17500, 150, 24000, 6, 1, 15);

INSERT INTO tGrp (ID_GRP, GRP_NAME07, GRP_NAME09, GRP_NAME12, GRP_NAME16, GRP_NUM) VALUES
    (1, 'Downlights', 'downlights', 'downlights', 'downlight', 1),
    (2, 'Langfeldleuchten', 'linear luminaires', 'luminaires linéaires', 'apparecchi lineari', 2),
    (3, 'Pendelleuchten', 'pendant luminaires', 'suspensions', 'apparecchi a sospensione', 3),
    (4, 'Strahler', 'floodlights', 'projecteurs', 'proiettori', 4);
