-- A small countries database without "4W" and "E7". Its Prefijos still has
-- "4W" naming Indonesia, "E7" naming Yugoslavia and an old prefix that names "E7".
CREATE TABLE "Dxcc" ("Dxcc" TEXT(16) COLLATE JET, "Pais" TEXT(40) COLLATE JET, "Latitud" REAL, "Longitud" REAL,
  "Waz" TEXT(5) COLLATE JET, "Itu" TEXT(5) COLLATE JET, "Continente" TEXT(2) COLLATE JET, "Cw" TEXT(1) COLLATE JET);
CREATE UNIQUE INDEX "ClaveDxcc" ON "Dxcc" ("Dxcc");
INSERT INTO "Dxcc" VALUES ('EA', 'SPAIN', 40.4, -3.7, '14', '37', 'EU', 'C');
INSERT INTO "Dxcc" VALUES ('YB', 'INDONESIA', -7.3, 112.7, '28', '51', 'OC', NULL);
INSERT INTO "Dxcc" VALUES ('YU', 'SERBIA', 44.8, 20.5, '15', '28', 'EU', NULL);
CREATE TABLE "Prefijos" ("Prefijo" TEXT(16) COLLATE JET, "Dxcc" TEXT(16) COLLATE JET);
CREATE UNIQUE INDEX "ClavePrefijo" ON "Prefijos" ("Prefijo");
INSERT INTO "Prefijos" VALUES ('EB', 'EA');
INSERT INTO "Prefijos" VALUES ('4W', 'YB');
INSERT INTO "Prefijos" VALUES ('E7', 'YU');
INSERT INTO "Prefijos" VALUES ('T9', 'E7');
