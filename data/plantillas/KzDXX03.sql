-- Awards template KzDXX03 (default awards database "Diplomas.Mdb").
-- The least layout the log program needs; the awards program owns the rest.
-- Lines marked "tamaño elegido" carry a size the program does not fix;
-- README.md lists them.

-- One row: the schema version, compared with the shipped update at start-up.
CREATE TABLE "AdmDiplomas" (
  "Version" TEXTZ(10) COLLATE JET -- tamaño elegido
);
INSERT INTO "AdmDiplomas" ("Version") VALUES ('4.0');

-- One row per award; ReferenciaTipo is the reference type with its trailing "-".
CREATE TABLE "Diploma" (
  "NumeroDiploma" INTEGER,
  "Diploma" TEXTZ(60) COLLATE JET, -- tamaño elegido
  "ReferenciaTipo" TEXTZ(10) COLLATE JET -- tamaño elegido
);

-- Valid references of each award, with the entity each names.
CREATE TABLE "RefValidas" (
  "NumeroDiploma" INTEGER,
  "Referencia" TEXTZ(20) COLLATE JET, -- tamaño elegido
  "Entidad" TEXTZ(60) COLLATE JET -- tamaño elegido
);

-- One row per use of a QSO in an award list or endorsement.
CREATE TABLE "ListaLog" (
  "NumeroDiploma" INTEGER,
  "NumeroQso" INTEGER
);

-- Valid provinces of each award.
CREATE TABLE "ProvValidas" (
  "NumeroDiploma" INTEGER,
  "Provincia" TEXTZ(30) COLLATE JET, -- tamaño elegido
  "Alias" TEXTZ(30) COLLATE JET -- tamaño elegido
);
