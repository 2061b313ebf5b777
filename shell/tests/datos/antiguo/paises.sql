-- A small countries database without "4W" and "E7". Its Prefijos still has
-- "4W" naming Indonesia, "E7" naming Yugoslavia and an old prefix that names "E7".
CREATE TABLE "Dxcc" (
  "Dxcc" TEXT(16) COLLATE JET,
  "Pais" TEXTZ(40) COLLATE JET,
  "Latitud" TEXTZ(10) COLLATE JET,
  "Longitud" TEXTZ(10) COLLATE JET,
  "Waz" TEXTZ(16) COLLATE JET,
  "Itu" TEXTZ(16) COLLATE JET,
  "Continente" TEXTZ(10) COLLATE JET,
  "Banda1Cw" TEXTZ(1) COLLATE JET,
  "Banda1Fonia" TEXTZ(1) COLLATE JET,
  "Banda1Datos" TEXTZ(1) COLLATE JET,
  "Banda2Cw" TEXTZ(1) COLLATE JET,
  "Banda2Fonia" TEXTZ(1) COLLATE JET,
  "Banda2Datos" TEXTZ(1) COLLATE JET,
  "Banda3Cw" TEXTZ(1) COLLATE JET,
  "Banda3Fonia" TEXTZ(1) COLLATE JET,
  "Banda3Datos" TEXTZ(1) COLLATE JET,
  "Banda4Cw" TEXTZ(1) COLLATE JET,
  "Banda4Fonia" TEXTZ(1) COLLATE JET,
  "Banda4Datos" TEXTZ(1) COLLATE JET,
  "Banda5Cw" TEXTZ(1) COLLATE JET,
  "Banda5Fonia" TEXTZ(1) COLLATE JET,
  "Banda5Datos" TEXTZ(1) COLLATE JET,
  "Banda6Cw" TEXTZ(1) COLLATE JET,
  "Banda6Fonia" TEXTZ(1) COLLATE JET,
  "Banda6Datos" TEXTZ(1) COLLATE JET,
  "Banda7Cw" TEXTZ(1) COLLATE JET,
  "Banda7Fonia" TEXTZ(1) COLLATE JET,
  "Banda7Datos" TEXTZ(1) COLLATE JET,
  "Banda8Cw" TEXTZ(1) COLLATE JET,
  "Banda8Fonia" TEXTZ(1) COLLATE JET,
  "Banda8Datos" TEXTZ(1) COLLATE JET,
  "Banda9Cw" TEXTZ(1) COLLATE JET,
  "Banda9Fonia" TEXTZ(1) COLLATE JET,
  "Banda9Datos" TEXTZ(1) COLLATE JET,
  "Banda10Cw" TEXTZ(1) COLLATE JET,
  "Banda10Fonia" TEXTZ(1) COLLATE JET,
  "Banda10Datos" TEXTZ(1) COLLATE JET,
  "Banda11Cw" TEXTZ(1) COLLATE JET,
  "Banda11Fonia" TEXTZ(1) COLLATE JET,
  "Banda11Datos" TEXTZ(1) COLLATE JET,
  "Banda12Cw" TEXTZ(1) COLLATE JET,
  "Banda12Fonia" TEXTZ(1) COLLATE JET,
  "Banda12Datos" TEXTZ(1) COLLATE JET,
  "Banda13Cw" TEXTZ(1) COLLATE JET,
  "Banda13Fonia" TEXTZ(1) COLLATE JET,
  "Banda13Datos" TEXTZ(1) COLLATE JET,
  "Banda14Cw" TEXTZ(1) COLLATE JET,
  "Banda14Fonia" TEXTZ(1) COLLATE JET,
  "Banda14Datos" TEXTZ(1) COLLATE JET,
  "Usuario" TEXTZ(1) COLLATE JET);
CREATE UNIQUE INDEX "ClaveDxcc" ON "Dxcc" ("Dxcc");
INSERT INTO "Dxcc" ("Dxcc", "Pais", "Latitud", "Longitud", "Waz", "Itu", "Continente", "Banda1Cw") VALUES ('EA', 'SPAIN', '40,4', '-3,7', '14', '37', 'EU', 'C');
INSERT INTO "Dxcc" ("Dxcc", "Pais", "Latitud", "Longitud", "Waz", "Itu", "Continente") VALUES ('YB', 'INDONESIA', '-7,3', '112,7', '28', '51', 'OC');
INSERT INTO "Dxcc" ("Dxcc", "Pais", "Latitud", "Longitud", "Waz", "Itu", "Continente") VALUES ('YU', 'SERBIA', '44,8', '20,5', '15', '28', 'EU');
CREATE TABLE "Prefijos" (
  "Prefijo" TEXTZ(16) COLLATE JET,
  "Dxcc" TEXTZ(16) COLLATE JET);
CREATE UNIQUE INDEX "ClavePrefijo" ON "Prefijos" ("Prefijo");
INSERT INTO "Prefijos" VALUES ('EB', 'EA');
INSERT INTO "Prefijos" VALUES ('4W', 'YB');
INSERT INTO "Prefijos" VALUES ('E7', 'YU');
INSERT INTO "Prefijos" VALUES ('T9', 'E7');

-- Tables of the template that the steps neither make nor change, as it has them.
CREATE TABLE "Regiones" (
  "Prefijo" TEXTZ(32) COLLATE JET,
  "Dxcc" TEXTZ(16) COLLATE JET,
  "Region" TEXTZ(30) COLLATE JET,
  "Latitud" TEXTZ(10) COLLATE JET,
  "Longitud" TEXTZ(10) COLLATE JET,
  "Waz" TEXTZ(16) COLLATE JET,
  "Itu" TEXTZ(16) COLLATE JET,
  "Continente" TEXTZ(16) COLLATE JET
);
CREATE INDEX "ClaveRegionDxcc" ON "Regiones" ("Dxcc");
