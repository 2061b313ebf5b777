-- Countries template KzPXX02 (default countries database "Pelsor.Mdb").
-- Schema and the hand-written districts; the countries, prefixes and the
-- zone districts come from the Debian country file through tools/cty
-- (importacty), which the build runs on this file afterwards.
-- Lines marked "tamaño elegido" carry a size the program does not fix.

-- One row per DXCC country. Ordinals 0 to 6 are the descriptive fields;
-- 7 to 48 the worked ("T") and confirmed ("C") marks, three per band in band
-- order (CW, phone, data); then Usuario ("U" on countries the operator added).
-- Latitud and Longitud: decimal degrees with a decimal comma, north and east
-- positive.
CREATE TABLE "Dxcc" (
  "Dxcc" TEXT(16) COLLATE JET,
  "Pais" TEXTZ(40) COLLATE JET, -- tamaño elegido
  "Latitud" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "Longitud" TEXTZ(10) COLLATE JET, -- tamaño elegido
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
  "Usuario" TEXTZ(1) COLLATE JET
);
CREATE UNIQUE INDEX "ClaveDxcc" ON "Dxcc" ("Dxcc");

-- Further prefixes of the countries. A key holding "-" ("VP8-") marks a
-- prefix several countries share: the resolver never matches it and the entry
-- line asks the operator for the country instead. A key "=" + a callsign
-- ("=4U1ITU") stands for that whole callsign only, designators included: the
-- stations of the entities that no prefix reaches.
CREATE TABLE "Prefijos" (
  "Prefijo" TEXTZ(16) COLLATE JET,
  "Dxcc" TEXTZ(16) COLLATE JET
);
CREATE UNIQUE INDEX "ClavePrefijo" ON "Prefijos" ("Prefijo");

-- Districts: a callsign pattern ("?", "*", "#", "[A-C]", "[!A]") with the
-- district's own position, zones and continent. The resolver takes the first
-- matching row of the country in table order, so narrower patterns come first.
CREATE TABLE "Regiones" (
  "Prefijo" TEXTZ(32) COLLATE JET, -- tamaño elegido: the zone patterns reach 25
  "Dxcc" TEXTZ(16) COLLATE JET,
  "Region" TEXTZ(30) COLLATE JET, -- tamaño elegido
  "Latitud" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "Longitud" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "Waz" TEXTZ(16) COLLATE JET,
  "Itu" TEXTZ(16) COLLATE JET,
  "Continente" TEXTZ(16) COLLATE JET
);
CREATE INDEX "ClaveRegionDxcc" ON "Regiones" ("Dxcc");

-- Spanish call areas (EA6, EA8 and EA9 are countries of their own). Calls
-- with the other Spanish prefixes (EB, EC ... AM, AN, AO) reach these rows
-- written as EA, since the resolver puts the country code in place of the
-- prefix it matched.
INSERT INTO "Regiones" VALUES ('EA1*', 'EA', 'NOROESTE', '42,6', '-6,5', '14', '37', 'EU');
INSERT INTO "Regiones" VALUES ('EA2*', 'EA', 'NORESTE', '42,3', '-1,3', '14', '37', 'EU');
INSERT INTO "Regiones" VALUES ('EA3*', 'EA', 'CATALUÑA', '41,6', '1,8', '14', '37', 'EU');
INSERT INTO "Regiones" VALUES ('EA4*', 'EA', 'CENTRO', '39,9', '-4,2', '14', '37', 'EU');
INSERT INTO "Regiones" VALUES ('EA5*', 'EA', 'LEVANTE', '39', '-0,9', '14', '37', 'EU');
INSERT INTO "Regiones" VALUES ('EA7*', 'EA', 'ANDALUCIA', '37,4', '-4,6', '14', '37', 'EU');

-- Argentine districts by the letter after the digit. The resolver rewrites
-- "LU" calls first (B and C to A, E to B, GQ..GZ and XQ..XZ to GP and XP), so
-- A stands for the federal capital and B for the province of Buenos Aires;
-- Formosa and Tierra del Fuego list the whole range, so calls of the other
-- Argentine prefixes, which are not rewritten, find them too, and they come
-- before Chaco and Santa Cruz.
INSERT INTO "Regiones" VALUES ('LU#A*', 'LU', 'CAPITAL FEDERAL', '-34,6', '-58,4', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#B*', 'LU', 'BUENOS AIRES', '-36,6', '-60', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#D*', 'LU', 'BUENOS AIRES', '-36,6', '-60', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#F*', 'LU', 'SANTA FE', '-31,6', '-60,7', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#G[P-Z]*', 'LU', 'FORMOSA', '-26,2', '-58,2', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#G*', 'LU', 'CHACO', '-27,5', '-59', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#H*', 'LU', 'CORDOBA', '-31,4', '-64,2', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#I*', 'LU', 'MISIONES', '-27,4', '-55,9', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#J*', 'LU', 'ENTRE RIOS', '-31,7', '-60,5', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#K*', 'LU', 'TUCUMAN', '-26,8', '-65,2', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#L*', 'LU', 'CORRIENTES', '-27,5', '-58,8', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#M*', 'LU', 'MENDOZA', '-32,9', '-68,8', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#N*', 'LU', 'SANTIAGO DEL ESTERO', '-27,8', '-64,3', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#O*', 'LU', 'SALTA', '-24,8', '-65,4', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#P*', 'LU', 'SAN JUAN', '-31,5', '-68,5', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#Q*', 'LU', 'SAN LUIS', '-33,3', '-66,3', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#R*', 'LU', 'CATAMARCA', '-28,5', '-65,8', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#S*', 'LU', 'LA RIOJA', '-29,4', '-66,9', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#T*', 'LU', 'JUJUY', '-24,2', '-65,3', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#U*', 'LU', 'LA PAMPA', '-36,6', '-64,3', '13', '14', 'SA');
INSERT INTO "Regiones" VALUES ('LU#V*', 'LU', 'RIO NEGRO', '-40,8', '-63', '13', '16', 'SA');
INSERT INTO "Regiones" VALUES ('LU#W*', 'LU', 'CHUBUT', '-43,3', '-65,1', '13', '16', 'SA');
INSERT INTO "Regiones" VALUES ('LU#X[P-Z]*', 'LU', 'TIERRA DEL FUEGO', '-54,8', '-68,3', '13', '16', 'SA');
INSERT INTO "Regiones" VALUES ('LU#X*', 'LU', 'SANTA CRUZ', '-51,6', '-69,2', '13', '16', 'SA');
INSERT INTO "Regiones" VALUES ('LU#Y*', 'LU', 'NEUQUEN', '-38,9', '-68,1', '13', '16', 'SA');
